// Names of the town map and travel: the map page, the travel panel, moves and mystery progress,
// the location actions, the town hub and its town page.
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
    V(additional) V(townaction) V(townstatus_dog) V(outerentity_angry) V(doom) V(newvalign) V(death) \
    V(transl_shops) V(trnsl_police) V(trnsl_add_city) V(trnsl_add_library) V(trnsl_add_nurse) \
    V(trnsl_add_history) V(LOC_hal) V(LOC_add) \
    V(intro_visible) V(intro) V(quest_progress_max) V(s_back) V(s_book) V(sinus) V(move) V(mapnotes) \
    V(page) V(info_progress) V(t1) V(t2) V(quest_solution_place) V(additional_quest_name) \
    V(additional_quest_flavor) V(threat_level) V(threat_text_down) V(map_threat) V(mechanics_threat) \
    V(policeCar) V(mystery_map) V(sidequest_completed) V(music_mystery) V(volume_ini) V(mystery_tip) \
    V(quest_progress_image) V(quest_flavora) V(quest_flavorb) V(quest_solution_card) V(LOC_chl) V(LOC_ui) \
    F(audio_sound_gain) F(audio_play_sound) S(mapdraw) S(mapdraw_screenmapa) \
    V(pre_save) V(xxx) V(logo_index) V(backstory_reminder) V(weather) V(step) V(seedcode) V(check_timer) \
    V(check_visible) V(city_built) V(parallax) V(transl_pax) V(townstatus) V(townstatus_count) V(mouse_y) \
    V(unread_status) V(trailer) V(general_tutorial) V(LOC_home) V(trnsl_statusstir) V(townmenu) \
    V(mystery_solved) V(townstatus_roadsclosed) V(difficulty) V(debug) V(achiev) V(endscreen) V(tab) \
    V(xx) V(home_check_save) V(LOC_ni) V(backstory) V(backstory_saved) V(mechanics_reminder) \
    V(char_portrait) V(townstatus_arcane) V(townstatus_fumes) V(townstatus_riots) V(town_burned) V(paxdemo) \
    F(io_clear) F(audio_sound_pitch) F(draw_text) S(towndraw) \
    E(mac_town_Create_0) E(mac_town_Alarm_0) E(mac_town_Step_0) E(mac_town_Mouse_53) E(mac_town_Draw_0) \
    S(shouse_window) S(cityhistory_draw) V(curtain) V(trnsl_home) V(base_xx) V(base_yy) V(day) \
    F(string) F(string_hash_to_newline) \
    S(mapdraw_travel) S(mapdraw_movetravel) S(mapdraw_mysteryprogress) S(mapdraw_additionalaction) \
    S(mapdraw_sort) \
    E(mac_town_KeyPress_37) E(mac_town_KeyPress_38) E(mac_town_KeyPress_39) E(mac_town_KeyPress_40) \
    E(mac_town_KeyPress_85) E(mac_town_KeyPress_73) E(mac_town_KeyPress_79) S(newcard_spell_fromname) \
    S(newcard_status) S(newcard_item) S(instance_create) V(a) V(x) V(spell_name) V(trnsl_cauterize) \
    V(trnsl_unearthlysuture) V(trnsl_upgrade) V(trnsl_vigilpamphlet) V(trn_mystery18) V(q18ritual_drugipart) \
    V(q18pamphletcopy) V(q18trigger) V(q18ritual) V(q18ritual_success) V(q18missing) V(q18pamphletgot) \
    V(mystery_trigger) V(lighthouse_mystery) V(mystery_timer) V(my_timeline) V(q07locker) V(mystery_rested) \
    V(mystery_end_choice) V(sidequest) V(mystery_numer) V(doom) V(timeline) V(stat_doomcheck) V(debug)
// clang-format on
