// Names of custom event loading: the custom event reader, the rescan of the custom folder and the
// mods tab's row details; the two custom event objects, their press, outcomes and window.
#pragma once

// clang-format off
#define ZV_LIST_customevents(V, F, S, R, C, E, N) \
    V(q) V(custom_fanevent) V(custom_event) V(event_name) V(event_flavor) V(event_location) \
    V(event_image) V(has_image) V(sound_added) V(event_choices) V(allow_require) V(allowA) \
    V(allowB) V(allowC) V(testa) V(testb) V(testc) V(flavor_success) V(flavor_failure) V(active) \
    V(mod_folder) V(working_directory) V(strength) V(dexterity) V(perception) V(knowledge) \
    V(charisma) V(luck) V(spell_name) V(id) V(dir) V(shown) \
    F(string) F(file_exists) F(audio_create_stream) F(directory_exists) \
    S(customevent_init) S(modevent_quickinit) S(scriptmod_display) \
    S(event_status_ini) S(event_threat_ini) S(event_init) S(event_button) \
    V(my_card) V(event_index) V(triggered_event) V(custom_mystery) V(cusMys_id) V(mystery_end_choice) \
    V(funds) V(experience) V(LOC_mod) V(popup_newcard) V(popup_newspell) V(popup_newinjury) V(a) V(x) \
    V(passed) V(button_pressed) V(canpress) V(event) V(sinus) V(amp_mix) V(freq) V(choice_img) \
    V(message_draw) V(characters) V(hh) V(my_font) V(sep) V(xx) V(yy) V(my_location) V(mechanics_threat) \
    V(spell_shroud) V(map_threat) \
    F(real) F(string_upper) F(string_copy) F(string_hash_to_newline) F(variable_instance_exists) \
    F(variable_global_exists) F(audio_destroy_stream) F(array_length_1d) \
    S(event_step) S(event_canpress) S(event_choice_ext) S(event_test) S(event_success) S(event_failure) \
    S(event_end) S(draw_card) S(thing) S(create_glitch) S(audio_play_sound_ext) S(newcard_random) \
    S(newcard_spell) S(script_newally) S(log) S(scrScript) S(doom_add) S(event_stamina_loss) \
    S(event_reason_loss) S(instance_create) S(draw_wavy) S(draw_text_zur) S(draw_text_event) S(draw_text_hext) \
    S(text_init) S(draw_script_event_location) S(draw_cardpack) S(draw_timecard) S(event_option) \
    S(event_option_ext) \
    E(evt_xxx_custom_Create_0) E(evt_xxx_custom_Alarm_5) E(evt_xxx_custom_Alarm_2) E(evt_xxx_custom_Step_0) \
    E(evt_xxx_custom_Mouse_53) E(evt_xxx_custom_Draw_0) E(evt_xxx_custom_Destroy_0) \
    E(evt_xxx_custom_trigger_Create_0) E(evt_xxx_custom_trigger_Alarm_5) E(evt_xxx_custom_trigger_Alarm_2) \
    E(evt_xxx_custom_trigger_Step_0) E(evt_xxx_custom_trigger_Mouse_53) E(evt_xxx_custom_trigger_Draw_0) \
    E(evt_xxx_custom_trigger_Destroy_0) \
    N(file_ini_open) N(file_ini_create) N(file_ini_destroy) N(file_ini_read_string) N(file_ini_read_real)
// clang-format on
