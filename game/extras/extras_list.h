// Names of the title menu's extras screen: the overview with the progress reset, the credits, the
// endings, the two galleries, the mystery endings and the achievements with their list.
#pragma once

// clang-format off
#define ZV_LIST_extras(V, F, S, R, C, E, N) \
    V(tab) V(subtab) V(purge) V(endtab) V(creditsy) V(shown) V(extra_show) V(achiev_text) V(temp_text) \
    V(sep) V(thing_pressed) V(LOC_ui) V(LOC_dec) V(LOC_chl) V(LOC_ni) V(LOC_cha) V(LOC_ichi) V(LOC_mys) \
    V(language) V(target_platform) V(newvalign) V(line_separation) V(endings) V(ending) V(check_enemy) \
    V(check_enemy_teraz) V(check_enemy_max) V(check_event) V(check_event_teraz) V(check_event_max) \
    V(achievements) V(ouioui) V(achiev) V(achievement_track) V(achievx) V(achievy) V(tebrakol) \
    V(trnsl_ending) V(transl_endingtext) V(oldgod_endingc) V(mystery_ending) V(mystery_endname) \
    V(ending1) V(ending2) V(ending3) V(ending4) V(ending5) V(trnsl_mystery22) \
    V(trn_mystery01_name) V(trn_mystery02_name) V(trn_mystery03_name) V(trn_mystery04_name) V(trn_mystery05_name) V(trn_mystery06_name) V(trn_mystery07_name) V(trn_mystery08_name) V(trn_mystery09_name) V(trn_mystery10_name) V(trn_mystery11_name) \
    V(trn_mystery12_name) V(trn_mystery13_name) V(trn_mystery14_name) V(trn_mystery15_name) V(trn_mystery16_name) V(trn_mystery18_name) V(trn_mystery19_name) V(trn_mystery20_name) V(trn_mystery21_name) \
    F(round) F(string) F(string_copy) F(string_hash_to_newline) F(keyboard_check_pressed) \
    S(option_tab_achievements) S(achievement_display) S(options_achievements) S(options_achievements_ext) \
    S(text_init) S(scrScript) S(clickable) S(clickable_text) S(draw_text_hext) S(draw_text_zur) \
    S(check_mousehover) S(thing) S(audio_play_sound_ext) S(scr_resetprogress) S(draw_sprite_tiled_area) \
    S(instance_create)
// clang-format on
