// Names of the enemy text table. The arrays it fills are named in its generated list.
#pragma once

// clang-format off
#define ZV_LIST_texts_enemies(V, F, S, R, C, E, N) \
    S(translation_enemies)
// clang-format on
