// Names of the drawing helpers: wrapped, outlined and styled text, tiled and wavy sprites, the
// event card's header icons and labels, the glitch effect's start, the doom gauge and the rain.
#pragma once

// clang-format off
#define ZV_LIST_drawing(V, F, S, R, C, E, N) \
    V(language) V(short_ini) V(draw_color) V(sep) V(font_chosen) V(xtext) V(ytext) V(xoffset) V(yoffset) \
    V(line_separation) V(wavy_ini) V(i) V(event_location) V(location_icon) V(hh) V(custom_character) \
    V(isCharacter_custom) V(device) V(mouse_x) V(mouse_y) V(x) V(y) V(card_pack) V(card_text) V(alfa) \
    V(time_hour) V(xx) V(yy) V(targ) V(glitch_target) V(a) V(target) V(doom) V(sprite_index) V(rainlist) \
    V(max_raindrops) V(windspeed) V(winddirection) V(length) V(edge) \
    F(draw_text_ext) F(draw_text) F(string_hash_to_newline) F(draw_get_font) F(sprite_get_width) \
    F(sprite_get_height) F(sin) F(merge_color) F(string) F(ds_list_size) F(ds_list_add) \
    F(ds_list_find_value) F(ds_list_set) F(ds_list_delete) \
    S(draw_text_hext) S(draw_text_hext_debug) S(draw_text_outline) S(draw_text_zur) S(draw_text_event) \
    S(draw_text_mapbook) S(draw_text_ending) S(draw_sprite_tiled_area) S(draw_wavy) \
    S(draw_script_event_location) S(draw_cardpack) S(draw_cardpack_end) S(draw_cardpack_outland) \
    S(draw_cardpack_quest) S(draw_cardpack_queststart) S(draw_timecard) S(create_glitch) S(draw_ui_doom) \
    S(scrRain)
// clang-format on
