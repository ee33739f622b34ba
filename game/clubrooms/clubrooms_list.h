// Names of the town's club rooms: the history club and the sukeban study room.
#pragma once

// clang-format off
#define ZV_LIST_clubrooms(V, F, S, R, C, E, N) \
    V(hh) V(death) V(mov) V(event_location) V(location) V(tempPrice) V(thing_pressed) V(text) V(aa) V(bb) \
    V(shop) V(type) V(alfa) V(sinus) V(xx) V(yy) V(a) V(shown) V(sep) V(historyclub) V(language) V(ouioui) \
    V(newvalign) V(char_portrait) V(justoccult_deck) V(spell_deck) V(available_upgrades) V(idb) \
    V(trnsl_add_history) V(trnsl_add_home) V(transl_shops) V(trnsl_weapongeneric) V(dec_onyx) V(LOC_ui) \
    V(item_image) V(item_name) V(item_flavor) V(price) V(item_tags) V(numer) V(spell_name) V(spell_flavor) \
    V(spell_tags) V(spell_image) V(x) \
    F(ds_list_shuffle) F(ds_list_find_value) F(ds_list_find_index) F(ds_list_delete) F(is_undefined) \
    F(draw_text) F(string) F(string_hash_to_newline) F(io_clear) \
    V(maks_investigated) V(teraz) V(mystery_clue_progress) V(library_researchedspells) V(achiev) V(chosen_god) \
    V(trnsl_add_library) V(experience) V(doom) \
    E(card_action_historyclub_Create_0) E(card_action_historyclub_Alarm_0) E(card_action_historyclub_Step_0) \
    E(card_action_historyclub_Draw_0) E(card_action_sukeban_Create_0) E(card_action_sukeban_Alarm_0) \
    E(card_action_sukeban_Step_0) E(card_action_sukeban_Draw_0)
// clang-format on
