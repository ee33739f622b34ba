// Names of the game's boot: the boot objects, the start-up rooms' creation code and the screen
// set-up.
#pragma once

// clang-format off
#define ZV_LIST_boot(V, F, S, R, C, E, N) \
    V(target_platform) V(loadbuff) V(loadid) V(tebrakol) V(tebrakol_paxmystery) V(language) \
    V(status) V(shown) V(wavy_ini) V(console_type) V(switchplayerid) V(saveid) V(viewgod) \
    V(shmoopdebug) V(trailer) V(debug_extra) V(ammo) V(game_start) V(warstwa) V(os_type) V(cursor_sprite) \
    V(LOC_dec) V(LOC_enm) V(LOC_add) V(LOC_mys) V(LOC_home) V(LOC_ui) V(LOC_pal) V(LOC_evt) \
    V(LOC_cha) V(LOC_small) V(LOC_cbt) V(LOC_perk) V(LOC_chl) V(LOC_spl) V(LOC_ichi) V(LOC_ni) \
    V(LOC_san) V(LOC_yon) V(LOC_go) V(LOC_mod) V(LOC_ver) V(LOC_hal) \
    F(buffer_async_group_begin) F(buffer_async_group_option) F(buffer_create) F(buffer_load_async) \
    F(buffer_async_group_end) F(string) F(room_goto) \
    F(draw_text) \
    F(switch_accounts_open_preselected_user) F(switch_save_data_mount) F(switch_save_data_commit) \
    F(randomize) F(audio_group_load) F(audio_stop_all) F(window_set_cursor) \
    V(fullscreen_stretch) V(screen_scale) V(screen_full) V(full) V(fixx) V(fixy) V(xox) V(yoy) \
    V(application_surface) \
    F(window_set_fullscreen) F(display_get_width) F(display_get_height) F(window_set_size) \
    F(surface_resize) F(window_center) F(variable_global_exists) \
    S(game_returnmenu) S(screen_check) S(__view_set) S(__view_get) \
    R(init_room1) R(init_room) R(menu_room) R(room_load) R(main_room) \
    C(main_room_0) \
    E(oGod_console_Create_0) E(oGod_console_Alarm_0) E(oGod_console_Alarm_1) E(oGod_console_Alarm_2) \
    E(oGod_console_Draw_0) \
    E(oGod_elder_Create_0) E(oGod_elder_Alarm_0) E(oGod_elder_Alarm_1) E(oGod_elder_Other_72)
// clang-format on
