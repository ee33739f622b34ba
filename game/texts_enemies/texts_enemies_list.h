#pragma once

// clang-format off
#define ZV_LIST_texts_enemies(V, F, S, R, C, E, N)
// clang-format on
