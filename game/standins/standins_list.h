// Names of the stand-ins for game subsystems not built yet (the mysteries' own screens and climax
// cards; panned pictures, the buttons' hover
// look, the achievements' recount with the mystery endings' table,
// an ally card by object, the custom mysteries' rows, the custom mysteries' scan,
// the title menu's extras and editor tabs and demo menu, the custom enemy preview's set-up; the
// end of a run's bookkeeping and summary, the developer console, saving the run, a planner
// card's toggle; what the card rows call of allies, the treatment
// cards' Create, three item cards' own Create; the next ally, the trade-show demo's old god; the
// cassette listened to during events; a combat action's tooltip; a dog
// ally's panel).
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
        V(x) V(y) \
    V(tab) V(thing_pressed) \
    F(ds_list_create) F(ds_list_destroy) F(variable_global_exists) F(variable_instance_exists) \
    S(achievement_init) S(mod_lookformystery) V(custom_mysteries) V(mystery_Fanlist) V(ile_mysteries) \
    V(mystery_ending) V(mystery_endname) V(LOC_mys) V(trn_mystery02_endings) V(trn_mystery03_endings) \
    V(trn_mystery04_endings) V(trn_mystery05_endings) V(trn_mystery06_endings) V(trn_mystery07_endings) \
    V(trn_mystery08_endings) V(trn_mystery09_endings) V(trn_mystery10_endings) V(trn_mystery11_endings) \
    V(trn_mystery12_endings) V(trn_mystery13_endings) V(trn_mystery14_endings) V(trn_mystery15_endings) \
    V(trn_mystery16_endings) V(trn_mystery18_endings) V(trn_mystery19_endings) V(trn_mystery20_endings) \
    V(trn_mystery21) V(trnsl_mystery22) \
    S(newcard_ally_ext) S(mod_mysteryhome) S(mod_mysteryboard) V(popup_newcard) \
    S(option_tab_achievements) S(option_tab_eventedit) S(paxdemo_omenufront) \
    \
    V(items) F(collision_point) \
    S(newcard_ally_dog) V(ally05) V(ally09) V(ally12) \
    F(ds_list_add) F(ds_list_shuffle) F(ds_list_find_value) F(ds_list_destroy) \
    S(status_changes_allies) \
    V(item_eq_name) \
    V(item_acc_name) V(item_sml_name) S(generic_talk) S(generic_talk_combat) \
    V(sanity)  \
    V(maxitems) V(storage) V(spell_name) V(item_taken) V(item_taken_acc) V(item_taken_sml) \
    V(paxdemo) V(visible) \
    F(audio_stop_sound) \
    S(paxdemo_characterselect) \
    E(itm_117_necronomicon_Create_0) E(itm_144_cookbook_Create_0) \
    E(itm_161_mimislittleproject_Create_0) V(trnsl_december) V(trnsl_necronomicon) V(trnsl_cookbook) \
    S(paxdemo_godselect) S(script_newally) S(script_menugod) V(random_allies) V(ally_queue) S(playthrough_load) \
    F(ds_list_add) F(ds_list_shuffle) V(item_name) \
    E(o_treatment_Create_0) \
    F(audio_stop_all) \
    S(endgame_check) S(endscreen_draw) S(newgod_debug) \
    F(ds_list_find_value) F(is_undefined) F(string) \
    V(quest_progress) \
    V(quest_progress_max) V(event_teraz) V(event_max) V(my_location) V(location) V(target_location) \
    V(mystery_array) V(loc_01) V(loc_02) V(loc_03) V(loc_04) V(loc_05) V(loc_06) V(loc_07) V(loc_08) \
    V(loc_09) V(loc_10) V(loc_11) V(hour) V(time_hour) V(hh) V(page) V(additional_quest_goal) \
    V(additonal_quest_location) V(additonal_quest_progress) V(additional_quest_progress) V(endscreen) \
    V(day) V(time_day) V(jednostka) V(show_hour) V(locname) V(target_locname) V(LOC_hal) V(special_location) \
    V(chance) V(mystery_trigger) \
    V(investigation) V(quest_solution_card) V(iit) V(mystery_map) V(t1) V(t2) \
    V(intro) V(move) V(mapnotes) V(sinus) V(info_progress) V(s_back) V(s_book) V(quest_solution_place) \
    V(additional_quest_name) V(additional_quest_flavor) \
    S(playthrough_save) V(death_screen) \
    V(aa) V(bb) V(townaction) V(backstory) \
    V(additional_card) \
    V(death_timer) \
    V(chosen_god) V(continue_data) \
    S(cassette_test) \
    S(customenemy_init) V(working_directory) V(mod_folder) V(active) V(custom) V(my_background) \
    S(newcombat_movedesc)  \
    V(LOC_cbt) V(combat_new) V(combat_specialmoves) V(shown) V(shown_double) V(shown_jp) \
    E(q007_map_Create_0) E(q007_map_Draw_0) E(q008_map_Create_0) E(q008_map_Draw_0) \
    E(q010_map_Create_0) E(q010_map_Draw_0) E(q011_map_Create_0) E(q011_map_Draw_0) \
    E(o_pax_map_Create_0) E(o_pax_map_Draw_0) E(q017_pax02_map_Create_0) E(q017_pax02_map_Draw_0) \
    E(q018_map_Create_0) E(q018_map_Draw_0) E(o_velda_map_Create_0) E(o_velda_map_Draw_0) \
    E(q001_janitor_end_normal_Create_0) E(q001_janitor_end_normal_Draw_0) \
    E(q001_janitor_endhalloween_Create_0) E(q001_janitor_endhalloween_Draw_0) \
    E(q002_forest_end_normal_Create_0) E(q002_forest_end_normal_Draw_0) \
    E(q003_abnormal_end_normal_Create_0) E(q003_abnormal_end_normal_Draw_0) \
    E(q004_coma_end_normal_Create_0) E(q004_coma_end_normal_Draw_0) \
    E(q005_household_end_normal_Create_0) E(q005_household_end_normal_Draw_0) \
    E(q006_mid_end_Create_0) E(q006_mid_end_Draw_0) \
    E(q009_crimson_endnormal_Create_0) E(q009_crimson_endnormal_Draw_0) \
    E(q012_neighborapartment_Create_0) E(q012_neighborapartment_Draw_0) \
    E(q015_ramen_endnormal_Create_0) E(q015_ramen_endnormal_Draw_0) \
    E(q019_botany_preboss_Create_0) E(q019_botany_preboss_Draw_0) \
    E(q020_bulletin_preboss_Create_0) E(q020_bulletin_preboss_Draw_0) \
    E(q022_teacher_end_normal_Create_0) E(q022_teacher_end_normal_Draw_0) \
    V(enemy_health) V(quest_name) V(sep) V(mystery_end_choice)
// clang-format on
