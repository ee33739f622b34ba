// Names of the school mystery's own screen q007_map and its option buttons' script.
#pragma once

// clang-format off
#define ZV_LIST_scenes_school(V, F, S, R, C, E, N) \
    V(a) V(aaa) V(achiev) V(alfa) V(ammo) V(amp_mix) V(back) V(button_pressed) V(creep_peek) V(death) \
    V(debug) V(evt_resolve) V(evt_storage) V(experience) V(freq) V(headpillar) V(hh) V(hit) V(hold) \
    V(icona) V(iconb) V(iconc) V(icond) V(icone) V(icon_phase) V(icon_run) V(icon_timer) V(image_index) \
    V(imm) V(item_from_locker) V(item_tinykey) V(knocked) V(language) V(lock) V(LOC_cbt) V(mousestartx) \
    V(mouse_x) V(mouse_y) V(movefade) V(music_mystery) V(mystery07_myring1) V(mystery07_myring2) \
    V(mystery_diary1) V(mystery_diary2) V(mystery_end_choice) V(mystery_item) V(mystery_location) \
    V(mystery_timer) V(my_text) V(my_timeline) V(newvalign) V(peek) V(q07locker) V(ritual) V(roll) \
    V(sacred_symbol) V(school_d) V(sep) V(shake_x) V(shake_y) V(shown) V(sinus) V(spell_name) V(targ) \
    V(target) V(thing_pressed) V(timeline) V(town_burned) V(trnsl_mystery07) V(trnsl_tinykey) \
    V(trn_mystery07) V(tText) V(ttimage) V(view_lock) V(volume_ini) V(warstwa) V(xx) V(xxmouse) V(yy) \
    V(yyfade) V(yyy) F(array_length_1d) F(audio_sound_gain) F(audio_sound_pitch) F(io_clear) F(is_undefined) \
    F(mouse_check_button) F(mouse_check_button_pressed) F(mouse_clear) F(string_hash_to_newline) \
    S(achievement_unlock) S(audio_play_sound_ext) S(check_mousehover) S(clickable) S(clickable_text) \
    S(draw_card_inv) S(draw_card_inv_ext) S(draw_text_hext) S(draw_text_zur) S(draw_wavy) \
    S(event_reason_loss) S(event_stamina_loss) S(event_step) S(instance_create) S(log) \
    S(mystery_07_scripts) S(new_card) S(newcard_item) S(scrScript) S(text_init) S(thing) \
    E(q007_map_Create_0) E(q007_map_Step_0) E(q007_map_Alarm_2) E(q007_map_Alarm_3) E(q007_map_Alarm_4) \
    E(q007_map_Keyboard_13) E(q007_map_KeyPress_17) E(q007_map_Draw_0)
// clang-format on
