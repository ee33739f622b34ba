// Names of the save system's settings checks.
#pragma once

// clang-format off
#define ZV_LIST_save(V, F, S, R, C, E, N) \
    V(language)
// clang-format on
