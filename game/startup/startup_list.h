// Names of the game's start-up: the start-up hooks and the compatibility scripts (legacy particle
// slots and draw settings, the legacy object depth table, the legacy view variables, the restart
// action and the legacy instance creation).
#pragma once

// clang-format off
#define ZV_LIST_startup(V, F, S, R, C, E, N) \
    V(__part_emit) V(__part_type) V(__objectDepths) V(__objectNames) V(__objectID2Depth) V(__res) V(debug) \
    F(layer_force_draw_depth) F(array_length_1d) F(asset_get_index) \
    F(instance_create_depth) F(view_get_camera) F(camera_get_view_x) F(camera_get_view_y) \
    F(camera_get_view_width) F(camera_get_view_height) F(camera_get_view_angle) \
    F(camera_get_view_border_x) F(camera_get_view_border_y) F(camera_get_view_speed_x) \
    F(camera_get_view_speed_y) F(camera_get_view_target) F(view_get_visible) F(view_get_xport) \
    F(view_get_yport) F(view_get_wport) F(view_get_hport) F(view_get_surface_id) \
    F(camera_set_view_pos) F(camera_set_view_size) F(camera_set_view_angle) \
    F(camera_set_view_border) F(camera_set_view_speed) F(camera_set_view_target) \
    F(view_set_visible) F(view_set_xport) F(view_set_yport) F(view_set_wport) F(view_set_hport) \
    F(view_set_camera) F(view_set_surface_id) \
    S(__global_object_depths) S(__init_action) S(__init_global) S(__init_view) S(__view_get) S(__view_set) \
    S(__view_set_internal) S(action_restart_game) S(object_get_depth) S(instance_create)
// clang-format on
