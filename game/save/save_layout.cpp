/*
 * Defines constant tables that pair save-file keys with the globals, grid cells and run-table
 * columns they stand for; there is no reading or writing logic here. The tables hold references or
 * pointers to the `g_VAR_` objects, not copies of any value. Row order is part of the layout,
 * because the loader and the writers go through the rows by position. In `kRunKeys` a row stands
 * for a whole span of keys: `character` with "0," and 4 to 12 covers character[0,4] to
 * character[0,12], placed in row 2 from column 4 to 12. The array sizes are repeated in the
 * header, so both must change together.
 */
#include "game/save/save_layout.h"

namespace save_layout {

// The row number matters here: `kFirstSettings` (8) splits the table between "fps" at index 7 and
// "scale" at index 8, and `kAskAfter` (3) is the index of "filter". Inserting or moving a row near
// the top shifts both. Key and variable names often differ, as with "ful" and `screen_full`, so
// one can't be derived from the other.
const Setting kSettings[23] = {
    {"wavy", 1, g_VAR_wavy_ini},
    {"intro", 1, g_VAR_intro_ini},
    {"mysterytip", 1, g_VAR_mystery_tip},
    {"filter", 0, g_VAR_display_allowfilter},
    {"volume", 0.8, g_VAR_volume_ini},
    {"sfxvolume", 0.8, g_VAR_sfxvolume_ini},
    {"ful", 1, g_VAR_screen_full},
    {"fps", 0, g_VAR_screen_fps},
    {"scale", 2, g_VAR_screen_scale},
    {"trail", 1, g_VAR_screen_trail},
    {"palette", 1, g_VAR_my_palette},
    {"bright", 1, g_VAR_bright_ini},
    {"bit", 1, g_VAR_bit_ini},
    {"language", 0, g_VAR_language},
    {"math", 0, g_VAR_display_math_event},
    {"uiplus", 0, g_VAR_display_ui_plus},
    {"border", 0, g_VAR_fullscreen_display},
    {"stretch", 0, g_VAR_fullscreen_stretch},
    {"askagain", 0, g_VAR_askagain_ini},
    {"controller", 0, g_VAR_controller_init},
    {"neighbor", 1, g_VAR_neighbor_init},
    {"suitcase", 0, g_VAR_suitcase_init},
    {"cardpack", 0, g_VAR_cardpack_init},
};

// Rows 1 to 4 use columns 1 to 4, while rows 0, 5 and 9 stop at column 3, which gives 16 + 9 = 25
// cells. Column 0 and rows 6 to 8 are not listed. The two cells that the full save omits sit at
// index 2 and index 14.
const CityCell kCityCells[25] = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                 {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2}, {4, 3},
                                 {4, 4}, {5, 1}, {5, 2}, {5, 3}, {9, 1}, {9, 2}, {9, 3}};

// Pointers, because C++ has no arrays of references. These are the same globals as in the last
// four rows of `kSettings`.
const SZVVar* const kCityCopies[4] = {&g_VAR_controller_init, &g_VAR_neighbor_init, &g_VAR_suitcase_init,
                                      &g_VAR_cardpack_init};
// Runs parallel to `kCityCopies`: the key at index i belongs to the pointer at index i, so the two
// arrays must keep the same order and length.
const char* const kCityCopyKeys[4] = {"controller", "neighbor", "suitcase", "cardpack"};

// Builds key and variable from one word: `janitor_a` becomes {"janitor_a", g_VAR_janitor_a}.
// Renaming such a variable therefore also renames its key in the save file.
#define ZV_MYSTERY_FLAG(name) \
    { #name, g_VAR_##name }
// `velda_c` must stay last, since the last row is the one the writers leave out. The groups differ
// in size, from two flags (ramen, teacher) to five (janitor), so an index can't be computed from a
// group number.
const MysteryFlag kMysteryFlags[68] = {
    ZV_MYSTERY_FLAG(janitor_a),   ZV_MYSTERY_FLAG(janitor_b),   ZV_MYSTERY_FLAG(janitor_c),
    ZV_MYSTERY_FLAG(janitor_d),   ZV_MYSTERY_FLAG(janitor_e),   ZV_MYSTERY_FLAG(forest_a),
    ZV_MYSTERY_FLAG(forest_b),    ZV_MYSTERY_FLAG(forest_c),    ZV_MYSTERY_FLAG(abnormal_a),
    ZV_MYSTERY_FLAG(abnormal_b),  ZV_MYSTERY_FLAG(abnormal_c),  ZV_MYSTERY_FLAG(coma_a),
    ZV_MYSTERY_FLAG(coma_b),      ZV_MYSTERY_FLAG(coma_c),      ZV_MYSTERY_FLAG(household_a),
    ZV_MYSTERY_FLAG(household_b), ZV_MYSTERY_FLAG(household_c), ZV_MYSTERY_FLAG(sailor_a),
    ZV_MYSTERY_FLAG(sailor_b),    ZV_MYSTERY_FLAG(sailor_c),    ZV_MYSTERY_FLAG(school_a),
    ZV_MYSTERY_FLAG(school_b),    ZV_MYSTERY_FLAG(school_c),    ZV_MYSTERY_FLAG(school_d),
    ZV_MYSTERY_FLAG(hospital_a),  ZV_MYSTERY_FLAG(hospital_b),  ZV_MYSTERY_FLAG(hospital_c),
    ZV_MYSTERY_FLAG(crimson_a),   ZV_MYSTERY_FLAG(crimson_b),   ZV_MYSTERY_FLAG(crimson_c),
    ZV_MYSTERY_FLAG(festival_a),  ZV_MYSTERY_FLAG(festival_b),  ZV_MYSTERY_FLAG(festival_c),
    ZV_MYSTERY_FLAG(painting_a),  ZV_MYSTERY_FLAG(painting_b),  ZV_MYSTERY_FLAG(painting_c),
    ZV_MYSTERY_FLAG(eels_a),      ZV_MYSTERY_FLAG(eels_b),      ZV_MYSTERY_FLAG(eels_c),
    ZV_MYSTERY_FLAG(seaside_a),   ZV_MYSTERY_FLAG(seaside_b),   ZV_MYSTERY_FLAG(seaside_c),
    ZV_MYSTERY_FLAG(nails_a),     ZV_MYSTERY_FLAG(nails_b),     ZV_MYSTERY_FLAG(nails_c),
    ZV_MYSTERY_FLAG(ramen_a),     ZV_MYSTERY_FLAG(ramen_b),     ZV_MYSTERY_FLAG(pax_a),
    ZV_MYSTERY_FLAG(pax_b),       ZV_MYSTERY_FLAG(pax_c),       ZV_MYSTERY_FLAG(pax02_a),
    ZV_MYSTERY_FLAG(pax02_b),     ZV_MYSTERY_FLAG(pax02_c),     ZV_MYSTERY_FLAG(pax03_a),
    ZV_MYSTERY_FLAG(pax03_b),     ZV_MYSTERY_FLAG(pax03_c),     ZV_MYSTERY_FLAG(botany_a),
    ZV_MYSTERY_FLAG(botany_b),    ZV_MYSTERY_FLAG(botany_c),    ZV_MYSTERY_FLAG(botany_d),
    ZV_MYSTERY_FLAG(bulletin_a),  ZV_MYSTERY_FLAG(bulletin_b),  ZV_MYSTERY_FLAG(bulletin_c),
    ZV_MYSTERY_FLAG(teacher_a),   ZV_MYSTERY_FLAG(teacher_b),   ZV_MYSTERY_FLAG(velda_a),
    ZV_MYSTERY_FLAG(velda_b),     ZV_MYSTERY_FLAG(velda_c),
};
#undef ZV_MYSTERY_FLAG

// The run in progress, in the order the loader reads it. The home storage has eleven cells, all
// kept ("slot[10]" too).
const RunKeys kRunKeys[24] = {
    {"slot", "", 0, 10, 0, 0, true, 0, ""},
    {"status", nullptr, 0, 0, 1, 0, false, 0, nullptr},
    {"character", "0,", 0, 0, 2, 0, true, 0, nullptr},
    {"character", "0,", 1, 2, 2, 1, false, 0, nullptr},
    {"character", "0,", 3, 3, 2, 3, true, 0, ""},
    {"character", "0,", 4, 12, 2, 4, false, 0, nullptr},
    {"lock", "", 0, 4, 3, 0, false, 0, nullptr},
    {"key", "", 0, 1, 3, 5, false, 0, nullptr},
    {"doom", "0,", 0, 4, 4, 0, false, 0, nullptr},
    {"inventory", "0,", 0, 2, 5, 0, false, 0, nullptr},
    {"story", "0,", 0, 4, 6, 0, true, 0, nullptr},
    {"story", "1,", 0, 9, 7, 0, false, 0, nullptr},
    {"apartment", "0,", 0, 4, 8, 0, false, 0, nullptr},
    {"apartment", "0,", 5, 6, 8, 10, false, 0, nullptr},
    {"padlock", "0,", 1, 5, 8, 5, false, 0, nullptr},
    {"kyoto", "0,", 1, 63, 9, 1, false, 0, nullptr},
    {"stir", "", 0, 14, 10, 1, false, 0, nullptr},
    {"kyoto", "1,", 1, 70, 11, 1, false, 0, nullptr},
    {"board", "", 0, 9, 12, 1, true, 0, ""},
    {"osaka", "0,", 0, 16, 13, 1, true, 0, ""},
    {"osaka", "1,", 0, 19, 14, 1, false, 0, nullptr},
    {"osaka", "2,", 1, 35, 15, 1, false, 0, nullptr},
    {"chiba", "0,", 0, 6, 16, 1, false, 0, nullptr},
    {"chiba", "1,", 0, 4, 16, 8, false, 99, nullptr},
};

}  // namespace save_layout
