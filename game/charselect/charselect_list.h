// Names of the character selection screen (cardgod_character): its state, its events and the
// sections of its Draw event.
#pragma once

// clang-format off
#define ZV_LIST_charselect(V, F, S, R, C, E, N) \
    V(paxdemo) V(newspaper_x) V(newspaper_entered) V(newspaper_black) V(xshake) V(char_back) \
    V(char_backtext) V(paxyy) V(stat_vary) V(difficulty) V(diff_newspaper) V(temp_difficulty) \
    V(progress_character) V(challenge_diff) V(sinus) V(thing_pressed) V(char_sprite) V(yy) \
    V(seedword) V(tebrakol) V(random_game) V(timeline) V(cigarettes) V(debug) V(doom) V(challenge) \
    V(beta_testing) V(special_value) V(achiev) V(LOC_ui) V(skip_options) V(language) V(newvalign) V(sep) \
    V(custom_character) V(extray) V(char_name) V(char_japanese) V(char_type) V(backstory) V(timeline) \
    V(LOC_ni) V(contentperks) V(body) V(sanity) V(difficulty_back) V(difficulty_backtext) \
    V(ttt) V(hh) V(aa) V(depth) V(characters) V(kart) V(length) V(transl_intro_game) V(demo) \
    V(current_mystery) V(intro_ini) V(tapimg) V(message_draw) \
    V(skip_option) V(loading) V(temp_character) V(temp_background) V(isCharacter_custom) \
    V(challenge_portrait) V(challenge_up) V(challenge_string) V(LOC_chl) V(LOC_cha) V(trnsl_december) \
    F(keyboard_check_pressed) F(audio_stop_all) F(audio_play_sound) F(room_goto) F(audio_stop_sound) \
    F(string) F(audio_sound_pitch) F(string_hash_to_newline) F(draw_text) F(ds_list_create) F(ds_list_add) \
    F(ds_list_shuffle) F(ds_list_find_value) F(ds_list_destroy) F(string_length) F(string_copy) \
    F(mouse_check_button_pressed) F(gamepad_button_check_pressed) F(floor) \
    E(cardgod_character_Create_0) E(cardgod_character_Alarm_1) E(cardgod_character_Step_0) \
    E(cardgod_character_Mouse_53) E(cardgod_character_Draw_0) \
    E(cardgod_gameintro_Create_0) E(cardgod_gameintro_Step_0) E(cardgod_gameintro_Mouse_53) \
    E(cardgod_gameintro_Other_10) E(cardgod_gameintro_Draw_0) \
    V(god_image) V(god_name) V(text) V(hud_sprite) V(text) V(hud_sprite) E(cardgod_intro_Mouse_53) E(cardgod_intro_Draw_0) \
    V(x) V(y)
// clang-format on
