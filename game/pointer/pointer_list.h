// Names of the pointer layer: the click marker.
#pragma once

// clang-format off
#define ZV_LIST_pointer(V, F, S, R, C, E, N) \
    E(o_click_Other_7)
// clang-format on
