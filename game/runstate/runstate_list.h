// Names of the run-state object `overload`: its creation defaults, its keys and its mouse click.
#pragma once

// clang-format off
#define ZV_LIST_runstate(V, F, S, R, C, E, N) \
    V(hud_up) V(june) V(special_location) V(fixx) V(fixy) V(hud_sprite) V(game_start) V(xx) V(full) \
    V(bright_ini) V(quest_name) V(event_teraz) V(event_max) V(additional_quest_type) V(status_meme) \
    V(status_prescriptionrioter) V(display_noise) V(mystery_array) V(intro_visible) \
    V(debug) V(can_load) V(language) V(short_ini) V(screen_scale) V(show_jp_combat) \
    V(fullscreen_stretch) V(cursor_sprite) V(os_type) V(mouse_x) V(mouse_y) \
    F(string) F(gamepad_is_connected) \
    E(overload_Create_0) E(overload_Alarm_0) E(overload_Keyboard_37) E(overload_Keyboard_38) \
    E(overload_Keyboard_40) E(overload_KeyPress_53) E(overload_KeyPress_113) E(overload_KeyPress_114) \
    E(overload_KeyPress_115) E(overload_KeyPress_116) E(overload_Mouse_53)
// clang-format on
