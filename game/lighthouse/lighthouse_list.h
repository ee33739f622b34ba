// Names of the lighthouse: its screen with the key slots, the interior and the ending scene.
#pragma once

// clang-format off
#define ZV_LIST_lighthouse(V, F, S, R, C, E, N) \
    V(LOC_ui) V(achiev) V(candle) V(char_portrait) V(chosen_god) V(combat_tutorial) V(crush_y) V(crushed) \
    V(custom_character) V(debug) V(difficulty) V(doom) V(e01_setup) V(e02_setup) V(e03_setup) V(e04_setup) \
    V(e05_setup) V(event_location) V(event_max) V(event_teraz) V(game_rested) V(ii) V(isCharacter_custom) \
    V(item) V(item_lighthousekeya) V(item_lighthousekeyb) V(item_lighthousekeyc) V(item_lighthousekeyd) \
    V(item_lighthousekeye) V(language) V(lighthouse_deck) V(lighthouse_enemy) V(lighthouse_mystery) \
    V(lighthousekey_open) V(location) V(music_combat) V(music_mystery) V(my_sigil) V(my_sprite) \
    V(mystery_location) V(mystery_timer) V(newvalign) V(paxdemo) V(ritual) V(sep) V(shown) V(shown_big) \
    V(sinus) V(sprite_index) V(state) V(tab) V(thing_pressed) V(transl_pax) V(trnsl_lighthouse) V(visible) \
    V(volume_ini) V(what_demo) F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_all) \
    F(audio_stop_sound) F(draw_text) F(ds_list_find_value) F(io_clear) F(string) F(string_hash_to_newline) \
    E(card_lighthouseending_Alarm_2) E(card_lighthouseending_Create_0) E(card_lighthouseending_Draw_0) \
    E(card_lighthouseending_Step_0) E(card_lighthouseinterior_Create_0) E(card_lighthouseinterior_Draw_0) \
    E(card_lighthouseinterior_Step_0) E(o_lighthouse_Create_0) E(o_lighthouse_Draw_0) E(o_lighthouse_Step_0)
// clang-format on
