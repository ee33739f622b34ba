// Names of the custom mysteries: the mystery board slot's ending display.
#pragma once

// clang-format off
#define ZV_LIST_custommysteries(V, F, S, R, C, E, N) \
    V(ending) V(ending_seen) V(language) V(mystery_endname) V(sep) F(string) S(scr_mysteryboard_display)
// clang-format on
