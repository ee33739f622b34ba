// The variable records after the game's own names, in their fixed order: the built-in variables
// the game reads or writes, with the names that no compiled function reads between them.
#pragma once

// clang-format off
#define ZV_GAME_VARIABLE_TAIL(V) \
    V(x) V(id) V(working_directory) V(alarm) V(UVs) V(y) V(image_xscale) V(nWhat) V(image_yscale) \
    V(mouse_x) V(txtWeap) V(mouse_y) V(os_type) V(whereEimi) V(image_index) V(undefined) \
    V(tDisplay) V(visible) V(sprite_index) V(r) V(depth) V(image_speed) V(this) \
    V(application_surface) V(keyboard_string) V(out) V(async_load) V(section) V(cursor_sprite) \
    V(pair) V(room_width) V(_this) V(direction) V(image_angle) V(sct) V(speed) V(room_speed) V(_g2) \
    V(delta_time) V(sprite_width) V(qitem) V(current_minute) V(current_second) V(p) V(current_hour) \
    V(sprite_height) V(image_alpha) V(room_height)
// clang-format on
