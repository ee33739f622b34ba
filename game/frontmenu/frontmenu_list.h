// Names of the title menu `omenu_front`, its version line, developer panel and text-table viewer,
// and the menu's one-shot curtain `o_curtain_menu`.
#pragma once

// clang-format off
#define ZV_LIST_frontmenu(V, F, S, R, C, E, N) \
    V(LOC_add) V(LOC_cbt) V(LOC_cha) V(LOC_chl) V(LOC_enm) V(LOC_evt) V(LOC_go) V(LOC_hal) \
    V(LOC_home) V(LOC_ichi) V(LOC_mys) V(LOC_ni) V(LOC_pal) V(LOC_perk) V(LOC_san) V(LOC_small) \
    V(LOC_spl) V(LOC_ui) V(LOC_ver) V(PlayerTag) V(achiev) V(achievement_track) V(achievements) \
    V(additional_pack) V(backstory) V(beta_testing) V(body) V(can_load) V(challenge) V(char_nazwa) \
    V(char_portrait) V(charisma) V(clicked) V(console_type) V(content_heiress) V(continue_data) \
    V(costume_chosen) V(creditsy) V(current_image) V(current_version) V(cursorPos) V(curtain_image) \
    V(curtain_move) V(curtain_show) V(custom) V(custom_art) V(custom_character) V(custom_fanevent) \
    V(debug) V(debug_changelog) V(dexterity) V(difficulty) V(display_allowfilter) V(endings) \
    V(endtab) V(fpscheck) V(freq_saved) V(funds) V(game_loaded) V(god_debug) V(god_name) \
    V(goddebug_intro) V(goddebug_mystery) V(havemods) V(imago) V(inputText) V(justmods) \
    V(keyboard_string) V(knowledge) V(language) V(level_editor) V(line_separation) V(loading) \
    V(logged_in) V(logo) V(logo_teraz) V(logo_text) V(logo_timer) V(logo_x) V(logo_y) V(luck) \
    V(mechanics_reminder) V(menu_image) V(mod_preview) V(modding) V(music_combat) V(music_mystery) \
    V(music_otherworld) V(my_art01) V(my_art02) V(mys_solved) V(new_y) V(newmouse_y) V(newvalign) \
    V(oldgodactive) V(options_tab) V(os_type) V(ouioui) V(pallete_max) V(paxdemo) V(perception) \
    V(purge) V(quicktrig) V(room_speed) V(sanity) V(save_doom) V(save_mys_01) V(save_mys_02) \
    V(save_mys_03) V(save_mys_04) V(save_mys_05) V(save_name) V(sek_a) V(sek_timer) V(sep) \
    V(short_ini) V(sinus) V(skip_options) V(special_value) V(specialwhat) V(st_casesolved) \
    V(st_clickcontinue) V(st_continue) V(st_continuejap) V(st_exit) V(st_exitjap) V(st_extra) \
    V(st_extrajap) V(st_login) V(st_mods) V(st_modsjap) V(st_newstory) V(st_newstoryjap) \
    V(st_options) V(st_optionsjap) V(st_percentdoom) V(st_whatsnew) V(strength) V(subtab) V(tString) \
    V(t_clicked) V(tab) V(tamsk_test) V(target_platform) V(tebrakol) V(temp_min) V(temp_minute) \
    V(temp_sec) V(temp_second) V(temp_text) V(temp_time) V(testLine_file) V(testLine_id) \
    V(testing_lines) V(text_timer) V(tgsdemo) V(thing_pressed) V(timer) V(townaction) V(tyy) \
    V(version) V(version_new) V(vert_timer) V(volume_ini) V(what_demo) V(xbox_login) V(xx) \
    F(audio_group_load) F(audio_is_playing) F(audio_play_sound) F(audio_sound_gain) \
    F(audio_sound_pitch) F(audio_stop_sound) F(clipboard_get_text) F(clipboard_has_text) \
    F(draw_sprite_tiled) F(io_clear) F(keyboard_check_pressed) F(mouse_check_button) F(mouse_clear) \
    F(show_debug_overlay) F(show_message) F(string) F(string_delete) F(string_insert) \
    F(string_length) F(string_copy) F(window_set_cursor) F(xboxlive_gamertag_for_user) \
    F(xboxlive_show_account_picker) F(xboxlive_user_is_signed_in) F(xboxlive_user_is_signing_in) \
    S(_steam_welcome) S(_uwp_login) S(achievement_init) S(audio_play_sound_ext) S(check_mousehover) \
    S(click_init) S(click_load) S(clickable) S(draw_sprite_tiled_area) S(draw_text_hext) \
    S(draw_text_hext_debug) S(draw_text_zur) S(draw_wavy) S(gamepad_anchor) S(gamepad_click) \
    S(mod_init) S(mod_lookformystery) S(omenu_debug) S(omenu_version) S(option_tab_achievements) \
    S(option_tab_eventedit) S(option_tab_mods) S(option_tab_options) S(options_language) \
    S(palette_basic) S(paxdemo_omenufront) S(scrScript) S(scrScript_ext) S(screen_check) \
    S(text_init) S(thing) S(version_display) \
    E(omenu_front_Mouse_53) E(omenu_front_Mouse_60) E(omenu_front_Mouse_61) \
    E(omenu_front_KeyPress_72) E(omenu_front_KeyPress_73) E(omenu_front_KeyPress_74) \
    E(omenu_front_KeyPress_40) E(omenu_front_KeyPress_85) E(omenu_front_KeyPress_38) \
    E(omenu_front_Create_0) E(omenu_front_Alarm_0) E(omenu_front_Alarm_1) E(omenu_front_Alarm_2) \
    E(omenu_front_Alarm_3) E(omenu_front_Alarm_4) E(omenu_front_Alarm_5) E(omenu_front_Other_69) \
    E(omenu_front_Step_0) E(omenu_front_Draw_0) E(o_curtain_menu_Create_0) E(o_curtain_menu_Draw_0) \
    E(o_curtain_menu_Other_7) \
    V(alarm) V(xbox_login) V(user_id) V(PlayerTag) V(loadbuff) V(loadid) V(saveid) V(savebuff) \
    V(async_load) V(status) V(endscreen) V(death_screen) \
    F(ds_map_find_value) F(buffer_delete) F(show_message) F(buffer_read) F(xboxlive_get_user_count) \
    F(xboxlive_get_user) F(xboxlive_set_savedata_user) F(xboxlive_gamertag_for_user) \
    F(xboxlive_show_account_picker) F(buffer_create) F(buffer_async_group_begin) \
    F(buffer_async_group_option) F(buffer_load_async) F(buffer_async_group_end) F(audio_stop_all) \
    F(room_goto) F(string) S(scr_systemload) S(endgame_check) \
    E(obj_Xbox_Controller_Create_0) E(obj_Xbox_Controller_Alarm_0) E(obj_Xbox_Controller_Alarm_1) \
    E(obj_Xbox_Controller_Other_75) E(obj_Xbox_load_Other_72) E(obj_Xbox_load_Alarm_0) \
    E(obj_Xbox_save_Other_72) E(obj_Xbox_Clearcheevo_Other_72) E(obj_Xbox_Clearcheevo_Alarm_9) \
    E(obj_Xbox_Saveprogress_Other_72)
// clang-format on
