// Names of the hospital mystery's map q008_map and its corridor scene q008_hospitalcorridor.
#pragma once

// clang-format off
#define ZV_LIST_scenes_hospital(V, F, S, R, C, E, N) \
    V(additonal) V(death) V(debug) V(evt_storage) V(item_curiouspackage) V(LOC_dec) V(LOC_ui) \
    V(low_head) V(mouse_x) V(mouse_y) V(music_mystery) V(mystery08) V(mystery_timer) V(mystery_trigger) \
    V(my_header) V(my_text) V(sep) V(shown) V(sinus) V(sprite_index) V(step) V(tab) V(thing_pressed) \
    V(townaction) V(townstatus_dog) V(volume_ini) V(weather) F(audio_sound_gain) F(draw_text) \
    F(mouse_check_button_pressed) F(string_hash_to_newline) S(audio_play_sound_ext) S(check_mousehover) \
    S(click_init) S(click_load) S(clickable) S(draw_text_hext) S(draw_text_zur) S(draw_wavy) \
    S(instance_create) S(newcard_item) S(scrScript) S(script_button) S(scriptstorage_basic) S(text_init) \
    S(thing) E(q008_map_Create_0) E(q008_map_Step_0) E(q008_map_Draw_0) E(q008_map_KeyPress_68) \
    E(q008_hospitalcorridor_Create_0) E(q008_hospitalcorridor_Draw_0)
// clang-format on
