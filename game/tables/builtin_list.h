// The game's builtin records, in their fixed order: every engine builtin the game calls by its
// record, in the order in which the function table first calls it. A subsystem's list may name
// only these (F); other builtins the game reaches through their fast paths (ZVVQL_...). I(This)
// is the engine's internal builtin "@@This@@", whose record is g_FUNC_internal_This.
#pragma once

// clang-format off
#define ZV_GAME_BUILTIN_RECORDS(F, I) \
    F(buffer_async_group_begin) F(buffer_async_group_option) F(buffer_create) \
    F(ini_open_from_string) F(ini_close) F(buffer_save_async) F(buffer_get_size) \
    F(buffer_async_group_end) F(instance_create_depth) F(is_real) F(string_length) F(string_char_at) \
    F(string_copy) F(string_width) F(string) F(ds_list_create) F(directory_exists) \
    F(file_find_first) F(ini_read_string) F(sprite_add) F(ds_list_add) F(file_find_next) \
    F(draw_text_ext) F(string_hash_to_newline) F(mouse_check_button_pressed) F(round) \
    F(gamepad_is_connected) F(sprite_get_width) F(sprite_get_height) F(sin) F(ds_list_shuffle) \
    F(ds_list_size) F(ds_list_find_value) F(variable_global_exists) F(floor) F(audio_stop_sound) \
    F(show_error) F(is_undefined) F(ord) F(buffer_load) F(buffer_seek) F(buffer_read) F(buffer_peek) \
    F(buffer_tell) F(ds_grid_resize) F(ds_grid_set_region) F(real) F(string_delete) F(chr) \
    F(buffer_delete) F(audio_sound_gain) F(audio_sound_pitch) F(draw_text) F(io_clear) F(is_string) \
    F(show_message) F(sprite_get_texture) F(sprite_get_uvs) F(texture_set_stage) \
    F(gpu_set_texfilter_ext) F(texture_get_texel_width) F(texture_get_texel_height) \
    F(surface_get_texture) F(shader_get_uniform) F(shader_get_sampler_index) \
    F(keyboard_check_pressed) F(file_exists) F(ini_write_string) F(string_insert) F(merge_color) \
    F(audio_play_sound) F(ds_list_set) F(audio_stop_all) F(room_goto) F(window_set_fullscreen) \
    F(window_set_size) F(surface_resize) F(display_get_width) F(display_get_height) F(window_center) \
    F(variable_instance_exists) F(gamepad_button_check_pressed) I(This) F(ds_list_delete) \
    F(xboxlive_get_user_count) F(xboxlive_get_user) F(xboxlive_set_rich_presence) \
    F(mouse_check_button_released) F(mouse_check_button) F(ds_list_sort) F(string_upper) \
    I(NewVQLArray) F(array_length_1d) F(view_get_camera) F(camera_get_view_x) F(camera_get_view_y) \
    F(camera_get_view_width) F(camera_get_view_height) F(camera_get_view_angle) \
    F(camera_get_view_border_x) F(camera_get_view_border_y) F(camera_get_view_speed_x) \
    F(camera_get_view_speed_y) F(camera_get_view_target) F(view_get_visible) F(view_get_xport) \
    F(view_get_yport) F(view_get_wport) F(view_get_hport) F(view_get_surface_id) \
    F(camera_set_view_pos) F(camera_set_view_size) F(camera_set_view_angle) \
    F(camera_set_view_border) F(camera_set_view_speed) F(camera_set_view_target) F(view_set_visible) \
    F(view_set_xport) F(view_set_yport) F(view_set_wport) F(view_set_hport) F(view_set_camera) \
    F(view_set_surface_id) F(layer_force_draw_depth) F(asset_get_index) F(collision_point) \
    F(draw_get_font) F(switch_save_data_commit) F(gamepad_axis_value) F(ds_priority_create) \
    F(ds_priority_add) F(distance_to_point) F(ds_priority_delete_min) F(ds_priority_destroy) \
    F(collision_line) F(ds_map_find_value) F(audio_create_stream) F(ds_list_clear) F(sqr) \
    F(randomise) F(switch_accounts_open_preselected_user) F(switch_save_data_mount) F(randomize) \
    F(audio_group_load) F(window_set_cursor) F(ds_list_find_index) F(mouse_clear) \
    F(audio_is_playing) F(clipboard_has_text) F(clipboard_get_text) F(xboxlive_user_is_signed_in) \
    F(xboxlive_user_is_signing_in) F(xboxlive_show_account_picker) F(xboxlive_gamertag_for_user) \
    F(show_debug_overlay) F(random_set_seed) F(window_has_focus) F(keyboard_check_released) \
    F(ds_list_destroy) F(audio_destroy_stream) F(draw_sprite_tiled) F(draw_sprite_tiled_ext) \
    F(application_surface_draw_enable) F(room_restart) F(sprite_exists) F(gamepad_set_axis_deadzone) \
    F(window_mouse_set) F(gamepad_button_check) F(point_in_triangle) F(point_distance) F(lerp) \
    F(point_in_rectangle) F(clamp) F(distance_to_object) I(Other) F(collision_rectangle) \
    F(place_meeting) F(draw_circle) F(draw_triangle) F(xboxlive_set_savedata_user) \
    F(buffer_load_async) F(string_pos) F(string_replace_all) F(ds_map_set) F(ds_map_secure_load) \
    F(ds_map_destroy) F(ds_map_create) F(file_text_open_write) F(file_text_write_string) \
    F(file_text_close) F(ds_map_secure_save) F(ds_list_insert) F(ds_map_delete) F(ds_map_exists) \
    F(string_format) F(string_byte_length) F(buffer_copy)
// clang-format on
