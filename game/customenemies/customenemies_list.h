// Names of the custom enemies: the custom enemy file's reader.
#pragma once

// clang-format off
#define ZV_LIST_customenemies(V, F, S, R, C, E, N) \
    V(q) V(custom_fanevent) V(custom_event) V(custom_subtitle) V(enemy_exp) V(freq_saved) \
    V(custom_prize) V(my_weakness) V(my_art01) V(my_art02) V(custom_art) \
    F(string) F(file_exists) \
    N(file_ini_open) N(file_ini_create) N(file_ini_destroy) N(file_ini_read_string) N(file_ini_read_real)
// clang-format on
