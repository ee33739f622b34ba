// Names of the mystery controllers and map cards: the location card draw, the controllers' intro card
// and Creates, the end cards, the map cards.
#pragma once

// clang-format off
#define ZV_LIST_mysterycontrollers(V, F, S, R, C, E, N) \
    V(downtown_deck) V(currentcard_downtown) V(maxcard_downtown) V(downtown_deck_enemies) \
    V(currentcard_downtown_enemies) V(maxcard_downtown_enemies) V(howoften_downtown_enemies) \
    V(school_deck) V(currentcard_school) V(maxcard_school) V(school_deck_enemies) \
    V(currentcard_school_enemies) V(maxcard_school_enemies) V(howoften_school_enemies) \
    V(hospital_deck) V(currentcard_hospital) V(maxcard_hospital) V(hospital_deck_enemies) \
    V(currentcard_hospital_enemies) V(maxcard_hospital_enemies) V(howoften_hospital_enemies) \
    V(seaside_deck) V(currentcard_seaside) V(maxcard_seaside) V(seaside_deck_enemies) \
    V(currentcard_seaside_enemies) V(maxcard_seaside_enemies) V(howoften_seaside_enemies) \
    V(forest_deck) V(currentcard_forest) V(maxcard_forest) V(forest_deck_enemies) \
    V(currentcard_forest_enemies) V(maxcard_forest_enemies) V(howoften_forest_enemies) \
    V(manor_deck) V(currentcard_manor) V(maxcard_manor) V(manor_deck_enemies) \
    V(currentcard_manor_enemies) V(maxcard_manor_enemies) V(howoften_manor_enemies) V(village_deck) \
    V(currentcard_village) V(maxcard_village) V(village_deck_enemies) \
    V(currentcard_village_enemies) V(maxcard_village_enemies) V(howoften_village_enemies) \
    V(apartments_deck) V(currentcard_apartments) V(maxcard_apartments) V(apartments_deck_enemies) \
    V(currentcard_apartments_enemies) V(maxcard_apartments_enemies) V(howoften_apartments_enemies) \
    V(lighthouse_deck) V(currentcard_lighthouse) V(maxcard_lighthouse) V(otherworld_deck) \
    V(currentcard_otherworld) V(maxcard_otherworld) V(special_morbidschool) \
    V(special_killerencounter) V(special_lockedapartment) V(currentcard_special) V(maxcard_special) \
    V(special_location) V(enemies_howoften) V(additional_card) V(a) V(aa) V(ddeck) V(my_card) \
    V(deck) V(death) V(ii) V(hh) V(sanity) V(body) V(doom) V(time_hour) V(mystery_location) \
    V(mystery_timer) V(townstatus_heart) V(mystery_trigger) V(location) V(endless_mode) \
    V(debug_extra) V(event_teraz) V(event_max) V(endscreen) V(debug) \
    F(ds_list_shuffle) F(ds_list_find_value) F(is_string) F(string) F(io_clear) \
    V(howoften_otherworld_enemies) V(currentcard_otherworld_enemies) V(maxcard_otherworld_enemies) \
    V(otherworld_deck_enemies) V(investigation) \
    S(draw_card) S(draw_card_otherworld) S(draw_card_inv) S(draw_card_inv_ext) \
    V(LOC_add) V(LOC_chl) V(LOC_dec) V(LOC_home) V(LOC_mys) V(LOC_ni) V(LOC_yon) V(achiev) \
    V(additional_quest_flavor) V(additional_quest_goal) V(additional_quest_name) \
    V(additional_quest_progress) V(additional_quest_type) V(additonal_quest_location) \
    V(additonal_quest_progress) V(alfa) V(amp_mix) V(back) V(bonus) V(characters) \
    V(currentcard_special) V(cusMys_active) V(day) V(death) V(death_screen) V(debug) \
    V(eimi_location) V(endless_progress) V(endscreen) V(event_max) V(event_teraz) V(extra_show) \
    V(flavor) V(flavora) V(free_curse) V(freq) V(funds) V(gossip_mystery) V(hh) V(hour) \
    V(image_index) V(imm) V(info_progress) V(intro) V(item_burntnotes) V(item_curiouspackage) \
    V(item_onyxmedallion) V(language) V(length) V(loc_01) V(loc_02) V(loc_03) V(loc_04) V(loc_05) \
    V(loc_06) V(loc_07) V(loc_08) V(loc_09) V(loc_10) V(loc_11) V(location) V(map_threat) \
    V(map_travel) V(mapnotes) V(maxcard_special) V(maxpart) V(member_image) V(message_draw) \
    V(mouse_x) V(mouse_y) V(move) V(music_mystery) V(my_location) V(my_timeline) \
    V(mystery07_myring1) V(mystery07_myring2) V(mystery_array) V(mystery_diary1) V(mystery_diary2) \
    V(mystery_end_choice) V(mystery_location) V(mystery_map) V(mystery_name) V(mystery_numer) \
    V(mystery_timer) V(mystery_tip) V(mystery_trigger) V(page) V(part) V(paxdemo) V(popup_intro) \
    V(q07locker) V(q18family) V(q18family_member) V(q18location) V(q18missing) V(q18pamphletcopy) \
    V(q18pamphletgot) V(q18ritual) V(q18ritual_drugipart) V(q18ritual_success) V(q18starting) \
    V(q18trigger) V(quest_flavor) V(quest_image) V(quest_name) V(quest_progress) \
    V(quest_progress_image) V(quest_progress_max) V(quest_short_name) V(quest_solution_card) \
    V(quest_solution_place) V(quest_story) V(s_back) V(s_book) V(school_b) V(sep) V(sidequest) \
    V(sinus) V(special_location) V(sprite_index) V(t1) V(t2) V(target_endless) V(target_location) \
    V(target_platform) V(thing_pressed) V(time_day) V(time_hour) V(timeline) \
    V(trn_mystery01_gossip) V(trn_mystery01_name) V(trn_mystery07) V(trn_mystery07_intro) \
    V(trn_mystery07_name) V(trn_mystery10) V(trn_mystery10_name) V(trn_mystery11_intro) \
    V(trn_mystery11_name) V(trn_mystery14_event) V(trn_mystery14_intro) V(trn_mystery14_location) \
    V(trn_mystery14_name) V(trn_mystery14_sidequest) V(trn_mystery16_intro) V(trn_mystery16_name) \
    V(trn_mystery17_gossip) V(trn_mystery17_intro) V(trn_mystery17_name) V(trn_mystery18) \
    V(trn_mystery18_intro) V(trn_mystery18_name) V(trn_mystery20_location) \
    V(trn_mysteryendless_intro) V(trn_mysteryendless_name) V(trn_mysterygeneric) \
    V(trnsl_friendsdiary) V(trnsl_mystery22) V(trnsl_mystery22_book) V(trnsl_mystery22_location) \
    V(trnsl_onyxmedallion) V(trnsl_vigilpamphlet) V(user_id) V(visible) V(volume_ini) V(warstwa) \
    V(x) V(xbox_login) V(xx) V(xxx) V(y) V(ygothaeg_gaze) V(yy) F(audio_play_sound) \
    F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_sound) F(draw_text) F(ds_list_add) \
    F(ds_list_create) F(ds_list_destroy) F(ds_list_find_value) F(ds_list_shuffle) F(merge_color) \
    F(mouse_check_button_pressed) F(string_copy) F(string_hash_to_newline) F(string_length) \
    F(xboxlive_get_user) F(xboxlive_get_user_count) F(xboxlive_set_rich_presence) \
    E(o_card_map_Alarm_0) E(o_card_map_Create_0) E(o_card_map_Draw_0) E(o_card_map_Step_0) \
    E(o_card_map_endless_Alarm_0) E(o_card_map_endless_Create_0) E(o_card_map_endless_Draw_0) \
    E(o_card_map_endless_Step_0) E(o_card_map_tutorial_Alarm_0) E(o_card_map_tutorial_Create_0) \
    E(o_card_map_tutorial_Draw_0) E(o_quest_007_end_Create_0) E(o_quest_007_end_Draw_0) \
    E(o_quest_007_end_Mouse_53) E(o_quest_007_end_Step_0) E(o_quest_007_school_Create_0) \
    E(o_quest_010_festival_Create_0) E(o_quest_011_painting_Create_0) E(o_quest_014_nails_Create_0) \
    E(o_quest_016_pax_Create_0) E(o_quest_017_pax02_Create_0) E(o_quest_018_pax03_Create_0) \
    E(o_quest_021_velda_Create_0) E(o_quest_022_teacher_Create_0) E(o_quest_end_Alarm_0) \
    E(o_quest_end_Draw_0) E(o_quest_end_Step_0) E(o_quest_parent_Alarm_0) E(o_quest_parent_Draw_0) \
    E(o_quest_parent_KeyRelease_32) E(o_quest_parent_Step_0) E(o_quest_xxx_endless_Create_0)
// clang-format on
