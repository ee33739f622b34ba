// Names of the game's utilities: the in-game log, button feedback and effect sounds, small game
// scripts, the palette swap, the gamepad helpers, the n-th nearest instance, and the game's own ini
// library (its functions have no definition function).
#pragma once

// clang-format off
#define ZV_LIST_utilities(V, F, S, R, C, E, N) \
    V(aaa) V(my_text) V(thing_pressed) V(sfxvolume_ini) V(aa) V(event_name) V(backstory) V(spell_name) \
    V(LOC_san) V(target_platform) V(logged_in) V(debug) V(PlayerTag) V(my_palette) V(my_mod) \
    V(item_eq_result) V(item_acc_result) V(strength) V(Pal_Shader) V(Pal_Texel_Size) V(Pal_UVs) \
    V(Pal_Index) V(Pal_Texture) V(bit_ini) V(click) V(tick) V(device) V(console_type) V(button_gamepad) \
    V(button_image) V(a) V(targx) V(targy) V(x) V(y) V(id) \
    V(g_file_ini_quote_keys) V(g_file_ini_quote_values) V(changed) V(mode) V(path) V(section_list) \
    V(section_map) V(line_break) V(separator) V(name) V(item_list) V(pair_map) V(header_break) V(key) \
    V(value) V(item) V(kind) V(payload) \
    F(string) F(string_width) F(string_copy) F(string_length) F(io_clear) F(audio_play_sound) \
    F(audio_sound_gain) F(round) F(shader_get_uniform) F(shader_get_sampler_index) F(surface_get_texture) \
    F(texture_set_stage) F(gpu_set_texfilter_ext) F(texture_get_texel_width) F(texture_get_texel_height) \
    F(sprite_get_texture) F(sprite_get_uvs) F(gamepad_button_check_pressed) F(gamepad_axis_value) \
    F(ds_priority_create) F(ds_priority_add) F(distance_to_point) F(ds_priority_delete_min) \
    F(ds_priority_destroy) F(ds_list_create) F(ds_map_create) F(ds_list_size) F(ds_list_find_value) \
    F(buffer_tell) F(buffer_seek) F(buffer_read) F(ds_list_destroy) F(ds_map_destroy) F(ds_map_secure_load) \
    F(ds_map_find_value) F(file_exists) F(buffer_load) F(buffer_get_size) F(buffer_delete) F(ds_map_exists) \
    F(ds_list_insert) F(ds_list_add) F(ds_map_set) F(ds_list_delete) F(ds_map_delete) F(real) F(floor) \
    F(string_format) F(string_char_at) F(string_pos) F(string_replace_all) F(string_byte_length) \
    F(buffer_create) F(buffer_copy) F(file_text_open_write) F(file_text_write_string) F(file_text_close) \
    F(ds_map_secure_save) \
    S(log) S(thing) S(audio_play_sound_ext) S(debug_evt) S(scr_checkcurse) S(_uwp_login) S(_uwp_welcome) \
    S(_steam_welcome) S(_steam_init) S(my_attmod) S(my_attmod_ext) S(pal_swap_init_system) S(pal_swap_set) \
    S(palette_basic) S(gamepad_click) S(gamepad_anchor) S(scr_gamepadanykey) S(scr_gamepadstick) \
    S(instance_nth_nearest) \
    N(file_ini_init) N(file_ini_opt_quote_keys) N(file_ini_opt_quote_values) N(file_ini_section_create) \
    N(file_ini_pair_create) N(file_ini_item_sep) N(file_ini_item_comment) N(file_ini_item_pair) \
    N(file_ini_array_decl) N(file_ini_array_wget) N(ds_list_find_index_safe) N(string_builder_print) \
    N(file_ini_parse) N(file_ini_parse_unescape) N(file_ini_string_reader_buf) N(file_ini_string_reader_sub) \
    N(file_ini_open) N(file_ini_create) N(file_ini_destroy) N(file_ini_section_exists) \
    N(file_ini_section_names) N(file_ini_section_add_raw) N(file_ini_section_delete) N(file_ini_key_exists) \
    N(file_ini_key_names) N(file_ini_key_delete) N(file_ini_read_raw) N(file_ini_write_raw) \
    N(file_ini_read_string) N(file_ini_read_real) N(file_ini_read_int) N(file_ini_write_string) \
    N(file_ini_write_real) N(file_ini_write_int) N(file_ini_print) N(file_ini_print_rf_trim) \
    N(file_ini_flush) N(file_ini_close) N(file_ini_bind)
// clang-format on
