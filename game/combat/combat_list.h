// Names of combat: the encounter's state and set-up, the queue, the actions, the enemy's blow and
// the end of a turn, with the run's globals and the text records they read.
#pragma once

// clang-format off
#define ZV_LIST_combat(V, F, S, R, C, E, N) \
    V(LOC_cbt) V(LOC_cha) V(LOC_ichi) V(LOC_san) V(achiev) V(action_defensive) V(action_offensive) \
    V(action_spiritual) V(action_support) V(active) V(active_curses) V(allies) V(ally01) V(ally02) V(ally03) \
    V(ally04) V(ally05) V(ally06) V(ally07) V(ally08) V(ally09) V(ally10) V(ally11) V(ally12) V(ally19) \
    V(ally20) V(ally21) V(ally22) V(ally24) V(ally26) V(ally27) V(ally28) V(ally29) V(ally_attackdog) \
    V(ally_dog) V(ally_hiker) V(ally_junko) V(ally_kana) V(ally_maria) V(ally_masako) V(ally_voruro) \
    V(ally_vudor) V(ammo) V(attack_timer) V(attack_type) V(attacked_this_turn) V(backstory) V(bbb) V(body) \
    V(boost_chance) V(braced) V(broken) V(bxa) V(bxb) V(bya) V(byb) V(can_run) V(card_number) V(chance) \
    V(char_portrait) V(character_dead) V(character_gender) V(character_name) V(charisma) V(check) \
    V(check_enemy) V(chosen_god) V(cigarettes) V(com_seq) V(combat) V(combat_item) V(combat_new) \
    V(combat_specialmoves) V(combat_swap) V(combat_tutorial) V(combatmod_blessedshell) V(cusMys_id) \
    V(custMys_damagedealt) V(custMys_damagereceive) V(custom) V(custom_art) V(custom_fanevent) \
    V(custom_mystery) V(custom_prize) V(db) V(dealt_status) V(dealt_type) V(debug) V(dec_misc) V(desp_done) \
    V(desp_mod) V(desperate_check) V(dexterity) V(difficulty) V(doom) V(doom_damage) V(duvo_effect) \
    V(e00_ritual) V(e00_text) V(e03) V(e03_setup) V(e04) V(e04_setup) V(e09_setup) V(e11_setup) V(e12_setup) \
    V(e15) V(e16_setup) V(e17_setup) V(e18_setup) V(e20) V(e20_setup) V(e23) V(e23_setup) V(e25_setup) \
    V(e27_setup) V(e29_setup) V(e40_setup) V(e41) V(e41_setup) V(e50_setup) V(e58_setup) V(e59) V(e59_setup) \
    V(e62) V(e62_setup) V(e62_subtitle) V(e87) V(e87_setup) V(enemy_damage_multi) V(enemy_exp) \
    V(enemy_health) V(enemy_intro) V(enemy_name) V(enemy_normal) V(enemy_penalty) V(enemy_power) \
    V(enemy_reward) V(enemy_reward_image) V(enemy_reward_name) V(enemy_reward_type) V(enemy_run) \
    V(enemy_specialsprite) V(enemy_sprite) V(enemy_strongattack) V(enemy_telegraph) V(enemy_telegraph_fake) \
    V(enemy_type) V(event_name) V(experience) V(extra_damage) V(extra_show) V(eye_display) V(eye_displayed) \
    V(fadein) V(flyaway) V(flyy) V(free_spell) V(freq_saved) V(funds) V(gary_faith) V(height) V(idb) \
    V(intro) V(item_acc_extradamage) V(item_acc_name) V(item_books) V(item_eq_attack) V(item_eq_basechance) \
    V(item_eq_boost) V(item_eq_damage) V(item_eq_firearm) V(item_eq_name) V(item_eq_time) V(item_eq_type) \
    V(item_handcuffs) V(item_hidden) V(item_sml_name) V(iu) V(knowledge) V(language) V(level) \
    V(lighthouse_enemy) V(mini_roll) V(minilist) V(miniroll) V(mod_allydistract) V(modifier_attack) \
    V(monster_) V(monster_hit01) V(monster_hit02) V(monster_hit03) V(monster_hit04) V(monster_hit05) \
    V(monster_skill_name) V(move_brace) V(move_dodge) V(music_combat) V(music_mystery) V(my_art01) \
    V(my_art02) V(my_background) V(my_card) V(my_card_setup) V(my_card_telegraph) V(my_exp_bonus) \
    V(my_number) V(my_text) V(my_weakness) V(mysteries) V(mystery_damage) V(mystery_end_choice) \
    V(mystery_trigger) V(newvalign) V(num) V(numb) V(ouioui) V(patient_killed) V(penalty_mod) V(perception) \
    V(phase) V(phase_step) V(prepared) V(priest_hp) V(q18family_member) V(rambler) V(reason_damage) \
    V(ritual) V(ritual_active) V(ritual_combat_bonus) V(ritual_knpha) V(ritual_protectivecarvings) V(roll) \
    V(rolled) V(runner) V(s_enemy_health) V(s_enemy_name) V(s_enemy_power) V(sanity) V(second_enemy) \
    V(second_target) V(second_triggera) V(second_triggerb) V(sep) V(sfxvolume_ini) V(shadows) \
    V(show_jp_combat) V(shown) V(shown_double) V(shown_jp) V(sidequest) V(sidequest_completed) V(sinus) \
    V(slot) V(slot_max) V(slot_now) V(slot_taken) V(something_progressa) V(something_progressb) V(special) \
    V(specialsprite_timer) V(spell_name) V(spelleffect_teeth) V(sprite_index) V(sprite_timer) V(sta_mod) \
    V(stamina_damage) V(startbonus_combatspeed) V(state_boxcutter) V(status_alwaysthere) \
    V(status_bloodfrenzy) V(status_burn) V(status_catscuriosity) V(status_collapsedlung) \
    V(status_concussion) V(status_cutarmsinew) V(status_drenched) V(status_fearful) \
    V(status_ghastlypresence) V(status_mangledhand) V(status_masochistic) V(status_meme) \
    V(status_nicotinerush) V(status_nicotinewithdrawal) V(status_panic) V(status_paranoia) \
    V(status_ringingears) V(status_stalker) V(status_suicidal) V(status_swollenjoint) V(status_tornmuscle) \
    V(status_weirdlump) V(story_combat) V(str_mod) V(strength) V(style) V(subtitle) V(swapp) V(target) \
    V(target_platform) V(tebrakol) V(temp_attack) V(temp_damage) V(temp_death) V(temp_health) V(temp_ritual) \
    V(temp_ritual_effect) V(temp_roll) V(thing_pressed) V(tick) V(timemod_adrenaline) V(timemod_defensive) \
    V(timemod_drenched) V(timemod_fame) V(timemod_general) V(timemod_masako) V(timemod_nicotine) \
    V(timemod_offensive) V(timemod_offensive_slotc) V(timemod_ringingears) V(timemod_spiritual) \
    V(timemod_spiritual_slotb) V(timemod_spiritual_slotc) V(timemod_support) V(timemod_swimmer) V(timer) \
    V(townstatus_arcane) V(townstatus_bloodmoon) V(trig) V(trnsl_aikosplush) V(trnsl_armyknife) \
    V(trnsl_ayakaschalk) V(trnsl_baseballbat) V(trnsl_bookstrap) V(trnsl_boxcutter) V(trnsl_boxcutterbroken) \
    V(trnsl_bronzecrucifix) V(trnsl_camera) V(trnsl_carpenterhammer) V(trnsl_chainsaw) V(trnsl_crowbar) \
    V(trnsl_fearful) V(trnsl_fireaxe) V(trnsl_funnymask) V(trnsl_kendohelmet) V(trnsl_masochistic) \
    V(trnsl_meatcleaver) V(trnsl_monkeywrench) V(trnsl_oldshotgun) V(trnsl_paranoia) V(trnsl_policerevolver) \
    V(trnsl_ritualdagger) V(trnsl_ritualmask) V(trnsl_scissors) V(trnsl_semiauto) V(trnsl_shovel) \
    V(trnsl_smallcandle) V(trnsl_stalkersmask) V(trnsl_stat_mangledhand) V(trnsl_steakknife) \
    V(trnsl_straightrazor) V(trnsl_suicidal) V(trnsl_treatment) V(trnsl_upgrade_extra) V(trnsl_witnesscurse) \
    V(trnsl_woodenbat) V(turn) V(turn_active) V(turn_display) V(turn_fade) V(tutorial_improv) \
    V(tutorial_kick) V(unik) V(unique_attack) V(upgrade_adrenaline) V(upgrade_anatomyclass) \
    V(upgrade_bloodmania) V(upgrade_corestrength) V(upgrade_cqctraining) V(upgrade_defthandling) \
    V(upgrade_fame) V(upgrade_fasthands) V(upgrade_fastlearner) V(upgrade_fastswimmer) V(upgrade_firstaid) \
    V(upgrade_hardknock) V(upgrade_looting) V(upgrade_pickpocket) V(upgrade_runningshoes) \
    V(upgrade_secondsight) V(upgrade_sharpeningstone) V(upgrade_stealth) V(upgrade_swiftmaneuver) \
    V(upgrade_swingandhit) V(upgrade_zeal) V(user_id) V(volume_ini) V(walked) V(wave) V(wavy_ini) \
    V(weakness_learn) V(won) V(wonindex) V(xbox_login) V(xx11) V(xx12) V(xx1now) V(xx1time) V(xx1timemaks) \
    V(xx21) V(xx22) V(xx2now) V(xx2time) V(xx2timemaks) V(xx31) V(xx32) V(xx3now) V(xx3time) V(xx3timemaks) \
    F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_sound) \
    F(draw_text) F(ds_list_add) F(ds_list_create) F(ds_list_find_value) F(floor) \
    F(is_real) F(round) F(string) F(sprite_exists) F(string_hash_to_newline) F(variable_global_exists) F(xboxlive_get_user) \
    F(xboxlive_get_user_count) F(xboxlive_set_rich_presence) \
    S(attack_changetype) S(combat_action) S(combat_aftercombat) S(combat_clickactions) S(combat_intro) \
    S(combat_itemswap) S(combat_loadactions) S(combat_sequenceend) S(combat_soundinit) S(combat_styles) \
    S(combatsequence_clear) S(combatsequence_init) S(enemy_cardview_ini) S(miniaction_whenattack) \
    S(miniscript_combat) S(miniscript_combat_genericaction) S(newcombat_attack_skill) \
    S(newcombat_background) S(newcombat_damage_ext) S(newcombat_death_skill) S(newcombat_enemyinit) \
    S(newcombat_enemyinit_ext) S(newcombat_escape) S(newcombat_hits) S(newcombat_hits_ext) S(newcombat_init) \
    S(newcombat_init_skills) S(newcombat_move) S(newcombat_move_layer2) S(newcombat_myinit) \
    S(newcombat_penalty) S(newcombat_reward) S(newcombat_reward_ext) S(newcombat_rewardsystem) \
    S(newcombat_skill) S(newcombat_skill_ext) S(newcombat_slot) S(newcombat_slots) S(newcombat_special) \
    S(newcombat_specialsprite) S(newcombat_specialsprite_ext) S(newcombat_specialsteptimer) \
    S(newcombat_sprite) S(newcombat_status) S(newcombat_steptimer) S(newcombat_whichally) S(sanity_cost) \
    V(alfa) V(death) V(type_icon) V(my_face) V(e75) V(combat_tutrial) V(paxdemo) V(device) V(mouse_x) V(mouse_y) V(offset_x) \
    V(offset_y) S(check_combathover) S(combat_drawenemy) S(combat_enemytype) S(combat_draw_tutorial) \
    S(combat_debugritual) S(newcombat_movedesc) S(acc_check) S(check_mouse) S(check_mouse_ext) S(draw_wavy) \
    E(parent_newcombat_Alarm_0) E(parent_newcombat_Alarm_1) E(parent_newcombat_Alarm_4) \
    E(parent_newcombat_Create_0) E(parent_newcombat_Draw_0) E(parent_newcombat_Mouse_5) \
    E(parent_newcombat_Step_0)
// clang-format on
