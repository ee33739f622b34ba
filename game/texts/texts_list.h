// Names of the text core: the language tables' loader and look-up, text set-up by language,
// wrapping to a pixel width, and the master text loader with the text holder `_transl`. The text
// arrays the holder's tables fill are named in their tables' generated lists.
#pragma once

// clang-format off
#define ZV_LIST_texts(V, F, S, R, C, E, N) \
    V(language) V(tamsk_test) V(line_separation) V(draw_color) V(sep) V(short_ini) \
    V(premystery_value) V(ammo) V(cigarettes) V(text_highlight) V(highlight_step) \
    F(string) F(show_error) F(string_length) F(ord) F(buffer_load) F(buffer_get_size) F(real) \
    F(string_hash_to_newline) F(string_width) F(string_copy) F(string_char_at) F(string_delete) \
    F(is_real) F(variable_global_exists) \
    S(scrCsv_to_grid_new) S(scrCsv_to_grid_new_fromstring) S(scrScript) S(scrScript_ext) \
    S(text_init) S(text_init_japanbig) S(text_init_lang) S(string_wordwrap_width) \
    S(translation_god) S(translation_townstatus) S(translation_demo) S(translation_tgs) \
    S(translation_pax) S(translation_additional) S(translation_combat) S(translation_home) \
    S(translation_popups) \
    E(_transl_Create_0) E(_transl_Alarm_0) E(_transl_Alarm_1) E(_transl_Alarm_2) E(_transl_KeyPress_90)
// clang-format on
