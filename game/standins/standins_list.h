// Names of the stand-ins for game subsystems not built yet (save system, text tables, palette
// shader, screen set-up, cursor and buttons, house decoration), the text holder around the
// text tables and the achievement unlock.
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
    V(screen_full) V(screen_scale) V(fullscreen_stretch) V(fullscreen_display) V(wavy_ini) \
    V(bright_ini) V(achiev) V(language) V(Pal_Texel_Size) V(Pal_UVs) V(Pal_Index) V(Pal_Texture) \
    V(click) V(tick) V(thing_pressed) V(house) V(house_statue) V(sfxvolume_ini) V(volume_ini) \
    V(pc88_sprite) V(pc88_image) \
    F(window_set_cursor) F(gamepad_is_connected) \
    F(string_replace_all) F(audio_play_sound) F(audio_sound_gain) \
    S(scr_systemload) S(scrCsv_to_grid_new) S(pal_swap_init_system) S(screen_check) S(click_init) \
    S(geminit_house) S(gamepad_click) S(translation_god) S(scrScript) S(audio_play_sound_ext) \
    S(pc88_image_init) \
    V(premystery_value) V(trnsl_december) V(LOC_dec) F(string_hash_to_newline) S(scrScript_ext) \
    E(_transl_Create_0) E(_transl_Alarm_2) V(alarm) S(achievement_unlock)
// clang-format on
