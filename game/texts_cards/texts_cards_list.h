// Names of the card text tables (items, spells, perks, statuses, allies, treatments, card action
// labels) and their loader, and of the frame that every text table shares. The arrays the tables
// fill are named in their tables' generated lists.
#pragma once

// clang-format off
#define ZV_LIST_texts_cards(V, F, S, R, C, E, N) \
    S(scrScript) S(scrScript_ext) F(string)
// clang-format on
