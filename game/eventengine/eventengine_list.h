// Names of the event engine: the parent object o_event (its animation, click gating, window and
// developer shortcuts), the scripts every event card runs (set-up, threat, option choice, stat
// test, outcomes, the window's drawing and its option lines), and the stamina, reason and doom
// losses that the whole game uses.
#pragma once

// clang-format off
#define ZV_LIST_eventengine(V, F, S, R, C, E, N) \
    V(sinus) V(hh) V(mov) V(characters) V(img) V(freq) V(amp_mix) V(can_click) V(death) V(alfa) \
    V(warstwa) V(debug) V(xx) V(yy) V(body) V(sanity) V(backstory) V(upgrade_morbidinspiration) \
    V(experience) V(chosen_god) V(kturufu_reason) V(LOC_cha) V(LOC_hal) V(threat_penalty_mod) \
    V(trnsl_upgrade_extra) V(stamina_shake) V(reason_shake) \
    V(LOC_ui) V(achiev) V(additional_card) V(ally21) V(ally_masako) V(bb) V(button_pressed) V(canpress) \
    V(card) V(card_number) V(card_pack) V(char_outfit) V(charisma) V(check_event) V(choice_img) \
    V(custMys_invdoom) V(custMys_invexp) V(custMys_invrea) V(custMys_invsta) V(custom_fanevent) \
    V(debug_events) V(dexterity) V(display_math_event) V(duvo_effect) V(event) V(event_choices) \
    V(event_flavor) V(event_image) V(event_location) V(event_look) V(event_name) V(eventcards) V(evt125) \
    V(evt138) V(evt143) V(evt_charisma) V(evt_climb) V(evt_dexterity) V(evt_knowledge) V(evt_luck) \
    V(evt_perception) V(evt_resolve) V(evt_strength) V(flavor_failure) V(flavor_success) \
    V(item_casssetteplayer) V(item_sml_name) V(item_vanitymirror) V(knowledge) V(language) V(luck) \
    V(map_threat) V(mouse_x) V(mouse_y) V(image_index) V(mechanics_threat) V(message_draw) V(mini_roll) V(my_font) \
    V(my_location) V(newvalign) V(numer) V(passed) V(perception) V(playing_cassette) \
    V(roll) V(sep) V(spell_name) V(spell_shroud) V(status_badlybleeding) V(status_bite) V(status_branded) \
    V(status_cutartery) V(status_leeches) V(strength) V(temp_achievement) V(temp_chance) V(text_up) \
    V(thing_pressed) V(threat_skill_mod) V(trn_mystery01_name) V(trn_mystery02_name) V(trn_mystery03_name) \
    V(trn_mystery04_name) V(trn_mystery05_name) V(trn_mystery06_name) V(trn_mystery07_name) \
    V(trn_mystery08_name) V(trn_mystery09_name) V(trn_mystery10_name) V(trn_mystery11_name) \
    V(trn_mystery12_name) V(trn_mystery13_name) V(trn_mystery14_name) V(trn_mystery15_name) \
    V(trn_mystery16_name) V(trn_mystery17_name) V(trn_mystery18_name) V(trn_mystery19_name) \
    V(trn_mystery20_name) V(trn_mystery21_name) V(trnsl_badlybleeding) V(trnsl_bite) V(trnsl_branded) \
    V(trnsl_compass) V(trnsl_leeches) V(trnsl_map) V(trnsl_mystery22) V(trnsl_stat_cutartery) \
    V(upgrade_discipline) V(upgrade_doomed) V(upgrade_premonition) V(upgrade_starsareright) \
    V(upgrade_survivalinstinct) V(upgrade_wingingit) \
    F(floor) F(string) F(array_length_1d) F(is_undefined) F(string_copy) F(string_hash_to_newline) F(variable_global_exists) \
    S(event_step) S(event_stamina_loss) S(event_stamina_loss_ext) S(event_reason_loss) \
    S(event_reason_loss_ext) S(event_doom) \
    S(event_status_ini) S(event_threat_ini) S(event_cardview_ini) S(event_init) S(event_button) \
    S(miniscript_event_start) S(event_canpress) S(event_choice) S(event_generic) S(event_test) \
    S(event_success) S(event_failure) S(event_end) S(event_draw_basic) S(event_option) \
    S(event_choice_ext) S(event_option_ext) V(allowA) V(allowB) V(allowC) \
    E(o_event_Step_0) E(o_event_Alarm_0) E(o_event_Alarm_1) E(o_event_Mouse_5) E(o_event_KeyPress_86) \
    E(o_event_Draw_0)
// clang-format on
