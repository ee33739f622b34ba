// Names of the train mysteries' screens: mystery 16's map o_pax_map and school entrance
// o_pax_school, mystery 17's path map q017_pax02_map and barrels o_q17_barrel.
#pragma once

// clang-format off
#define ZV_LIST_scenes_train(V, F, S, R, C, E, N) \
    V(alfa) V(allow) V(amp_mix) V(barrel_open) V(bbb) V(characters) V(death) V(debug) V(edge) \
    V(event_max) V(event_teraz) V(freq) V(hh) V(img) V(investigation) V(language) V(length) V(location) \
    V(LOC_mys) V(LOC_ui) V(max_raindrops) V(messagea) V(messageb) V(mini_Text) V(move) \
    V(mystery_location) V(mystery_timer) V(mystery_trigger) V(my_goal) V(my_show) V(my_text) \
    V(newvalign) V(open) V(path) V(rain) V(rainlist) V(rain_trigger) V(sep) V(shake_x) V(shake_y) \
    V(shown) V(sinus) V(specjal) V(sprite_index) V(thing_pressed) V(tLoc) V(top_show) V(tReas) \
    V(trn_mystery16_map) V(update) V(winddirection) V(windspeed) V(xx) V(xxx) V(yy) V(yyy) F(draw_text) \
    F(ds_list_add) F(ds_list_create) F(ds_list_size) F(io_clear) F(string) F(string_hash_to_newline) \
    S(audio_play_sound_ext) S(check_mousehover) S(click_init) S(click_load) S(clickable) \
    S(clickable_text) S(draw_card) S(draw_text_hext) S(draw_text_zur) S(draw_wavy) S(event_reason_loss) \
    S(event_stamina_loss) S(event_step) S(gamepad_click) S(instance_create) S(log) S(new_card) \
    S(newcard_item) S(scrRain) S(scrScript) S(text_init) S(thing) E(q017_pax02_map_Create_0) \
    E(q017_pax02_map_Step_0) E(q017_pax02_map_KeyPress_17) E(q017_pax02_map_Draw_0) \
    E(o_pax_map_Create_0) E(o_pax_map_Alarm_1) E(o_pax_map_Step_0) E(o_pax_map_Draw_0) \
    E(o_pax_school_Create_0) E(o_pax_school_Step_0) E(o_pax_school_Mouse_53) E(o_pax_school_Draw_0) \
    E(o_q17_barrel_Create_0) E(o_q17_barrel_Step_0) E(o_q17_barrel_Draw_0)
// clang-format on
