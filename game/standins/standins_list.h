// Names of the stand-ins for game subsystems not built yet (house decoration, panned pictures, the
// doom counter, the buttons' hover look, the achievements' recount, the custom mysteries' scan,
// the title menu's tab pages and demo menu, the run builder, the seed word's dials and meaning; the
// end of a run's bookkeeping and summary, the developer console, card grants, the level-up card's
// offers, the sheet's portrait, item cards by name, the mystery map card and its clock, the town
// statuses, the mystery board's backdrop, saving the run, a planner card's toggle, the decks'
// extra cards, lead-in lines and doom endings; the new cards a fight hands out, the enemy table, the
// Create of the enemy that the location decks deal).
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
    V(house) V(house_statue) V(pc88_sprite) V(pc88_image) V(doom) V(status_ontherun) V(heiress) \
    V(x) V(y) \
    V(tab) V(thing_pressed) \
    V(student_look) V(message) V(seedcode) V(seedword) V(word) \
    F(ds_list_create) \
    S(geminit_house) S(pc88_image_init) S(doom_add) S(script_button) \
    S(achievement_init) S(mod_lookformystery) \
    S(option_tab_achievements) S(option_tab_mods) S(option_tab_eventedit) S(paxdemo_omenufront) \
    S(roguelite_main) S(suitcase_codedraw) S(suitcase_seedword) \
    F(audio_stop_all) \
    S(endgame_check) S(endscreen_draw) S(newgod_debug) \
    S(script_upgrade_init) V(upgrade) V(available_upgrades) V(trnsl_upgrade) F(ds_list_find_value) \
    F(is_undefined) F(string) \
    S(script_draw_character) S(itemsmall_show) \
    E(o_card_map_Create_0) E(o_card_map_Draw_0) S(script_map_timelocation) V(quest_progress) \
    V(quest_progress_max) V(event_teraz) V(event_max) V(my_location) V(location) V(target_location) \
    V(mystery_array) V(loc_01) V(loc_02) V(loc_03) V(loc_04) V(loc_05) V(loc_06) V(loc_07) V(loc_08) \
    V(loc_09) V(loc_10) V(loc_11) V(hour) V(time_hour) V(hh) V(page) V(additional_quest_goal) \
    V(additonal_quest_location) V(additonal_quest_progress) V(additional_quest_progress) V(endscreen) \
    V(day) V(jednostka) V(show_hour) V(locname) V(target_locname) V(LOC_hal) V(special_location) \
    S(script_q02_travel) S(script_q05_travel) S(script_q19_travel) V(chance) V(mystery_trigger) \
    V(investigation) V(quest_solution_card) V(iit) V(mystery_map) E(o_card_map_Step_0) V(t1) V(t2) \
    V(intro) V(move) V(mapnotes) V(sinus) V(info_progress) V(s_back) V(s_book) V(quest_solution_place) \
    V(additional_quest_name) V(additional_quest_flavor) \
    S(new_townstatus) S(mysteryboard_backs) S(playthrough_save) V(death_screen) \
    S(script_mapactions) V(aa) V(bb) V(townaction) V(backstory) \
    S(deck_additional_cards) S(script_drawcardencounter) S(drawcard_doomending) V(additional_card) \
    V(death_timer) \
    V(god) V(chosen_god) V(god_name) V(oldgod_extra) V(continue_data) \
    V(paxdemo) V(volume_ini) V(visible) \
    F(audio_stop_sound) F(audio_sound_gain) \
    S(paxdemo_characterselect) S(pc88_image_draw) \
    S(summon_end) S(playthrough_load) \
    V(db) S(newcard_injury) S(newcard_random) S(newcard_status) S(newcard_item) S(newcard_spell) \
    E(dtb_Create_0) \
    E(nenm_080_ichirosan_Create_0) V(e80) V(e80_setup) V(e80_telegraph) V(e80_subtitle) V(subtitle) \
    V(my_number) V(my_card) V(my_card_setup) V(my_card_telegraph) V(story_combat)
// clang-format on
