// Names of the run set-up pickers: the investigator, the difficulty and the backstory of a new run.
#pragma once

// clang-format off
#define ZV_LIST_options(V, F, S, R, C, E, N) \
    V(alfa) V(yy) V(progress_character) V(thing_pressed) V(char_sprite) V(difficulty) \
    V(difficulty_back) V(difficulty_backtext) V(LOC_ui) V(LOC_cha) V(LOC_ni) V(progress_background) \
    V(char_back) V(char_backtext) V(back_name) V(backstory) V(backstory_saved) \
    F(string_hash_to_newline) \
    S(options_character) S(options_difficulty) S(options_background)
// clang-format on
