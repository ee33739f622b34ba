// Names of the perks: the investigator-dependent part of the run's perk offer list.
#pragma once

// clang-format off
#define ZV_LIST_perks(V, F, S, R, C, E, N) \
    S(script_checkperks) V(available_upgrades) V(game_loaded) V(contentperks) V(continue_data) \
    V(char_portrait) V(achiev) V(LOC_cha) V(LOC_ichi) V(LOC_san) F(ds_list_add) F(ds_list_shuffle) F(string) \
    S(scrScript) S(script_upgrade_init) S(card_art) S(small_card_upgrade_init) S(text_init) S(draw_text_hext) \
    S(clickable) S(small_card_genericoptions) S(draw_sprite_tiled_area) S(click_load) S(instance_create) \
    V(trnsl_upgrade) V(trnsl_upgrade_name) V(trnsl_upgrade_basic) V(numer) V(spell_name) V(spell_flavor) \
    V(spell_image) V(spell_background) V(sep) V(fade) V(x) V(y) V(aa) V(upgrade) \
    F(ds_list_find_value) F(is_undefined) F(draw_text) F(string_hash_to_newline)
// clang-format on
