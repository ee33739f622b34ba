// Names of the pointer layer: the immediate-mode buttons and the click latch, the cursor object
// and the parts of its gamepad pointer (targets, trail, cones, anchor follower), and the click
// marker.
#pragma once

// clang-format off
#define ZV_LIST_pointer(V, F, S, R, C, E, N) \
    V(device) V(thing_pressed) V(click) V(tick) V(clickerx1) V(clickery1) V(clickerx2) V(clickery2) \
    V(clickerspawnx) V(clickerspawny) V(clickerspawnxoff) V(clickerspawnyoff) V(newbutt) V(strin) V(a) \
    V(sep) V(warstwa) V(x) V(y) V(id) V(mouse_x) V(mouse_y) V(image_xscale) V(image_yscale) \
    V(image_index) V(image_angle) V(sprite_index) V(depth) V(os_type) \
    V(ini_image) V(tapx) V(tapy) V(tapimg) V(claimed) V(targx) V(targy) V(canmove) V(truedir) V(rippler) \
    V(triangang) V(triangdist) V(offset_x) V(offset_y) V(saving) V(controller_init) V(screen_trail) \
    V(shmoopdebug) V(debug) V(my_coner) V(my_coneu) V(my_conel) V(my_coned) V(oldgodactive) \
    V(display_noise) V(Pal_Shader) V(ticks) \
    F(instance_create_depth) F(string) F(round) F(mouse_check_button_pressed) F(variable_instance_exists) \
    F(window_set_cursor) F(gamepad_is_connected) F(gamepad_button_check_pressed) F(gamepad_axis_value) \
    F(window_mouse_set) F(gamepad_button_check) F(point_in_triangle) F(point_distance) F(lerp) F(clamp) \
    F(distance_to_object) F(collision_rectangle) F(draw_text) F(draw_triangle) \
    S(clickable) S(clickable_text) S(clickable_hidden) S(clickable_ext) S(click_init) S(click_load) \
    E(o_click_Other_7) \
    E(obj_clickable_Create_0) E(obj_clickable_Step_0) E(obj_clickable_Draw_0) E(obj_clickable_Draw_73) \
    E(o_cursor_Create_0) E(o_cursor_Alarm_0) E(o_cursor_Alarm_1) E(o_cursor_Step_0) E(o_cursor_Step_2) \
    E(o_cursor_Draw_0) E(o_cursor_Draw_73) E(o_cursor_Draw_75) E(o_cursor_Gesture_64) \
    E(obj_cursortrail_Create_0) E(obj_cursortrail_Other_7) E(obj_cursortrail_Draw_0) \
    E(o_conel_Create_0) E(o_conel_Step_0) E(o_coner_Create_0) E(o_coner_Step_0) \
    E(o_coned_Create_0) E(o_coned_Step_0) E(o_coneu_Create_0) E(o_coneu_Step_0) \
    E(obj_gamepadachorlerper_Create_0) E(obj_gamepadachorlerper_Step_0)
// clang-format on
