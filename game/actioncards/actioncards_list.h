// Names of the town's location action cards: the shared frame, the rest, the preparation, the
// library, the police station, the monument, the witch tree, the neighbour, the school roof, the
// eye scene and the gossip spot.
#pragma once

// clang-format off
#define ZV_LIST_actioncards(V, F, S, R, C, E, N) \
    V(LOC_add) V(LOC_cbt) V(LOC_dec) V(LOC_hal) V(LOC_ui) V(achiev) V(alfa) V(ally_kana) V(blood) \
    V(body_roll) V(chance) V(char_portrait) V(characters) V(chosen_god) V(death) V(debug) V(difficulty) \
    V(doom) V(event_location) V(experience) V(found_handcuffs) V(free_ygothaeg_kana) V(free_ygothaeg_police) \
    V(free_ygothaeg_tree) V(fund_hunger) V(funds) V(game_rested) V(gary_faith) V(hh) V(ile) V(item_guitar) \
    V(item_markedbible) V(language) V(library_researchedspells) V(location) V(maks_investigated) \
    V(map_threat) V(monumenthungry) V(mouse_x) V(mouse_y) V(mov) V(music_mystery) V(mystery_clue_progress) \
    V(mystery_end_choice) V(mystery_neighbor) V(mystery_rested) V(newvalign) V(oldgod_mytext) V(option_a) \
    V(option_b) V(option_c) V(outerentity_angry) V(policeCar) V(policeman_show) V(prepared) V(rest_value) \
    V(ritual) V(sanity_roll) V(screen_fps) V(seen) V(sep) V(show1) V(shown) V(sinus) V(sprite_index) \
    V(stat_hunger) V(status_brokennose) V(status_meme) V(step) V(tWha) V(tab) V(text) V(thing_pressed) \
    V(townstatus_fumes) V(trn_mystery12_end) V(trnsl_add_home) V(trnsl_add_kana) V(trnsl_add_library) \
    V(trnsl_add_other) V(trnsl_aikosplush) V(trnsl_anatomybook) V(trnsl_ayakaschalk) V(trnsl_bandage) \
    V(trnsl_baseball) V(trnsl_bible) V(trnsl_blessedshell) V(trnsl_bookstrap) V(trnsl_checkbook) \
    V(trnsl_cigarettecase) V(trnsl_energydrink) V(trnsl_filmroll) V(trnsl_guitar) V(trnsl_kiriesbag) \
    V(trnsl_monument) V(trnsl_police) V(trnsl_tree) V(trnsl_vanitymirror) V(trnsl_woodenbat) \
    V(upgrade_hotbath) V(volume_ini) V(wanted) V(weather) V(witch_tree) V(worms) V(xx) V(yy) \
    F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_sound) F(draw_text) F(floor) \
    F(io_clear) F(string) F(string_hash_to_newline) E(card_action_library_Alarm_0) \
    E(card_action_library_Create_0) E(card_action_library_Draw_0) E(card_action_library_Step_0) \
    E(card_action_neighbor_Alarm_0) E(card_action_neighbor_Create_0) E(card_action_neighbor_Draw_0) \
    E(card_action_neighbor_Step_0) E(card_action_prepare_Alarm_0) E(card_action_prepare_Create_0) \
    E(card_action_prepare_Draw_0) E(card_action_prepare_Step_0) E(card_action_rest_Alarm_0) \
    E(card_action_rest_Create_0) E(card_action_rest_Draw_0) E(card_action_rest_Step_0) \
    E(card_action_rooftop_Create_0) E(card_action_rooftop_Draw_0) E(card_action_rooftop_Step_0) \
    E(card_actionmonument_Alarm_0) E(card_actionmonument_Create_0) E(card_actionmonument_Draw_0) \
    E(card_actionmonument_Step_0) E(card_actionpolicestation_Alarm_0) E(card_actionpolicestation_Create_0) \
    E(card_actionpolicestation_Draw_0) E(card_actionpolicestation_Step_0) E(card_actiontree_Alarm_0) \
    E(card_actiontree_Create_0) E(card_actiontree_Draw_0) E(card_actiontree_Step_0) E(card_eyescene_Alarm_0) \
    E(card_eyescene_Create_0) E(card_eyescene_Draw_0) E(card_eyescene_Step_0) \
    V(whoin) V(quest_gossip) V(action_text) V(chosen) V(my_text) V(my_length) V(length) V(length_speed) \
    V(message_draw) V(alfa1) V(alfa2) V(gossip_deck) V(student_taken) V(student_look) V(additional_quest_type) \
    V(additional_quest_progress) V(town_burned) V(gossip_mystery) V(trnsl_add_gossip) \
    F(ds_list_create) F(ds_list_add) F(ds_list_shuffle) F(ds_list_find_value) F(string_length) F(string_copy) \
    S(gossip_recruit) S(gossip_info) S(gossip_story) S(gossip_force) \
    E(card_actiongossip_Create_0) E(card_actiongossip_Step_0) E(card_actiongossip_Draw_0)
// clang-format on
