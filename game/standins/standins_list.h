// Names that the stand-ins for subsystems not yet built read and wrote. No stand-in stands now:
// every subsystem is built, and the game's tests still reach these names through this list.
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
        V(x) V(y) \
    V(tab) V(thing_pressed) \
    F(ds_list_create) F(ds_list_destroy) F(variable_global_exists) F(variable_instance_exists) \
    V(popup_newcard) \
    \
    V(items) F(collision_point) \
    F(ds_list_add) F(ds_list_shuffle) F(ds_list_find_value) F(ds_list_destroy) \
    V(item_eq_name) V(item_acc_name) V(item_sml_name) V(sanity) \
    V(maxitems) V(storage) V(spell_name) V(item_taken) V(item_taken_acc) V(item_taken_sml) \
    V(paxdemo) V(visible) \
    F(audio_stop_sound) \
    F(ds_list_add) F(ds_list_shuffle) V(item_name) \
    F(audio_stop_all) \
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
    V(aa) V(bb) V(townaction) V(backstory) \
    V(additional_card) \
    V(death_timer) \
    V(chosen_god) V(continue_data) \
    V(LOC_cbt) V(combat_new) V(combat_specialmoves) V(shown) V(shown_double) V(shown_jp) \
    V(enemy_health) V(quest_name) V(sep) V(mystery_end_choice)
// clang-format on
