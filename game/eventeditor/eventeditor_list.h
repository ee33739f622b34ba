// Names of the title menu's event editor tab: its fields, pickers, outcome pages, card preview and
// the custom event file it writes.
#pragma once

// clang-format off
#define ZV_LIST_eventeditor(V, F, S, R, C, E, N) \
    V(tab) V(thing_pressed) V(typing_what) V(inputText) V(cursorPos) V(displayText) V(dir) \
    V(event_image) V(temp_set) V(shown) V(temp_filename) V(filename) V(temp_image) V(temp_author) \
    V(temp_premise) V(temp_name) V(temp_contact) V(temp_location) V(temp_flavor) V(temp_optiona) \
    V(temp_optionb) V(temp_testa) V(temp_testb) V(state) V(location_icon) V(buildup) V(builddown) \
    V(temp_successa) V(temp_winprizea) V(temp_winnumbera) V(temp_failurea) V(temp_failprizea) \
    V(temp_failnumbera) V(temp_successb) V(temp_winprizeb) V(temp_winnumberb) V(temp_failureb) \
    V(temp_failprizeb) V(temp_failnumberb) V(mouse_x) V(mouse_y) V(newvalign) \
    F(string) F(string_insert) F(string_hash_to_newline) F(draw_text) F(file_exists) F(io_clear) \
    F(mouse_check_button_pressed) \
    S(option_tab_eventedit) S(clickable) S(clickable_text) S(check_mousehover) S(thing) S(text_init) \
    S(script_button) S(log) N(file_ini_open) N(file_ini_write_string) N(file_ini_close) N(file_ini_opt_quote_values)
// clang-format on
