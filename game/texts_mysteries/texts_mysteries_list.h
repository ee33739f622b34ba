// Names of the mystery, old-god and ending text tables. The arrays they fill are named in their
// tables' generated lists.
#pragma once

// clang-format off
#define ZV_LIST_texts_mysteries(V, F, S, R, C, E, N) \
    S(translation_mysteries) S(translation_mystery01) S(translation_mystery17) S(translation_oldgod) \
    S(translation_endings) \
    V(kana_gender) V(trn_mystery12_intro) V(trn_mystery12_house) V(trn_mystery12_book) V(LOC_mys) \
    S(scrScript)
// clang-format on
