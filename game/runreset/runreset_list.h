// Names of the run reset and the run initialisers.
#pragma once

// clang-format off
#define ZV_LIST_runreset(V, F, S, R, C, E, N) \
    V(trt) V(mysteries_chosen) V(home_check_save) V(mystery_completed) V(ouioui) V(backstory_reminder) \
    V(rain_trigger) V(com_seq) V(custommystery_order) V(chosen_mystery) V(show_jp_combat) V(happylemon) \
    V(chosen_god) V(isCharacter_custom) V(lighthouse_mystery) V(stat_doomcheck) V(prepared) V(policeCar) \
    V(lighthouse_enemy) V(stat_vary) V(cusMys_active) V(cusMys_id) V(triggered_event) V(item_necronomicon) \
    V(necronomicon) V(historyclub) V(drawer_item) V(backstory_saved) V(library_researchedspells) \
    V(illegalden_hired) V(monumenthungry) V(death_screen) V(visited_priest) V(item_hidden) V(item_hidden_acc) \
    V(item_hidden_sml) V(ruduzi_unlock) V(kturufu_unlock) V(townaction) V(townaction_selected) V(townaction_quene) \
    V(achiev) V(endings) V(general_tutorial) V(outerentity_angry) V(contentprioritize) V(contentperks) \
    V(mystery_ended) V(mystery_key) V(unread_status) V(lighthousekey_open) V(sanity_max) V(body_max) \
    V(maxstamina_mod) V(body_mod) V(sanity_mod) V(mechanics_threat) V(mystery_trigger) V(playing_cassette) \
    V(town_burned) V(endless_progress) V(endless_mode) V(target_endless) V(police_patrol) V(kana_eyes) \
    V(townstatus) V(townstatus_count) V(item_eq_type) V(spelleffect_teeth) V(witch_tree) V(game_rested) \
    V(townstatus_dog) V(additional_action) V(character) V(cloth) V(seedcode) V(char_portrait) V(combat_tutorial) \
    V(mystery_solved) V(game_start) V(demo) V(howmany_upgrades) V(howmanystatus) V(context_action) \
    V(mystery_location) V(ritual_active) V(level) V(maxspells) V(duvo_effect) V(heiress) V(milestone_milestone) \
    V(state_boxcutter) V(free_travel) V(additional_pack) V(stamina_multiplier) V(reason_multiplier) \
    V(gary_faith) V(language) V(eventcards) V(itemcards) V(time_day) V(time_hour) V(location) V(ally) \
    V(items) V(maxitems) V(storage) V(item_eq_name) V(item_eq_card) V(item_eq_result) V(item_eq_enemy_roll) \
    V(item_eq_run_roll) V(item_eq_attack) V(item_eq_firearm) V(item_eq_strength) V(item_eq_luck) \
    V(item_eq_damage) V(item_eq_time) V(item_eq_basechance) V(item_eq_boost) V(item_acc_name) V(item_acc_card) \
    V(item_acc_result) V(item_acc_enemy_roll) V(item_acc_perception) V(item_acc_run_roll) V(item_acc_extradamage) \
    V(item_acc_reason) V(item_acc_knowledge) V(item_acc_stamina) V(timemod_offensive_slotc) V(item_sml_name) \
    V(item_sml_card) V(item_sml_perception) V(item_sml_faith) V(item_sml_reason) V(item_sml_charisma) \
    V(item_sml_dexterity) V(item_sml_luck) V(item_sml_run_roll) V(timemod_spiritual_slotc) V(timemod_spiritual_slotb) \
    V(item_sml_strength) V(item_sml_doom) V(item_sml_special) V(item_sml_maxreason) V(item_sml_maxstamina) \
    V(item_acc_maxstamina) V(startbonus_combatspeed) V(item_steakknife) V(item_camera) V(item_sewingkit) \
    V(item_emptybottle) V(item_flashlight) V(item_bluegem) V(item_dustofseeing) V(item_holycandle) \
    V(item_compass) V(item_cursedgrimoire) V(item_map) V(item_baseballbat) V(item_woodenbat) V(spells_forgotten) \
    V(item_canofacid) V(item_tinykey) V(item_goblet) V(item_smellymeat) V(item_casssetteplayer) \
    V(item_flaregun) V(item_shovel) V(item_curiouspackage) V(item_bandage) V(item_torch) V(item_vigilpamphlet) \
    V(item_dogtreats) V(item_burntnotes) V(item_medicalkit) V(item_softdrink) V(item_onyxmedallion) \
    V(item_brick) V(found_handcuffs) V(item_handcuffs) V(item_hospitalpass) V(item_chainsawnofuel) \
    V(item_stuffedtoy) V(item_cookbook) V(item_kiriesbag) V(item_cigarettecase) V(item_vanitymirror) \
    V(item_guitar) V(item_markedbible) V(item_mimislittleproject) V(item_books) V(item_miseryparasite) \
    V(free_curse) V(item_lighthousekeya) V(item_lighthousekeyb) V(item_lighthousekeyc) V(item_lighthousekeyd) \
    V(item_lighthousekeye) V(item_painmedication) V(item_experimentaldrug) V(ending_ufo) V(bonus_knowledge) \
    V(bonus_dexterity) V(bonus_strength) V(bonus_charisma) V(bonus_perception) V(custMys_damagedealt) \
    V(custMys_damagereceive) V(custMys_invdoom) V(custMys_invexp) V(custMys_invsta) V(custMys_invrea) \
    V(free_spell) V(status_hangover) V(status_concussion) V(status_suicidal) V(status_holes) V(status_insmasulook) \
    V(status_hunger) V(status_brokenbone) V(status_badlybleeding) V(status_tornmuscle) V(status_leeches) \
    V(status_frostbite) V(status_bite) V(status_infectedwound) V(status_coughingblood) V(status_slitmouth) \
    V(status_stalker) V(status_branded) V(status_paranoia) V(status_tinycuts) V(status_cursedsigns) \
    V(status_bloated) V(status_burn) V(status_fracturedribs) V(status_brokennose) V(status_cutarmsinew) \
    V(status_abdominalcut) V(status_exposedribs) V(status_mangledhand) V(status_cutartery) V(status_traumatized) \
    V(status_braindamage) V(status_brokenjaw) V(status_panic) V(status_nicotinerush) V(status_nicotinewithdrawal) \
    V(status_drenched) V(status_mayhem) V(status_faceless) V(status_mimisobsession) V(status_swollenjoint) \
    V(status_ringingears) V(status_weirdlump) V(status_ominousletter) V(status_alwaysthere) V(status_catscuriosity) \
    V(status_strengthinnumbers) V(status_ontherun) V(status_wasitalladream) V(status_insomnia) V(status_fearful) \
    V(status_irrational) V(status_masochistic) V(status_survivorsguilt) V(status_bloodfrenzy) V(status_mindwipe) \
    V(status_fungalgrowth) V(status_hallucination) V(status_flashbacks) V(status_collapsedlung) \
    V(status_facialtrauma) V(status_dislocatedshoulder) V(status_ghastlypresence) V(status_stiches) \
    V(status_rot) V(spell_shroud) V(spell_thirdeye) V(status_glasseye) V(status_meme) V(status_prescriptionrioter) \
    V(item_from_locker) V(free_heal) V(active_curses) V(active_injuries) V(ritual_knpha) V(ritual_protectivecarvings) \
    V(ritual_combat_bonus) V(sidequest) V(student_cheaperpharmacy) V(minorinjury_removal) V(endmystery_removal) \
    V(shadows) V(doom) V(mysteries) V(experience) V(ammo) V(number_of_spells) V(achiev_purify) V(achiev_shibashop) \
    V(achiev_books) V(treatment_hastyaid) V(treatment_badlybruised) V(treatment_bloodloss) V(spell_regeneration) \
    V(spell_expelevil) V(mystery_damage) V(townstatus_roadsclosed) V(townstatus_fumes) V(townstatus_riots) \
    V(townstatus_mast) V(townstatus_oilywater) V(townstatus_plague) V(townstatus_arcane) V(townstatus_pricehike) \
    V(townstatus_flood) V(townstatus_heart) V(townstatus_curfew) V(townstatus_timeskip) V(townstatus_bloodmoon) \
    V(allies) V(ally_junko) V(ally_iwa) V(ally_kazumi) V(ally_ikumi) V(ally_dog) V(ally_voruro) \
    V(ally_masako) V(ally_ryuichi) V(ally_vudor) V(ally_kana) V(ally_asato) V(ally_maria) V(ally_attackdog) \
    V(ally_hiker) V(ally_aikosfriend) V(ally_eimi) V(ally_hiroyuki) V(ally_reiko) V(ally_campdog) \
    V(ally_hermit) V(upgrade_secondsight) V(upgrade_selftherapy) V(upgrade_ghostconnection) V(upgrade_arcanegrasp) \
    V(upgrade_runningshoes) V(upgrade_hotbath) V(upgrade_discipline) V(upgrade_fastswimmer) V(upgrade_cqctraining) \
    V(upgrade_irezumi) V(upgrade_corestrength) V(upgrade_yakuzacard) V(upgrade_hardknock) V(upgrade_deduction) \
    V(upgrade_fasthands) V(upgrade_reportersbag) V(upgrade_improvise) V(upgrade_pickpocket) V(upgrade_adrenaline) \
    V(upgrade_doomed) V(upgrade_looting) V(upgrade_ammostash) V(upgrade_daddysgirl) V(upgrade_defthandling) \
    V(upgrade_zeal) V(upgrade_myweirdcollection) V(upgrade_stealth) V(upgrade_onyourown) V(upgrade_swingandhit) \
    V(upgrade_swiftmaneuver) V(upgrade_folklorestudies) V(upgrade_leadership) V(upgrade_quickthinking) \
    V(upgrade_artknowledge) V(upgrade_outdoorsman) V(upgrade_morbidinspiration) V(upgrade_hauntingdreams) \
    V(upgrade_freshmeat) V(upgrade_sharpeningstone) V(upgrade_quickshopper) V(upgrade_bigspender) \
    V(upgrade_unrelenting) V(upgrade_predestined) V(upgrade_premonition) V(upgrade_starsareright) \
    V(upgrade_survivalinstinct) V(upgrade_wingingit) V(upgrade_elusive) V(upgrade_testofwill) V(upgrade_escapee) \
    V(upgrade_rageofraghzhull) V(upgrade_fthothflash) V(upgrade_shebbessurge) V(upgrade_krootkyskill) \
    V(upgrade_cureofcthurizto) V(upgrade_firstaid) V(upgrade_anatomyclass) V(upgrade_fastlearner) \
    V(upgrade_contract) V(upgrade_occultsigns) V(upgrade_fame) V(upgrade_partinggift) V(upgrade_doomeffigy) \
    V(upgrade_bloodmania) V(upgrade_eldritchpossession) \
    F(ds_list_create) F(ds_list_destroy) F(variable_global_exists) \
    S(game_init) S(gameinit_cardnames) S(gameinit_time) S(gameinit_ally) S(gameinit_upgrades) \
    S(gameinit_storage) S(gameinit_equip)
// clang-format on
