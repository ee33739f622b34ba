// Names of the stand-ins for game subsystems not built yet (house decoration, panned pictures, the
// doom counter, the buttons' hover look, the achievements' recount, the custom mysteries' scan, the
// title menu's tab pages and demo menu, the run builder, the seed word's dials and meaning, the run
// screen's Create, the enemy table, what the card rows call of items, spells and statuses, the
// spell and status cards' Create).
#pragma once

// clang-format off
#define ZV_LIST_standins(V, F, S, R, C, E, N) \
    V(house) V(house_statue) V(doom) V(status_ontherun) V(heiress) \
    V(x) V(y) \
    V(tab) V(thing_pressed) \
    V(student_look) V(message) V(seedcode) V(seedword) V(word) \
    F(ds_list_create) \
    S(achievement_init) S(mod_lookformystery) \
    S(option_tab_achievements) S(option_tab_mods) S(option_tab_eventedit) S(paxdemo_omenufront) \
    S(roguelite_main) S(suitcase_codedraw) S(suitcase_seedword) \
    V(endscreen) V(death_timer) E(o_newgod_Create_0) \
    V(items) F(collision_point) \
    S(geminit_house) S(doom_add) S(database_enemies) \
    S(scripted_item_ext) S(script_storage_add) S(smallcard_spellshow) S(status_changes) \
    S(status_changes_upgrade) S(status_changes_allies) S(status_removechibi) V(ally) \
    S(item_script_eq) S(item_script_acc) S(item_script_sml) S(script_storage_fromequip) V(item_eq_name) \
    V(item_acc_name) V(item_sml_name) S(generic_talk) S(generic_talk_combat) \
    V(sanity) S(script_item_equip) S(script_item_use) S(cast_spell) \
    S(scriptstorage_basic) S(draw_card) V(maxitems) V(storage) V(spell_name) V(item_taken) V(item_taken_acc) V(item_taken_sml) \
    V(god) V(chosen_god) V(god_name) V(oldgod_extra) V(continue_data) V(backstory) \
    V(paxdemo) V(volume_ini) V(visible) \
    F(audio_stop_sound) F(audio_sound_gain) \
    S(paxdemo_characterselect) \
    S(summon_end) S(playthrough_load) V(db) \
    V(spell_deck) F(ds_list_add) F(ds_list_shuffle) V(item_name) \
    E(o_spell_Create_0) E(o_status_card_Create_0)
// clang-format on
