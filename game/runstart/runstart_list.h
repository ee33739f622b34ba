// Names of the run start: the run's rules and its builders, and the summoning set-up scripts of
// the old-god screen and cards.
#pragma once

// clang-format off
#define ZV_LIST_runstart(V, F, S, R, C, E, N) \
    V(god) V(s_candle) V(s_sigil) V(aa) V(depth) V(characters) V(image_speed) V(intro) V(skill_text) \
    V(oldgod_textup) V(oldgod_textdown) V(freq) V(amp_mix) V(volume_ini) V(check_pantheon) V(sinus) \
    V(god_image) V(hud_sprite) V(x) V(y) \
    F(audio_sound_pitch) F(audio_sound_gain) F(string) \
    S(script_godsummon) S(script_pantheonentry) \
    V(paxdemo) V(difficulty) V(enemies_howoften) V(funds) V(sanity_max) V(sanity) V(body_max) V(body) \
    V(start_threat) V(mechanics_threat) V(map_threat) V(LOC_cha) V(gossip_deck) V(gossip) V(additional_pack) \
    V(justoccult_deck) V(dogshop_deck) V(dogvillageshop_deck) V(vendingshop_deck) V(hardwareshop_deck) \
    V(pharmacyshop_deck) V(magicshop_deck) V(hideout_deck) \
    V(random_allies) V(ally01) V(ally02) V(ally03) V(ally04) V(ally06) V(ally07) V(ally08) V(ally10) V(ally11) \
    V(ally19) V(ally20) V(ally22) V(ally25) V(ally28) V(ally29) V(game_loaded) V(continue_data) V(ally_queue) \
    V(ally_quene_max) V(achiev) F(string) F(ds_list_size) \
    V(townstatus) V(townstatus_count) V(bbb) V(my_text) V(my_textbig) S(roguelite_townstatus) \
    S(script_townstatus) S(script_townstatus_load) \
    V(available_upgrades) V(start_bonus) V(custom_character) V(chosen_modcharacter) S(script_checkperks) \
    V(student_look) V(student_name) V(student_skill) V(student_brave) V(student_damage) \
    V(student_background) V(student_taken) V(student_recruitment) V(student_realname) V(student_spook) \
    F(ds_list_create) F(ds_list_add) F(ds_list_shuffle) F(ds_list_find_value) F(is_undefined) \
    S(roguelite_main) S(roguelite_school) S(scrScript) S(roguelite_deck) S(roguelite_minordecks) \
    S(roguelite_shop) S(roguelite_gossip) S(roguelite_allies) S(roguelite_upgrade)
// clang-format on
