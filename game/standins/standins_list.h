// Names of the stand-ins for game subsystems not built yet (house decoration,
// panned pictures, the doom counter, the buttons' hover look, the achievements' recount, the
// custom mysteries' scan, the title menu's tab pages and demo menu, the run builder, the seed word's
// dials and meaning, the run screen's Create, the new cards a fight hands out, the enemy table).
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
    V(endscreen) V(death_timer) E(o_newgod_Create_0) \
    V(god) V(chosen_god) V(god_name) V(oldgod_extra) V(continue_data) V(backstory) \
    V(paxdemo) V(volume_ini) V(visible) \
    F(audio_stop_sound) F(audio_sound_gain) \
    S(paxdemo_characterselect) S(pc88_image_draw) \
    S(summon_end) S(playthrough_load) \
    V(db) S(newcard_injury) S(newcard_random) S(newcard_status) S(newcard_item) S(newcard_spell) \
    E(dtb_Create_0)
// clang-format on
