// Names of the run-state object `overload`: its creation defaults, its keys and its mouse click,
// its Step (the run built on request) and its Draw (the heads-up strip and the screen look).
#pragma once

// clang-format off
#define ZV_LIST_runstate(V, F, S, R, C, E, N) \
    V(hud_up) V(june) V(special_location) V(fixx) V(fixy) V(hud_sprite) V(game_start) V(xx) V(full) \
    V(bright_ini) V(quest_name) V(event_teraz) V(event_max) V(additional_quest_type) V(status_meme) \
    V(status_prescriptionrioter) V(display_noise) V(mystery_array) V(intro_visible) \
    V(debug) V(can_load) V(language) V(short_ini) V(screen_scale) V(show_jp_combat) \
    V(fullscreen_stretch) V(cursor_sprite) V(os_type) V(mouse_x) V(mouse_y) \
    V(device) V(game_start) V(additional_pack) V(paxdemo) V(student_look) V(endscreen) V(death_timer) \
    V(screen_scale) V(LOC_ui) V(fullscreen_display) V(display_noise) V(current_version) \
    V(item_lighthousekeya) V(item_lighthousekeyb) V(item_lighthousekeyc) V(item_lighthousekeyd) \
    V(item_lighthousekeye) V(cigarettes) V(ammo) V(doom) V(newvalign) V(achiev) V(thing_pressed) \
    F(string) F(gamepad_is_connected) F(variable_global_exists) F(ds_list_add) F(ds_list_shuffle) \
    F(draw_sprite_tiled_ext) F(window_set_cursor) F(mouse_check_button_pressed) \
    S(click_load) S(__view_get) S(roguelite_main) S(roguelite_cassette) S(scrScript) S(text_init) S(draw_text_zur) \
    S(achievement_unlock) \
    E(overload_Create_0) E(overload_Alarm_0) E(overload_Keyboard_37) E(overload_Keyboard_38) \
    E(overload_Keyboard_40) E(overload_KeyPress_53) E(overload_KeyPress_113) E(overload_KeyPress_114) \
    E(overload_KeyPress_115) E(overload_KeyPress_116) E(overload_Mouse_53) \
    E(overload_Step_0) E(overload_Draw_0)
// clang-format on
