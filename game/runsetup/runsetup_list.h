// Names of the new-run setup screen `o_loading` and its pages.
#pragma once

// clang-format off
#define ZV_LIST_runsetup(V, F, S, R, C, E, N) \
    V(LOC_ni) V(LOC_san) V(LOC_ui) V(LOC_yon) V(a) V(a1) V(a2) V(a3) V(a4) V(a5) V(achiev) \
    V(additional_pack) V(askagain_ini) V(bit_ini) V(cardpack_init) V(challenge) V(check) V(debug) \
    V(dech) V(depth) V(diff_newspaper) V(difficulty) V(display_allowfilter) V(display_noise) \
    V(e64_setup) V(e65_setup) V(e66_setup) V(e67_setup) V(e68_setup) V(e69_setup) V(evt131) \
    V(evt132) V(evt133) V(evt134) V(evt135) V(evt136) V(evt137) V(evt138) V(evt139) V(evt140) \
    V(evt141) V(evt142) V(evt143) V(evt144) V(evt145) V(fade_img) V(final) V(game_start) V(language) \
    V(loading) V(my_palette) V(my_timeline) V(newspaper_black) V(newspaper_entered) V(newspaper_x) \
    V(newvalign) V(num) V(num1) V(num2) V(num3) V(num4) V(num5) V(pack_a) V(pack_b) V(pack_c) \
    V(pack_d) V(pack_full) V(pallete_max) V(paxdemo) V(procent) V(scale) V(see) V(seedcode) \
    V(seedword) V(sep) V(shown_diff) V(shown_diffa) V(shown_time) V(sinus) V(skip_option) \
    V(skip_options) V(stat_vary) V(state) V(suitcase_init) V(target_platform) V(tebrakol) \
    V(temp_death) V(temp_difficulty) V(text) V(text_continue) V(text_describe) V(text_heading) \
    V(text_packs) V(text_random) V(text_remember_off) V(text_remember_on) V(textlol) V(textlola) \
    V(thing_pressed) V(timeline) V(transl_packscreen) V(trn_mystery08_name) V(trn_mystery11_name) \
    V(trn_mystery16_name) V(user_id) V(volume_ini) V(walizka) V(word) V(x) V(xbox_login) V(xx) V(y) \
    V(yy) \
    F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_all) \
    F(audio_stop_sound) F(io_clear) F(keyboard_check_pressed) F(random_set_seed) F(room_goto) \
    F(string) F(xboxlive_get_user) F(xboxlive_get_user_count) F(xboxlive_set_rich_presence) \
    S(audio_play_sound_ext) S(check_mousehover) S(click_init) S(click_load) S(clickable) \
    S(clickable_text) S(draw_sprite_tiled_area) S(draw_text_hext) S(draw_text_zur) S(draw_wavy) \
    S(gamepad_anchor) S(gamepad_click) S(instance_create) S(options_palette) S(palette_basic) \
    S(scrScript) S(suitcase_codedraw) S(suitcase_seedword) S(text_init) S(thing) \
    E(o_loading_Create_0) E(o_loading_Alarm_0) E(o_loading_Alarm_1) E(o_loading_Step_0) \
    E(o_loading_Mouse_53) E(o_loading_Draw_0)
// clang-format on
