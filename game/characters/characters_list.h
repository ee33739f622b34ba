#pragma once

// clang-format off
#define ZV_LIST_characters(V, F, S, R, C, E, N)
// clang-format on
