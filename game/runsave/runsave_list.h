// Names of the run save and its restore.
#pragma once

// clang-format off
#define ZV_LIST_runsave(V, F, S, R, C, E, N) \
    V(LOC_cha) V(LOC_ichi) V(LOC_san) V(a) V(additional_action) V(ally01) V(ally02) V(ally03) V(ally04) \
    V(ally05) V(ally07) V(ally08) V(ally09) V(ally11) V(ally12) V(ally19) V(ally20) V(ally21) V(ally22) \
    V(ally24) V(ally25) V(ally26) V(ally27) V(ally28) V(ally29) V(ally_aikosfriend) V(ally_asato) \
    V(ally_attackdog) V(ally_campdog) V(ally_dog) V(ally_eimi) V(ally_hermit) V(ally_hiker) \
    V(ally_hiroyuki) V(ally_ikumi) V(ally_iwa) V(ally_junko) V(ally_kana) V(ally_kazumi) V(ally_maria) \
    V(ally_masako) V(ally_reiko) V(ally_ryuichi) V(ally_voruro) V(ally_vudor) V(ammo) V(backstory) \
    V(body) V(body_max) V(can_load) V(char_portrait) V(character) V(character_name) V(charisma) \
    V(chosen_god) V(chosen_mystery) V(cigarettes) V(continue_data) V(custom_character) V(death_screen) V(debug) V(dexterity) \
    V(difficulty) V(doom) V(drawer_item) V(endscreen) V(experience) V(funds) V(game_loaded) \
    V(gary_faith) V(heiress) V(house) V(id) V(item_lighthousekeya) V(item_lighthousekeyb) \
    V(item_lighthousekeyc) V(item_lighthousekeyd) V(item_lighthousekeye) V(item_sml_name) V(kana_eyes) \
    V(knowledge) V(level) V(lighthouse_enemy) V(lighthouse_mystery) V(lighthousekey_open) \
    V(milestone_milestone) V(my_minute) V(my_second) V(mysteries) V(mysteries_chosen) V(mystery_ended) \
    V(mystery_key) V(mystery_neighbor) V(mystery_numer) V(mystery_solved) V(n) V(perception) V(prepared) \
    V(ritual) V(sanity) V(sanity_max) V(save_text) V(spell_name) V(start_bonus) V(status_abdominalcut) \
    V(status_alwaysthere) V(status_badlybleeding) V(status_bite) V(status_bloated) V(status_bloodfrenzy) \
    V(status_braindamage) V(status_branded) V(status_brokenbone) V(status_brokenjaw) \
    V(status_brokennose) V(status_burn) V(status_catscuriosity) V(status_collapsedlung) \
    V(status_concussion) V(status_coughingblood) V(status_cursedsigns) V(status_cutarmsinew) \
    V(status_cutartery) V(status_dislocatedshoulder) V(status_drenched) V(status_exposedribs) \
    V(status_faceless) V(status_facialtrauma) V(status_fearful) V(status_flashbacks) \
    V(status_fracturedribs) V(status_frostbite) V(status_fungalgrowth) V(status_ghastlypresence) \
    V(status_hallucination) V(status_hangover) V(status_holes) V(status_hunger) V(status_infectedwound) \
    V(status_insmasulook) V(status_insomnia) V(status_irrational) V(status_leeches) \
    V(status_mangledhand) V(status_masochistic) V(status_mayhem) V(status_mimisobsession) \
    V(status_mindwipe) V(status_nicotinerush) V(status_nicotinewithdrawal) V(status_ominousletter) \
    V(status_panic) V(status_paranoia) V(status_ringingears) V(status_slitmouth) V(status_stalker) \
    V(status_strengthinnumbers) V(status_suicidal) V(status_survivorsguilt) V(status_swollenjoint) \
    V(status_tinycuts) V(status_tornmuscle) V(status_traumatized) V(status_weirdlump) V(storage) \
    V(strength) V(target_platform) V(timeline) V(town_burned) V(townaction) V(townstatus_arcane) \
    V(townstatus_bloodmoon) V(townstatus_curfew) V(townstatus_dog) V(townstatus_flood) \
    V(townstatus_fumes) V(townstatus_heart) V(townstatus_mast) V(townstatus_oilywater) \
    V(townstatus_plague) V(townstatus_pricehike) V(townstatus_riots) V(townstatus_roadsclosed) \
    V(townstatus_timeskip) V(trnsl_abolish) V(trnsl_absorb) V(trnsl_ancestralstrength) \
    V(trnsl_ashencontract) V(trnsl_awaken) V(trnsl_bindingagony) V(trnsl_bloodchirograph) \
    V(trnsl_bookofgore) V(trnsl_brainworms) V(trnsl_cauterize) V(trnsl_crestfallenmask) \
    V(trnsl_enthrallment) V(trnsl_expelevil) V(trnsl_fleshregrowth) V(trnsl_ghostlyspear) \
    V(trnsl_growteeth) V(trnsl_gruesometotem) V(trnsl_holyglyphs) V(trnsl_invisibility) \
    V(trnsl_ithotuflame) V(trnsl_memoryextract) V(trnsl_mend) V(trnsl_midasutouch) V(trnsl_minddrain) \
    V(trnsl_multiplywound) V(trnsl_protectivecarvings) V(trnsl_regeneration) V(trnsl_ritualofknopha) \
    V(trnsl_sealofbramel) V(trnsl_sealofsavvesh) V(trnsl_shadowshroud) V(trnsl_skinpeel) \
    V(trnsl_stat_ontherun) V(trnsl_thirdeye) V(trnsl_threadoffate) V(trnsl_unearthlysuture) \
    V(trnsl_upgrade) V(trnsl_void) V(trnsl_witnesscurse) V(upgrade_adrenaline) V(upgrade_ammostash) \
    V(upgrade_anatomyclass) V(upgrade_arcanegrasp) V(upgrade_artknowledge) V(upgrade_bigspender) \
    V(upgrade_bloodmania) V(upgrade_contract) V(upgrade_corestrength) V(upgrade_cqctraining) \
    V(upgrade_cureofcthurizto) V(upgrade_daddysgirl) V(upgrade_deduction) V(upgrade_defthandling) \
    V(upgrade_discipline) V(upgrade_doomed) V(upgrade_doomeffigy) V(upgrade_eldritchpossession) \
    V(upgrade_elusive) V(upgrade_escapee) V(upgrade_fame) V(upgrade_fasthands) V(upgrade_fastlearner) \
    V(upgrade_fastswimmer) V(upgrade_firstaid) V(upgrade_folklorestudies) V(upgrade_freshmeat) \
    V(upgrade_fthothflash) V(upgrade_ghostconnection) V(upgrade_hardknock) V(upgrade_hauntingdreams) \
    V(upgrade_hotbath) V(upgrade_improvise) V(upgrade_irezumi) V(upgrade_krootkyskill) \
    V(upgrade_leadership) V(upgrade_looting) V(upgrade_morbidinspiration) V(upgrade_myweirdcollection) \
    V(upgrade_occultsigns) V(upgrade_onyourown) V(upgrade_outdoorsman) V(upgrade_partinggift) \
    V(upgrade_pickpocket) V(upgrade_predestined) V(upgrade_premonition) V(upgrade_quickshopper) \
    V(upgrade_quickthinking) V(upgrade_rageofraghzhull) V(upgrade_reportersbag) V(upgrade_runningshoes) \
    V(upgrade_secondsight) V(upgrade_selftherapy) V(upgrade_sharpeningstone) V(upgrade_shebbessurge) \
    V(upgrade_starsareright) V(upgrade_stealth) V(upgrade_survivalinstinct) V(upgrade_swiftmaneuver) \
    V(upgrade_swingandhit) V(upgrade_testofwill) V(upgrade_unrelenting) V(upgrade_wingingit) \
    V(upgrade_yakuzacard) V(upgrade_zeal) V(x) V(zal_active) V(zal_list) V(zhectast_gaze) \
    F(array_length_1d) F(ds_list_create) F(ds_list_find_value) F(ds_list_set) F(ini_write_string) F(instance_create_depth) \
    F(string) F(variable_global_exists) F(variable_instance_exists) V(id) S(playthrough_save) S(playthrough_load) S(playsave_storage) \
    S(playsave_spell) S(playsave_leftbehind)
// clang-format on
