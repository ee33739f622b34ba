// Names of the options screens: the title menu's options tab, the setting steppers, the version
// label, the run screen's curtain and faith panel, and the run set-up pickers (investigator,
// difficulty, backstory).
#pragma once

// clang-format off
#define ZV_LIST_options(V, F, S, R, C, E, N) \
    V(LOC_hal) V(LOC_pal) V(LOC_ui) V(askagain_ini) V(bit_ini) V(cardpack_init) V(controller_init) \
    V(display_math_event) V(display_ui_plus) V(fullscreen_display) V(fullscreen_stretch) \
    V(intro_ini) V(language) V(my_palette) V(mystery_tip) V(neighbor_init) V(new_value) V(newvalign) \
    V(options_tab) V(pallete_max) V(pallete_temp) V(screen_fps) V(screen_full) V(screen_scale) \
    V(screen_trail) V(sep) V(sfxvolume_ini) V(shown) V(suitcase_init) V(tab) V(thing_pressed) \
    V(version) V(version_new) V(volume_ini) V(wavy_ini) V(working_directory) \
    F(audio_sound_gain) F(directory_exists) F(string) \
    V(curtain_image) V(x) V(y) V(LOC_cha) V(char_portrait) V(gary_faith) V(gary_bonus) V(display_priest) \
    S(tab_curtain) S(tab_gary_display) S(draw_text_zur) \
    S(audio_play_sound_ext) S(check_mousehover) S(clickable) S(clickable_text) S(draw_text_hext) \
    S(option_tab_options) S(options_language) S(options_palette) S(options_sfxvolume) \
    S(options_volume) S(palette_basic) S(scrScript) S(scr_systemsave_quick) S(screen_check) \
    S(text_init) S(thing) S(version_display) \
    V(alfa) V(yy) V(progress_character) V(char_sprite) V(difficulty) V(difficulty_back) \
    V(difficulty_backtext) V(LOC_ni) V(progress_background) V(char_back) V(char_backtext) \
    V(back_name) V(backstory) V(backstory_saved) F(string_hash_to_newline) \
    S(options_character) S(options_difficulty) S(options_background)
// clang-format on
