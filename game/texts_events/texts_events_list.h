// Names of the event text tables: the event table, the December table and the holiday cards. The
// arrays they fill are named in their tables' generated lists.
#pragma once

// clang-format off
#define ZV_LIST_texts_events(V, F, S, R, C, E, N) \
    S(translation_events) S(translation_december) S(translation_holidayevent)
// clang-format on
