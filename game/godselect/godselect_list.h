// Names of the old-god selection screen (cardgod_godselect): its state, its events, its pages and
// the ways it starts the run.
#pragma once

// clang-format off
#define ZV_LIST_godselect(V, F, S, R, C, E, N) \
    V(buttonoffx) V(buttonoffy) V(page) V(gamemode) V(card_intro) V(characters) V(intro_message) \
    V(intro) V(skill_text) V(message_draw) V(nmessage_draw) V(introtext) V(god) V(thing_pressed) \
    V(s_sigil) V(s_candle) V(shadow) V(freq) V(amp_mix) V(aa) V(hh) V(sep) V(loading) V(game_start) \
    V(volume_ini) V(paxdemo) V(debug) V(LOC_ui) V(LOC_chl) V(achiev) V(random_game) V(endless_mode) \
    V(challenge) V(oldgod_gamemode) V(oldgod_select) V(oldgod_introtext) V(rippler) V(trailer) \
    V(tebrakol) V(trt) V(chosen_god) V(backstory) V(backstory_reminder) V(start_bonus) V(what_demo) \
    V(spell_name) V(trnsl_cauterize) V(x) V(y) V(image_index) V(depth) V(language) V(LOC_hal) V(s_candle) \
    F(audio_stop_all) F(audio_play_sound) F(audio_sound_gain) F(audio_stop_sound) F(io_clear) \
    F(string_copy) F(string_hash_to_newline) F(ds_list_create) F(ds_list_add) F(ds_list_shuffle) \
    F(ds_list_find_value) F(ds_list_destroy) F(draw_text) \
    E(cardgod_godselect_Create_0) E(cardgod_godselect_Alarm_0) E(cardgod_godselect_Step_0) \
    E(cardgod_godselect_Mouse_53) E(cardgod_godselect_KeyPress_71) E(cardgod_godselect_Draw_0)
// clang-format on
