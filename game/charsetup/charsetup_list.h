// Names of the custom investigator's set-up.
#pragma once

// clang-format off
#define ZV_LIST_charsetup(V, F, S, R, C, E, N) \
    V(custom_character) V(chosen_modcharacter) V(isCharacter_custom) V(strength) V(dexterity) \
    V(perception) V(charisma) V(knowledge) V(luck) V(start_bonus) V(char_portrait) \
    V(character_gender) V(character_name) V(doom) V(alfa) V(yy) V(thing_pressed) V(char_name) \
    V(char_japanese) V(char_type) V(LOC_cha) \
    F(string) \
    S(moddedcharacter_init)
// clang-format on
