// Names of the card text tables (items, spells, perks, statuses, allies, treatments, card action
// labels) and their loader, and of the frame that every text table shares. The arrays the tables
// fill are named in their tables' generated lists.
#pragma once

// clang-format off
#define ZV_LIST_texts_cards(V, F, S, R, C, E, N) \
    S(translation_smallcard) S(translation_items) S(translation_spell) S(translation_upgrade) \
    S(translation_status) S(translation_allies) S(translation_treatment) S(translation_minicard) \
    S(scrScript) S(scrScript_ext) F(string)
// clang-format on
