// Names of the custom mysteries: the scans of the mystery folder, the panels that offer them, the
// controller, ending card and solved screen of one in play, and the mystery board slot's ending
// display.
#pragma once

// clang-format off
#define ZV_LIST_custommysteries(V, F, S, R, C, E, N) \
    V(ending) V(ending_seen) V(language) V(mystery_endname) V(sep) F(string) S(scr_mysteryboard_display) \
    V(custom_mysteries) V(custom_mystery) V(mystery_Fanlist) V(allMysteries) V(ile_mysteries) V(uuu) V(s) \
    V(working_directory) F(array_length_1d) F(directory_exists) F(ds_list_add) F(ds_list_create) \
    F(ds_list_destroy) F(ds_list_find_value) F(ds_list_shuffle) F(file_find_first) F(file_find_next) \
    F(ini_read_string) F(is_undefined) F(randomise) F(variable_global_exists) \
    S(mod_lookformystery) S(mod_lookformysteryOLD) S(mod_mysteryhome) S(mod_mysteryboard) S(scr_closeini) \
    S(scr_openini) \
    V(custommystery_order) V(mystery_solved) V(lighthouse_mystery) V(cusMys_active) V(cusMys_id) \
    V(chosen_mystery) V(thing_pressed) V(trnsl_home) F(sprite_exists) \
    S(thing) S(instance_create) S(clickable) S(check_mousehover) S(draw_text_hext) S(draw_text_zur) \
    V(a) V(quest_image) V(music_mystery) V(music_combat) V(volume_ini) V(gossip_mystery) V(mystery_name) \
    V(event_max) V(quest_solution_place) V(quest_solution_card) V(mystery_end_choice) V(intro_visible) \
    V(spell_name) V(x) V(tab) V(LOC_ui) V(freq) V(amp_mix) V(card_pack) V(quest_name) V(quest_flavor) \
    V(teraz) V(max_quest) V(hh) V(quest_button) V(newvalign) V(custom) V(my_artt) V(flavormax) V(flavor) \
    V(additional_flavor) V(card_drawn) F(audio_stop_sound) F(audio_create_stream) F(audio_destroy_stream) F(audio_play_sound) F(audio_sound_gain) \
    F(audio_sound_pitch) F(string_hash_to_newline) S(mystery_init_ext) S(mystery_length) \
    S(mystery_soundtrack) S(mystery_text) S(script_mystery_custom) S(scrScript) S(new_card) S(draw_wavy) \
    S(text_init) S(draw_cardpack_end) S(endmystery_init) \
    E(o_quest_xxx_custom_Create_0) E(o_quest_xxx_ending_Create_0) E(o_quest_xxx_ending_Step_0) \
    E(o_quest_xxx_ending_Draw_0) E(o_quest_xxx_END_Create_0)
// clang-format on
