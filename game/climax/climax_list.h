// Names of the mysteries' climax cards and solved screens.
#pragma once

// clang-format off
#define ZV_LIST_climax(V, F, S, R, C, E, N) \
    V(achiev) V(additional_flavor) V(amp_mix) V(chosen_mystery) V(death_screen) V(debug) V(endscreen) \
    V(flavor) V(flavormax) V(freq) V(map_threat) V(music_mystery) V(mystery_end_choice) V(paxdemo) \
    V(quest_back) V(quest_button) V(quest_flavor) V(quest_image) V(quest_name) V(sidequest_completed) \
    V(sinus) V(special_location) V(spell_name) V(tebrakol) V(teraz) V(thing_pressed) V(trn_mystery13_end) \
    V(trn_mystery14_ending) V(trnsl_vigilpamphlet) V(volume_ini) F(audio_sound_gain) F(audio_sound_pitch) \
    F(audio_stop_all) F(io_clear) E(q004_coma_END_Alarm_2) E(q013_cave_Create_0) E(q013_cave_Draw_0) \
    E(q013_cave_Mouse_53) E(q013_cave_Step_0) E(q014_mortuary_Create_0) E(q014_mortuary_Draw_0) \
    E(q014_mortuary_Mouse_53) E(q014_mortuary_Step_0) E(q016_pax_END_Destroy_0) \
    E(q021_velda_END_Destroy_0) \
    V(status_insmasulook) V(allies) V(ally_kana) V(target) V(minilist) V(LOC_cha) V(LOC_ui) V(townstatus) \
    V(townstatus_count) V(town_burned) V(char_portrait) V(trn_mystery01_end_normal) V(ally01) V(ally02) \
    V(ally03) V(ally04) V(ally05) V(ally06) V(ally07) V(ally08) V(ally09) V(ally10) V(ally11) V(ally19) \
    V(ally25) V(ally26) V(ally27) V(spell_name) V(quest_back) V(quest_flavor) V(quest_button) V(hh) \
    V(death) V(card_pack) V(special) V(newvalign) V(sep) V(music_mystery) F(ds_list_create) F(ds_list_add) \
    F(ds_list_size) F(ds_list_find_value) F(ds_list_destroy) F(string_hash_to_newline) \
    E(q001_janitor_end_normal_Create_0) E(q001_janitor_end_normal_Draw_0) \
    E(q001_janitor_endhalloween_Create_0) E(q001_janitor_endhalloween_Draw_0) \
    V(trn_mystery02_ending) V(trn_mystery03_ending) V(trn_mystery04_ending) V(trn_mystery05_ending) \
    V(trn_mystery06_end_normal) V(trn_mystery07) V(trn_mystery09) V(trn_mystery12_end) V(trn_mystery15_ending) \
    V(trn_mystery18_end) V(trn_mystery19) V(trn_mystery20_end_normal) V(trnsl_mystery22) V(trnsl_canofacid) \
    V(trnsl_dustofseeing) V(trnsl_smellymeat) V(item_canofacid) V(item_dustofseeing) V(item_flashlight) V(item_torch) \
    V(item_smellymeat) V(my_timeline) V(location) V(klik) V(sidequest) V(music_combat) V(mystery_trigger) \
    V(max_flavor) V(alfa) V(warstwa) V(school_a) V(kana_eyes) V(funds) V(card) V(event_name) V(event_flavor) \
    V(event_choices) V(flavor_success) V(temp_dark) V(canpress) V(button_pressed) V(event) V(evt_resolve) V(xx) \
    V(yy) F(audio_play_sound) F(draw_text) F(string) \
    E(q002_forest_end_normal_Create_0) E(q002_forest_end_normal_Step_0) E(q002_forest_end_normal_Draw_0) \
    E(q003_abnormal_end_normal_Create_0) E(q003_abnormal_end_normal_Step_0) E(q003_abnormal_end_normal_Draw_0) \
    E(q005_household_end_normal_Create_0) E(q005_household_end_normal_Step_0) E(q005_household_end_normal_Draw_0) \
    E(q003_abnormal_vent_Create_0) E(q003_abnormal_vent_Step_0) E(q003_abnormal_vent_Draw_0) \
    E(q004_coma_end_normal_Create_0) E(q004_coma_end_normal_Draw_0) \
    E(q005_household_end_cave_Create_0) E(q005_household_end_cave_Draw_0) \
    E(q005_household_endnormal_Create_0) E(q005_household_endnormal_Draw_0) \
    E(q006_mid_end_Create_0) E(q006_mid_end_Step_0) E(q006_mid_end_Draw_0) \
    E(q006_endinga_Create_0) E(q006_endinga_Draw_0) \
    E(q007_slitending_Create_0) E(q007_slitending_Draw_0) E(q007_slitending_Mouse_53) \
    E(q007_goodending_Create_0) E(q007_goodending_Step_0) E(q007_goodending_Draw_0) E(q007_goodending_Mouse_53) \
    E(q009_crimson_endnormal_Create_0) E(q009_crimson_endnormal_Draw_0) \
    E(q009_toilet_Create_0) E(q009_toilet_Step_0) E(q009_toilet_Mouse_53) E(q009_toilet_Draw_0) \
    E(q012_eels_endnormal_Create_0) E(q012_eels_endnormal_Step_0) E(q012_eels_endnormal_Draw_0) \
    E(q015_ramen_endnormal_Create_0) E(q015_ramen_endnormal_Step_0) E(q015_ramen_endnormal_Draw_0) \
    E(q018_ending_Create_0) E(q018_ending_Draw_0) \
    E(q019_botany_preboss_Create_0) E(q019_botany_preboss_Draw_0) \
    E(q020_bulletin_endnormal_Create_0) E(q020_bulletin_endnormal_Step_0) E(q020_bulletin_endnormal_Draw_0) \
    E(q022_teacher_end_normal_Create_0) E(q022_teacher_end_normal_Draw_0) \
    E(q001_janitor_endnormal_Create_0) E(q001_janitor_endnormal_Step_0) E(q001_janitor_endnormal_Draw_0)
// clang-format on
