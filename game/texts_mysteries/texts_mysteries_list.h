#pragma once

// clang-format off
#define ZV_LIST_texts_mysteries(V, F, S, R, C, E, N)
// clang-format on
