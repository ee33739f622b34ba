// Names of the run start: the run's rules and its builders, and the summoning set-up scripts of
// the old-god screen and cards.
#pragma once

// clang-format off
#define ZV_LIST_runstart(V, F, S, R, C, E, N) \
    V(god) V(s_candle) V(s_sigil) V(aa) V(depth) V(characters) V(image_speed) V(intro) V(skill_text) \
    V(oldgod_textup) V(oldgod_textdown) V(freq) V(amp_mix) V(volume_ini) V(check_pantheon) V(sinus) \
    V(god_image) V(hud_sprite) V(x) V(y) \
    F(audio_sound_pitch) F(audio_sound_gain) F(string) \
    S(script_godsummon) S(script_pantheonentry) \
    V(paxdemo) V(difficulty) V(enemies_howoften) V(funds) V(sanity_max) V(sanity) V(body_max) V(body) \
    V(start_threat) V(mechanics_threat) V(map_threat) V(LOC_cha) V(gossip_deck) V(gossip) V(additional_pack) \
    V(justoccult_deck) V(dogshop_deck) V(dogvillageshop_deck) V(vendingshop_deck) V(hardwareshop_deck) \
    V(pharmacyshop_deck) V(magicshop_deck) V(hideout_deck) \
    V(random_allies) V(ally01) V(ally02) V(ally03) V(ally04) V(ally06) V(ally07) V(ally08) V(ally10) V(ally11) \
    V(ally19) V(ally20) V(ally22) V(ally25) V(ally28) V(ally29) V(game_loaded) V(continue_data) V(ally_queue) \
    V(ally_quene_max) V(achiev) F(string) F(ds_list_size) \
    V(townstatus) V(townstatus_count) V(bbb) V(my_text) V(my_textbig) S(roguelite_townstatus) \
    S(script_townstatus) S(script_townstatus_load) \
    V(available_upgrades) V(start_bonus) V(custom_character) V(chosen_modcharacter) S(script_checkperks) \
    V(student_look) V(student_name) V(student_skill) V(student_brave) V(student_damage) \
    V(student_background) V(student_taken) V(student_recruitment) V(student_realname) V(student_spook) \
    F(ds_list_create) F(ds_list_add) F(ds_list_shuffle) F(ds_list_find_value) F(is_undefined) \
    S(roguelite_main) S(roguelite_school) S(scrScript) S(roguelite_deck) S(roguelite_minordecks) \
    S(roguelite_shop) S(roguelite_gossip) S(roguelite_allies) S(roguelite_upgrade) \
    V(chosen_god) V(god_name) V(oldgod_extra) V(free_ygothaeg_kana) V(free_ygothaeg_police) \
    V(free_ygothaeg_tree) V(village_deck_enemies) V(maxcard_village_enemies) V(zhectast_gaze) \
    V(isCharacter_custom) V(loading) V(temp_character) V(debug) V(tebrakol) V(startbonus_combatspeed) \
    V(vcv) V(spell_name) V(trnsl_upgrade) V(trnsl_stat_alwaysthere) V(challenge) V(duvo_project_done) \
    V(heiress) V(doom) V(backstory) V(global_deck) V(maxcard_global) V(experience) V(char_portrait) \
    V(body_mod) V(sanity_mod) V(witch_tree) V(achievements) V(general_tutorial) V(ammo) V(cigarettes) \
    V(oldgodactive) V(gary_faith) V(visible) V(downtown_deck) V(maxcard_downtown) V(school_deck) \
    V(maxcard_school) V(hospital_deck) V(maxcard_hospital) V(forest_deck) V(maxcard_forest) \
    V(village_deck) V(maxcard_village) V(seaside_deck) V(maxcard_seaside) V(manor_deck) V(maxcard_manor) \
    V(apartments_deck) V(maxcard_apartments) \
    F(real) F(ds_list_destroy) F(audio_stop_sound) \
    S(summon_end) S(script_menugod) S(paxdemo_godselect) S(script_newally) S(thing) S(log) \
    S(instance_create) S(options_character) S(doom_add) S(newcard_item) S(newcard_item_fronname) \
    S(newcard_spell) S(newcard_spell_ext) S(newcard_spell_fromname) S(newcard_status) S(newcard_injury) \
    S(newcard_status_fromname) S(newcard_injury_fromname) S(newcard_curse_fromname) \
    V(mystery_neighbor) V(mysteries) V(goddebug_mystery) V(townaction) V(mystery_key) V(n) \
    S(roguelite_mysteries) \
    V(deck_cassette) V(deck_cassettelook) V(deck_cassettelength) V(deck_cassettebonus) V(completed) \
    V(trnsl_cassettea) V(trnsl_cassetteb) S(roguelite_cassette) \
    V(num) V(num1) V(num2) V(num3) V(num4) V(num5) V(a1) V(a2) V(a3) V(a4) V(a5) V(word) V(message) \
    V(scale) V(seedcode) V(seedword) F(string_hash_to_newline) F(floor) F(draw_text) S(text_init) S(draw_text_zur) \
    S(suitcase_codedraw) S(suitcase_seedword)
// clang-format on
