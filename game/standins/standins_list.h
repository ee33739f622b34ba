// Names of the stand-ins for game subsystems not built yet (house decoration, panned pictures,
// the doom counter, the buttons' hover look, the achievements' recount, the custom mysteries'
// scan, the title menu's extras and editor tabs and demo menu, the custom enemy preview's set-up,
// the run builder, the seed word's dials and meaning, the run screen's Create, the new cards a
// fight hands out, the enemy table, the event screen's set-up and option buttons, the end-of-run
// recording).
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
    S(option_tab_achievements) S(option_tab_eventedit) S(paxdemo_omenufront) \
    S(roguelite_main) S(suitcase_codedraw) S(suitcase_seedword) \
    V(endscreen) V(death_timer) E(o_newgod_Create_0) \
    V(god) V(chosen_god) V(god_name) V(oldgod_extra) V(continue_data) V(backstory) \
    V(paxdemo) V(volume_ini) V(visible) \
    F(audio_stop_sound) F(audio_sound_gain) \
    S(paxdemo_characterselect) S(pc88_image_draw) \
    S(summon_end) S(playthrough_load) \
    V(db) S(newcard_injury) S(newcard_random) S(newcard_status) S(newcard_item) S(newcard_spell) \
    E(dtb_Create_0) \
    S(event_status_ini) S(event_threat_ini) S(event_init) S(event_button) \
    V(threat_skill_mod) V(threat_penalty_mod) V(event_name) V(event_location) V(event_image) V(numer) \
    V(card_pack) V(event_choices) V(event) \
    S(customenemy_init) V(working_directory) V(mod_folder) V(active) V(custom) V(my_background) \
    S(endgame_check)
// clang-format on
