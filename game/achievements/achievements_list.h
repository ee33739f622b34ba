// Names of the achievements: granting one.
#pragma once

// clang-format off
#define ZV_LIST_achievements(V, F, S, R, C, E, N) \
    V(achiev) V(trnsl_add_library) \
    S(achievement_unlock)
// clang-format on
