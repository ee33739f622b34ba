// Names of the small decorative objects: god_upper, which switches the palette shader on.
#pragma once

// clang-format off
#define ZV_LIST_devmenus(V, F, S, R, C, E, N) \
    E(god_upper_Create_0) E(god_upper_Draw_0)
// clang-format on
