// Names of the save file: opening and closing the game's ini files, the load at start, the two
// writers and the settings checks.
#pragma once

// clang-format off
#define ZV_LIST_save(V, F, S, R, C, E, N) \
    V(target_platform) V(savebuff) V(saveid) V(loadid) V(loadbuff) V(save_text) V(os_type) V(saving) \
    V(async_load) V(can_load) V(save_name) V(save_doom) V(save_mys_01) V(save_mys_02) V(save_mys_03) \
    V(save_mys_04) V(save_mys_05) V(temp_minute) V(temp_second) V(short_ini) V(cityaction) V(wavy_ini) \
    V(intro_ini) V(mystery_tip) V(display_allowfilter) V(volume_ini) V(sfxvolume_ini) V(screen_full) \
    V(screen_fps) V(screen_scale) V(screen_trail) V(my_palette) V(bright_ini) V(bit_ini) V(language) \
    V(display_math_event) V(display_ui_plus) V(fullscreen_display) V(fullscreen_stretch) V(askagain_ini) \
    V(controller_init) V(neighbor_init) V(suitcase_init) V(cardpack_init) V(bit_line) V(bit_dirt) \
    V(achiev) V(ending) V(check_pantheon) V(check_enemy) V(check_event) V(continue_data) V(tebrakol) \
    V(janitor_a) V(janitor_b) V(janitor_c) V(janitor_d) V(janitor_e) V(forest_a) V(forest_b) V(forest_c) \
    V(abnormal_a) V(abnormal_b) V(abnormal_c) V(coma_a) V(coma_b) V(coma_c) V(household_a) V(household_b) \
    V(household_c) V(sailor_a) V(sailor_b) V(sailor_c) V(school_a) V(school_b) V(school_c) V(school_d) \
    V(hospital_a) V(hospital_b) V(hospital_c) V(crimson_a) V(crimson_b) V(crimson_c) V(festival_a) \
    V(festival_b) V(festival_c) V(painting_a) V(painting_b) V(painting_c) V(eels_a) V(eels_b) V(eels_c) \
    V(seaside_a) V(seaside_b) V(seaside_c) V(nails_a) V(nails_b) V(nails_c) V(ramen_a) V(ramen_b) V(pax_a) \
    V(pax_b) V(pax_c) V(pax02_a) V(pax02_b) V(pax02_c) V(pax03_a) V(pax03_b) V(pax03_c) V(botany_a) \
    V(botany_b) V(botany_c) V(botany_d) V(bulletin_a) V(bulletin_b) V(bulletin_c) V(teacher_a) V(teacher_b) \
    V(velda_a) V(velda_b) V(velda_c) \
    F(ini_read_string) F(ini_write_string) F(ini_close) F(ini_open_from_string) F(switch_save_data_commit) \
    F(ds_map_find_value) F(buffer_delete) F(buffer_read) F(buffer_async_group_begin) \
    F(buffer_async_group_option) F(buffer_create) F(buffer_save_async) F(buffer_get_size) \
    F(buffer_async_group_end) F(string) F(variable_global_exists) \
    S(log) S(scr_openini) S(scr_closeini) S(scr_systemload) S(scr_systemsave_quick) S(scr_systemsave)
// clang-format on
