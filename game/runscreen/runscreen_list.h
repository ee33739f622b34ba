// Names of the run screen `o_newgod`: its creation, alarms and mouse presses, its step, its frame
// with the tab bar and the give-up hold, the stat-limit pass and the level-up card.
#pragma once

// clang-format off
#define ZV_LIST_runscreen(V, F, S, R, C, E, N) \
    V(tempstat) V(death_timer) V(char_x) V(sinus) V(notice_health) V(notice_levelup) V(upgraded) \
    V(priest_stat_bonus) V(priest_check_faith) V(faith_health) V(char_outfit) V(clicked_exit) \
    V(pallete_max) V(timer) V(trigger_timer) V(endscreen_lock_timer) V(endscreen_lock) V(endscreen) \
    V(temp_newevents) V(temp_newenemies) V(temp_newachievements) V(my_minute) V(my_second) V(debug_spell) V(debug_status) \
    V(debug_perk) V(debug_item) V(debug_command) V(key_input) V(tab) V(stamina_shake) V(reason_shake) \
    V(curtain_image) V(strach) V(thing_pressed) V(shown) V(warstwa) V(shut) V(full) \
    V(status_rot) V(item_eq_name) V(item_hidden) V(hidden) V(item_eq_result) V(item_eq_enemy_roll) \
    V(item_eq_run_roll) V(item_eq_attack) V(trnsl_holiday_rot) V(target_platform) V(debug) \
    V(death_screen) V(body) V(body_max) V(sanity) V(sanity_max) V(difficulty) V(strength) \
    V(dexterity) V(perception) V(knowledge) V(charisma) V(paxdemo) V(device) V(display_ui_plus) \
    V(general_tutorial) V(LOC_ui) V(LOC_ichi) V(heiress) V(achiev) V(experience) \
    V(status_ominousletter) V(status_ontherun) V(neighbor_init) V(can_load) \
    V(ccc) V(temp_item) V(temp_spell) V(temp_reasonloss) V(temp_sanity) V(temp_stamina) \
    V(backstory) V(stat_doomcheck) V(active_curses) V(upgrade_eldritchpossession) V(upgrade_zeal) \
    V(upgrade_bloodmania) V(upgrade_doomeffigy) V(upgrade_reportersbag) V(upgrade_predestined) \
    V(upgrade_unrelenting) V(upgrade_arcanegrasp) V(status_traumatized) V(status_braindamage) \
    V(status_exposedribs) V(status_abdominalcut) V(status_mimisobsession) \
    V(status_strengthinnumbers) V(status_alwaysthere) V(status_catscuriosity) \
    V(treatment_bloodloss) V(ally_campdog) V(ally_aikosfriend) V(item_acc_name) V(item_sml_name) \
    V(item_painmedication) V(item_experimentaldrug) V(item_sml_maxreason) V(item_acc_maxstamina) \
    V(item_sml_maxstamina) V(reason_multiplier) V(stamina_multiplier) V(sanity_mod) V(body_mod) \
    V(maxstamina_mod) V(duvo_effect) V(trnsl_backpack) V(trnsl_gruesometotem) V(trnsl_ritualrobe) \
    V(doom) V(funds) V(maxspells) V(maxitems) V(id) V(x) V(y) V(application_surface) V(delta_time) \
    F(audio_group_load) F(audio_stop_all) F(room_goto) F(window_set_fullscreen) F(window_set_size) \
    F(surface_resize) F(gamepad_button_check_pressed) F(string_hash_to_newline) F(draw_text) \
    F(keyboard_check_released) F(window_has_focus) F(floor) \
    V(upgrade) V(my_value) V(img_dark) V(chosen_name) V(chosen_text) V(chosen_stat) V(a) V(spell_name) \
    V(available_upgrades) V(level) V(luck) V(ui_strength) V(ui_dexterity) V(ui_perception) \
    V(ui_knowledge) V(ui_charisma) V(ui_luck) V(ui_stamina) V(ui_reason) V(trnsl_upgrade) V(LOC_hal) \
    V(newvalign) V(language) V(sep) V(sprite_index) \
    V(dec_misc) V(ritual_active) V(transl_ritual) V(transl_noweapon) V(transl_noitem) \
    V(trnsl_heavydutyflashlight) V(start_bonus) V(LOC_san) V(ouioui) V(items) V(number_of_spells) \
    V(trnsl_add_other) S(newgod_drawbasicoptions) \
    V(challenge) V(cigarettes) V(item_baseballbat) V(item_woodenbat) V(tebrakol) V(achiev_purify) \
    V(spell_expelevil) V(spell_regeneration) V(spell_thirdeye) V(status_glasseye) V(upgrade_onyourown) \
    V(allies) V(char_portrait) V(gary_faith) V(chosen_god) V(zhectast_gaze) V(LOC_small) V(oldgod_extra) \
    V(trnsl_cigarettes) V(trnsl_foreigncigarettes) V(trnsl_carpenterhammer) V(trnsl_torch) \
    V(trnsl_flashlight) V(transl_stats) V(town_burned) V(townstatus_count) V(townstatus) \
    V(downtown_fanlist_enemy) V(god_image) V(skill_nazwa) V(nazwa) V(skill_text) V(image) V(texta) \
    V(textb) V(back_name) V(seedword) V(e00_text) V(achievement_track) V(LOC_ni) F(round) \
    V(new_value) V(display_math_event) V(screen_full) V(screen_scale) V(fullscreen_display) \
    V(fullscreen_stretch) V(bit_ini) V(my_palette) V(LOC_pal) V(volume_ini) V(sfxvolume_ini) \
    F(ds_list_shuffle) F(ds_list_find_index) F(ds_list_delete) F(string) \
    E(o_newgod_Create_0) E(o_newgod_Alarm_0) E(o_newgod_Alarm_1) E(o_newgod_Alarm_3) E(o_newgod_Alarm_6) \
    E(o_newgod_Alarm_9) E(o_newgod_Alarm_10) E(o_newgod_Mouse_5) E(o_newgod_Mouse_53) \
    E(o_newgod_Step_0) E(o_newgod_Draw_0) \
    E(o_cardupgrade_Create_0) E(o_cardupgrade_Step_0) E(o_cardupgrade_Draw_0)
// clang-format on
