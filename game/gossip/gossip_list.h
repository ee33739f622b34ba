// Names of the gossip card's four talk scripts: recruit, intimidate, ask about and tell a story.
#pragma once

// clang-format off
#define ZV_LIST_gossip(V, F, S, R, C, E, N) \
    V(whoin) V(student_recruitment) V(student_spook) V(student_taken) V(student_realname) V(student_name) \
    V(thing_pressed) V(my_text) V(my_length) V(length) V(yy) V(a) V(weapon_val) V(intimidation_value) \
    V(part1) V(part2) V(charisma) V(allies) V(language) V(gossip_ui) V(trnsl_add_gossip) V(info_gossip) \
    V(mood_gossip) V(popup_newcard) V(spell_name) V(item_eq_name) V(strength) V(dexterity) V(doom) V(cloth) \
    V(char_portrait) V(achiev) V(experience) V(x) \
    F(ds_list_find_value) F(ds_list_set) F(string) F(string_length) \
    S(gossip_recruit) S(gossip_force) S(gossip_info) S(gossip_story)
// clang-format on
