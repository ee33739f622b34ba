// Names of the statuses: the status cards' set-up and faces, the status and perk effects, the
// allies' portrait slots. The cards' events are named in the generated list of status_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_statuses(V, F, S, R, C, E, N) \
    S(status_changes) S(status_changes_upgrade) S(status_removechibi) S(newlook_status) \
    S(smallcard_status_init) S(newscript_asset) S(small_card_genericoptions) S(small_card_discardtreatment) \
    S(thing) S(event_stamina_loss) S(event_reason_loss) S(doom_add) S(scrScript) S(draw_wavy) S(text_init) \
    S(draw_text_hext) S(draw_sprite_tiled_area) S(clickable) S(check_mousehover) S(audio_play_sound_ext) \
    S(instance_create) \
    V(card) V(spell_name) V(spell_flavor) V(spell_flavor2) V(spell_image) V(spell_background) V(asset) \
    V(prickable) V(numer) V(sinus) V(fade) V(sep) V(thing_pressed) V(x) V(y) V(tebrakol) \
    V(milestone_milestone) V(status_catscuriosity) V(zal_active) V(LOC_ichi) V(my_akta) V(my_aktb) \
    V(my_aktc) V(my_aktd) V(my_akte) V(temp_doom) V(mOpis) V(allies) V(funds) V(items) V(number_of_spells) \
    V(experience) V(active_injuries) V(active_curses) V(howmanystatus) V(ouioui) V(ally) V(trnsl_upgrade) \
    F(string) F(floor) F(draw_text) F(string_hash_to_newline) \
    E(stat_058_strengthinnumbers_Draw_0) E(stat_059_miseryparasite_Draw_0)
// clang-format on
