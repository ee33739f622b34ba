// Names of the village festival's mystery: its map, scenes and climax screens, the student
// recruitment, and the solved screens' common events.
#pragma once

// clang-format off
#define ZV_LIST_festival(V, F, S, R, C, E, N) \
    V(a) V(aa_effi) V(aa_eimi) V(aa_hiroyuki) V(aa_reiko) V(aa_rested) V(aa_side) V(aa_time) \
    V(aa_vavuvoeffect) V(achiev) V(additional_flavor) V(allies) V(ally) V(ally01) V(ally02) V(ally03) \
    V(ally04) V(ally05) V(ally06) V(ally07) V(ally08) V(ally10) V(ally11) V(ally22) V(ally28) V(ally29) \
    V(ally_quene_max) V(ally_queue) V(amp_mix) V(button_pressed) V(can_i_click) V(card) V(card_pack) \
    V(characters) V(chosen) V(chosen_god) V(chosen_mystery) V(clicked) V(custom) V(debug) V(diff) \
    V(endmystery_removal) V(event) V(event_choices) V(event_flavor) V(event_image) V(event_look) \
    V(event_name) V(eventcards) V(evt_resolve) V(experience) V(eye_shadow) V(festival) V(flavor) \
    V(flavor_success) V(flavormax) V(follower_image) V(follower_name) V(follower_test) V(freq) V(friends) \
    V(funds) V(hh) V(hole) V(img) V(immg) V(immmg) V(intro) V(intro_a) V(intro_b) V(intro_c) V(intro_d) \
    V(item_acc_name) V(item_image) V(item_sml_name) V(language) V(length) V(LOC_add) V(LOC_cha) V(LOC_ni) \
    V(LOC_ui) V(message_draw) V(message_drawa) V(message_drawb) V(music_combat) V(music_mystery) V(my_artt) \
    V(my_timeline) V(mysteries) V(mystery_end_choice) V(mystery_location) V(mystery_rested) \
    V(mystery_solved) V(mystery_timer) V(mystery_trigger) V(name) V(newvalign) V(numer) V(optiona) \
    V(optionb) V(ouioui) V(paxdemo) V(quest_back) V(quest_button) V(quest_flavor) V(quest_image) \
    V(quest_name) V(random_allies) V(sep) V(shown) V(sidequest) V(sinus) V(spell_name) V(sprite_index) \
    V(start) V(student_look) V(student_taken) V(target_platform) V(temp_ammostash) V(temp_daddysgirl) \
    V(temp_exp) V(temp_freshmeat) V(temp_ghostconnection) V(temp_hauntingdreams) V(temp_insomnia) \
    V(temp_survivorsguilt) V(teraz) V(text_shown) V(text_up) V(thing_pressed) V(transl_stats) V(trig) \
    V(trn_mystery10) V(trn_mystery10_intro) V(trnsl_ending) V(trnsl_karukosamask) V(trnsl_ritualrobe) \
    V(unread_status) V(vavuvo_contract) V(visible) V(volume_ini) V(warstwa) V(weather) V(x) V(xx) V(xxx) \
    V(y) V(yy) V(yyy) V(zz) F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_all) \
    F(audio_stop_sound) F(ds_list_find_value) F(ds_list_set) F(ds_list_shuffle) F(io_clear) F(mouse_clear) \
    F(room_goto) F(string) F(string_copy) F(string_hash_to_newline) F(string_length) S(sq10_clicks) \
    S(sq10_actions) S(sq010_ally) S(mystery_mini) E(q010_END_Alarm_0) E(q010_END_Draw_0) E(q010_END_Step_0) \
    E(q010_endcaptured_Create_0) E(q010_endcaptured_Draw_0) E(q010_endcaptured_Step_0) \
    E(q010_endinga_Alarm_0) E(q010_endinga_Create_0) E(q010_endinga_Draw_0) E(q010_endinga_Mouse_4) \
    E(q010_endinga_Step_0) E(q010_endingb_Create_0) E(q010_endingb_Draw_0) E(q010_endingb_Step_0) \
    E(q010_factory_Create_0) E(q010_factory_Draw_0) E(q010_factory_Step_0) E(q010_factorymorning_Create_0) \
    E(q010_factorymorning_Draw_0) E(q010_factorymorning_Mouse_53) E(q010_factorymorning_Step_0) \
    E(q010_inn_Create_0) E(q010_inn_Draw_0) E(q010_inn_Mouse_53) E(q010_inn_Step_0) E(q010_map_Create_0) \
    E(q010_map_Draw_0) E(q010_map_Step_0) E(q010_onsen_Create_0) E(q010_onsen_Draw_0) E(q010_onsen_Step_0)
// clang-format on
