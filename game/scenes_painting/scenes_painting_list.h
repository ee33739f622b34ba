// Names of the painting mystery's screen q011_map.
#pragma once

// clang-format off
#define ZV_LIST_scenes_painting(V, F, S, R, C, E, N) \
    V(allow) V(edge) V(eimi) V(eimi_location) V(event_location) V(language) V(length) V(location) \
    V(max_raindrops) V(mouse_x) V(mystery_end_choice) V(mystery_timer) V(mystery_trigger) V(my_progress) \
    V(rainlist) V(rain_active) V(rain_trigger) V(sep) V(sinus) V(tab) V(talk) V(thing_pressed) \
    V(trn_mystery11) V(ttxt) V(ttxt_max) V(ttxt_teraz) V(winddirection) V(windspeed) F(array_length_1d) \
    F(draw_text) F(ds_list_add) F(ds_list_create) F(ds_list_size) F(string) F(string_hash_to_newline) \
    S(check_mousehover) S(click_init) S(click_load) S(clickable) S(draw_text_hext) S(draw_text_zur) \
    S(draw_wavy) S(instance_create) S(log) S(scrRain) S(text_init) S(thing) E(q011_map_Create_0) \
    E(q011_map_Alarm_1) E(q011_map_Step_0) E(q011_map_Draw_0)
// clang-format on
