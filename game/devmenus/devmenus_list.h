// Names of the developer console, the show demos' panels and title screen, the combat action
// title cards, the tentacle wave and god_upper.
#pragma once

// clang-format off
#define ZV_LIST_devmenus(V, F, S, R, C, E, N) \
    E(god_upper_Create_0) E(god_upper_Draw_0) \
    S(newgod_debug) S(debug_evt) S(log) S(instance_create) \
    V(debug_item) V(debug_perk) V(debug_spell) V(debug_status) V(debug_command) V(key_input) V(a) \
    V(spell_name) V(popup_newcard) V(debug) V(keyboard_string) V(x) V(y) V(id) \
    F(keyboard_check_pressed) F(io_clear) F(string_copy) \
    S(paxdemo_omenufront) S(paxdemo_characterselect) S(pax2demo_characterselect) S(paxdemo_godselect) \
    S(scrScript) S(text_init) S(clickable) S(scr_systemsave_quick) S(thing) S(options_character) \
    S(pc88_image_draw) S(draw_wavy) S(script_menugod) S(audio_play_sound_ext) \
    V(xx) V(yy) V(thing_pressed) V(paxdemo) V(language) V(LOC_ui) V(trn_mystery07_name) \
    V(trn_mystery16_name) V(mystery_name) V(my_char) V(text) V(paxyy) V(sinus) V(transl_pax) \
    V(music_mystery) V(music_combat) V(volume_ini) V(char_portrait) V(cloth) V(chosen_god) V(visible) \
    V(logo_index) \
    F(draw_text) F(variable_instance_exists) F(string_hash_to_newline) F(audio_stop_sound) \
    F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) \
    E(TGS_menu_Create_0) E(TGS_menu_Draw_0) E(TGS_menu_KeyPress_86) S(script_button) S(action_restart_game) \
    V(my_palette) V(god_name) V(strength) V(dexterity) V(knowledge) V(charisma) V(perception) V(luck) \
    V(backstory) V(difficulty) V(body) V(sanity) V(funds) V(mouse_x) V(mouse_y) V(room_width) \
    V(room_height) F(mouse_check_button_pressed) \
    E(act_001_adrenalinerush_Create_0) E(act_001_adrenalinerush_Draw_0) E(act_002_sneakattack_Create_0) \
    E(act_002_sneakattack_Draw_0) V(spell_image) V(alfa) F(merge_color) \
    E(tentacle_up_Create_0) E(tentacle_up_Step_0) E(tentacle_up_Draw_0) V(wavy_ini) V(screen_fps) \
    V(amp) V(freq) V(amp1) V(amp2) V(amp3) V(amp4) V(amp5) V(amp6) V(amp7) \
    V(hh1) V(hh2) V(hh3) V(hh4) V(hh5) V(hh6) V(hh7)
// clang-format on
