// Names of the mystery flow: step records and step tables, the mystery start and descriptors, side
// quests, doom, the climax frame, the end-of-mystery rewards, curtains, the mystery board's scripts,
// the map label and town actions, weather, the apartment's furnishing, the search screens.
#pragma once

// clang-format off
#define ZV_LIST_mysteryflow(V, F, S, R, C, E, N) \
    V(aa_effi) V(aa_eimi) V(aa_hiroyuki) V(aa_reiko) V(aa_rested) V(aa_side) V(aa_time) \
    V(aa_vavuvoeffect) V(active_curses) V(active_injuries) V(additional_flavor) \
    V(additional_quest_flavor) V(additional_quest_goal) V(additional_quest_name) \
    V(additional_quest_progress) V(additional_quest_type) V(additonal) V(additonal_quest_location) \
    V(allies) V(ally27) V(ally28) V(ally29) V(ally_eimi) V(ally_hiroyuki) V(ally_reiko) V(ammo) \
    V(amp_mix) V(backstory) V(bbb) V(bonus_charisma) V(bonus_dexterity) V(bonus_knowledge) \
    V(bonus_perception) V(bonus_strength) V(can_i_click) V(card_pack) V(chance) V(char_portrait) \
    V(characters) V(charisma) V(chosen_god) V(chosen_mystery) V(click) V(currentcard_special) V(custom) \
    V(custom_character) V(day) V(death) V(dexterity) V(diff) V(difficulty) V(doom) V(duvo_effect) \
    V(duvo_project_done) V(ending) V(event_location) V(event_max) V(event_teraz) V(experience) \
    V(free_curse) V(freq) V(funds) V(gary_faith) V(gossip_mystery) V(heiress) V(hh) V(hole) V(hour) \
    V(house) V(house_hifi) V(house_painting) V(house_secondpaint) V(house_statue) V(house_table) \
    V(house_wall) V(house_wardrobe) V(imm) V(intro_visible) V(investigation) V(isCharacter_custom) \
    V(item_miseryparasite) V(item_necronomicon) V(item_onyxmedallion) V(items) V(jednostka) \
    V(justoccult_deck) V(knowledge) V(language) V(length) V(lighthouse_mystery) V(LOC_cha) V(LOC_dec) \
    V(LOC_hal) V(LOC_ichi) V(LOC_ui) V(location) V(locname) V(map_travel) V(maxcard_special) V(maxpart) \
    V(music_combat) V(music_mystery) V(my_location) V(my_text) V(my_timeline) V(mystery_array) \
    V(mystery_clue_progress) V(mystery_completed) V(mystery_damage) V(mystery_end_choice) \
    V(mystery_ended) V(mystery_fiv) V(mystery_fou) V(mystery_location) V(mystery_map) V(mystery_numer) \
    V(mystery_one) V(mystery_rested) V(mystery_thr) V(mystery_timer) V(mystery_trigger) V(mystery_two) \
    V(newvalign) V(number_of_spells) V(numer) V(ouioui) V(part) V(perception) V(premystery_value) \
    V(quest_back) V(quest_button) V(quest_flavor) V(quest_flavora) V(quest_flavorb) V(quest_image) \
    V(quest_name) V(quest_numer) V(quest_progress) V(quest_short) V(quest_solution_card) V(quest_story) \
    V(queststory) V(s_back) V(s_book) V(sanity) V(sep) V(sfxvolume_ini) V(shadows) V(show_hour) \
    V(sidequest) V(sidequest_complete_message) V(sidequest_complete_prize) \
    V(sidequest_complete_prizetype) V(sidequest_completed) V(sinus) V(special) V(special_location) \
    V(spell_name) V(spell_shroud) V(spell_thirdeye) V(spelleffect_teeth) V(start_bonus) V(stat_doomcheck) \
    V(status_holes) V(status_insomnia) V(status_ontherun) V(status_strengthinnumbers) \
    V(status_survivorsguilt) V(status_wasitalladream) V(step) V(strength) V(target_location) \
    V(target_locname) V(temp_ammostash) V(temp_daddysgirl) V(temp_exp) V(temp_freshmeat) \
    V(temp_ghostconnection) V(temp_hauntingdreams) V(temp_insomnia) V(temp_survivorsguilt) V(teraz) \
    V(thing_pressed) V(time_day) V(timeline) V(townaction) V(trn_mystery01_name) V(trn_mystery02_name) \
    V(trn_mystery03_name) V(trn_mystery04_name) V(trn_mystery05_name) V(trn_mystery06_name) \
    V(trn_mystery07_name) V(trn_mystery08_name) V(trn_mystery09_name) V(trn_mystery10_name) \
    V(trn_mystery11_name) V(trn_mystery12_book) V(trn_mystery12_name) V(trn_mystery13_name) \
    V(trn_mystery14_name) V(trn_mystery15_name) V(trn_mystery16_name) V(trn_mystery17_name) \
    V(trn_mystery18_name) V(trn_mystery19_name) V(trn_mystery20_name) V(trn_mystery21_name) \
    V(trnsl_architectsjournalfebruary82) V(trnsl_burntnotes) V(trnsl_concussion) V(trnsl_friendsdiary) \
    V(trnsl_hangover) V(trnsl_holes) V(trnsl_insomnia) V(trnsl_mystery22) V(trnsl_onyxmedallion) \
    V(trnsl_shiokawaheraldjune71) V(trnsl_stat_drenched) V(trnsl_stat_ringingears) \
    V(trnsl_stat_strengthinnumbers) V(trnsl_survivorsguilt) V(trnsl_treatment) V(trnsl_upgrade_extra) \
    V(trnsl_vigilpamphlet) V(upgrade_ammostash) V(upgrade_contract) V(upgrade_daddysgirl) \
    V(upgrade_deduction) V(upgrade_doomeffigy) V(upgrade_freshmeat) V(upgrade_ghostconnection) \
    V(upgrade_hauntingdreams) V(upgrade_myweirdcollection) V(vavuvo_contract) V(visible) V(volume_ini) \
    V(weather) V(xx) V(xxx) V(ygothaeg_gaze) V(zal_active) V(zal_list) F(audio_play_sound) \
    F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_sound) F(draw_sprite_tiled_ext) \
    F(ds_list_find_value) F(ds_list_shuffle) F(floor) F(string) F(string_hash_to_newline) \
    F(string_length) S(curtain_combo) S(doom_add) S(endcard_draw) S(endcard_init) S(endmystery_init) \
    S(geminit_house) S(midend_init) S(mystery_init) S(mystery_init_ext) S(mystery_length) \
    S(mystery_soundtrack) S(mystery_text) S(mysteryboard) S(mysteryboard_backs) \
    S(mysteryboard_endingseen) S(mysteryboard_init) S(mysteryboard_new) S(pas_swap_reset) \
    S(scenario_01_janitor) S(scenario_02_forest) S(scenario_03_abnormal) S(scenario_04_coma) \
    S(scenario_05_household) S(scenario_06_sailor) S(scenario_08_hospital) S(scenario_09_crimson) \
    S(scenario_12_eels) S(scenario_13_seaside) S(scenario_14_nails) S(scenario_15_ramen) \
    S(scenario_16_tutorial) S(scenario_19_botany) S(scenario_20_bulletin) S(schoolally_status) \
    S(script_map_timelocation) S(script_mapactions) S(script_mystery) S(script_mystery_custom) \
    S(script_mystery_ext) S(script_q02_travel) S(script_q05_travel) S(script_q19_travel) \
    S(script_weather_draw) S(sidequest_check) S(sidequest_init) S(sidequest_reward) \
    E(perm_curtain_Create_0) E(perm_curtain_Draw_0) E(perm_curtain_Other_7)
// clang-format on
