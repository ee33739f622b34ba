// Names of the town map and travel: the map page, the travel panel, moves and mystery progress.
#pragma once

// clang-format off
#define ZV_LIST_townmap(V, F, S, R, C, E, N) \
    V(shown_text) V(my_location) V(target_location) V(trnsl_add_map) V(special_location) \
    V(threat_text_up) V(language) V(locname) V(thing_pressed) V(hh) V(sep) V(mystery_trigger) \
    V(warstwa) V(endless_mode) V(cusMys_active) V(additional_quest_type) V(additonal_quest_location) \
    V(additonal_quest_progress) V(additional_quest_goal) V(additional_quest_progress) V(sidequest) \
    V(ygothaeg_gaze) V(map_travel) V(quest_progress) V(location) V(oldgod_mytext) V(custom_mystery) \
    V(cusMys_id) V(ii) V(investigation) V(triggered_event) V(loc_01) V(endless_progress) V(tt) \
    V(sprite_index) V(hour) V(loc_02) V(loc_03) V(loc_04) V(loc_05) V(loc_06) V(loc_07) V(loc_08) \
    V(loc_09) V(loc_10) V(loc_11) V(event_teraz) \
    F(string) F(string_hash_to_newline) \
    S(mapdraw_travel) S(mapdraw_movetravel) S(mapdraw_mysteryprogress)
// clang-format on
