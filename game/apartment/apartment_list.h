// Names of the apartment's cards: the hub, its panels, the mystery board, the mailbox, the bath, the
// wardrobe, the television and the peephole.
#pragma once

// clang-format off
#define ZV_LIST_apartment(V, F, S, R, C, E, N) \
    V(amp_mix) V(apartments_deck) V(backstory) V(can_load) V(challenge) V(char_portrait) \
    V(chosen_mystery) V(click) V(curtain) V(custom_character) V(custom_mysteries) V(custommystery_order) \
    V(debug) V(dec_misc) V(demo) V(difficulty) V(doom) V(downtown_deck) V(drawer) V(drawer_item) \
    V(duvo_project_done) V(ending) V(ending_seen) V(ending_seen_total) V(endless_mode) V(endscreen) \
    V(evt_storage) V(flavor) V(freq) V(global_deck) V(goddebug_mystery) V(has_mystery) V(havemods) \
    V(home) V(home_check_save) V(hospital_deck) V(house) V(house_hifi) V(house_painting) \
    V(house_secondpaint) V(house_statue) V(house_table) V(house_wall) V(house_wardrobe) V(id) V(ii) \
    V(ile_mysteries) V(intro_trigger) V(isCharacter_custom) V(item_lighthousekeya) V(item_lighthousekeyb) \
    V(item_lighthousekeyc) V(item_lighthousekeyd) V(item_lighthousekeye) V(item_mimislittleproject) \
    V(LOC_cha) V(LOC_enm) V(LOC_home) V(LOC_ui) V(locker) V(manor_deck) V(maxcard_global) V(mys_fiv) \
    V(mys_fou) V(mys_one) V(mys_thr) V(mys_two) V(mysteries) V(mysteries_chosen) V(mystery_completed) \
    V(mystery_ended) V(mystery_ending) V(mystery_Fanlist) V(mystery_fiv) V(mystery_fou) \
    V(mystery_location) V(mystery_one) V(mystery_solved) V(mystery_thr) V(mystery_two) V(nbn) \
    V(newvalign) V(option) V(peeplocation) V(pre_save) V(ritual) V(school_deck) V(seaside_deck) V(sep) \
    V(show_extra) V(standing) V(stat_vary) V(status_meme) V(tab) V(target_platform) V(tebrakol) \
    V(tebrakol_paxmystery) V(telltale) V(thing_pressed) V(timer) V(timer_extra) V(trnsl_home) \
    V(village_deck) V(visible) V(volume_ini) V(warstwa) V(xx) V(xxx) V(zEh) F(audio_sound_gain) \
    F(audio_sound_pitch) F(draw_text) F(ds_list_add) F(ds_list_find_value) F(ds_list_shuffle) \
    F(ds_list_sort) F(is_undefined) F(mouse_check_button_pressed) F(mouse_clear) F(string) \
    F(string_hash_to_newline) F(variable_global_exists) F(variable_instance_exists) E(card_home_Alarm_0) \
    E(card_home_Create_0) E(card_home_Draw_0) E(card_home_KeyPress_18) E(card_home_Step_0) \
    E(card_mailbox_Create_0) E(card_mailbox_Draw_0) E(card_mailbox_Step_0) E(card_mysteryboard_Create_0) \
    E(card_mysteryboard_Draw_0) E(card_mysteryboard_Step_0) \
    V(drank) V(was_filled) V(img) V(text) V(shown) V(sinus) V(townstatus_oilywater) V(item_emptybottle) \
    V(experience) V(trnsl_add_other) V(trnsl_emptybottle) V(spell_name) V(cloth) V(outfit1) V(outfit2) \
    V(outfit3) V(outfit4) V(outfit5) V(outfit6) V(outfit7) V(outfit8) V(outfit9) V(image) V(subimag) \
    V(lil_nug) V(timeline) V(additional_action) V(funds) V(progress_character) V(LOC_san) V(trnsl_december) \
    V(turn) V(frame) V(channel) V(channel_news) V(channel_image) V(call) V(townstatus_mast) V(ruduzi_unlock) \
    V(achiev) V(character) V(scene) V(view) V(trigx) V(trigger) V(yy) V(music_mystery) V(mystery_timer) \
    F(io_clear) F(audio_is_playing) E(card_housebath_Create_0) E(card_housebath_Step_0) \
    E(card_housebath_Draw_0) E(card_clothes_Create_0) E(card_clothes_Step_0) E(card_clothes_Draw_0) \
    E(card_clothes_Mouse_5) E(card_rumors_Create_0) E(card_rumors_Step_0) E(card_rumors_Draw_0) \
    E(card_peephole_Create_0) E(card_peephole_Step_0) E(card_peephole_Draw_0)
// clang-format on
