// Names of the old-god selection screen (cardgod_godselect): its state, its events, its pages and
// the ways it starts the run.
#pragma once

// clang-format off
#define ZV_LIST_godselect(V, F, S, R, C, E, N) \
    V(buttonoffx) V(buttonoffy) V(page) V(gamemode) V(card_intro) V(characters) V(intro_message) \
    V(intro) V(skill_text) V(message_draw) V(nmessage_draw) V(introtext) V(god) V(thing_pressed) \
    V(s_sigil) V(s_candle) V(shadow) V(freq) V(amp_mix) V(aa) V(hh) V(sep) V(loading) V(game_start) \
    V(volume_ini) V(paxdemo) V(debug) V(LOC_ui) V(LOC_chl) V(achiev) V(random_game) V(endless_mode) \
    V(challenge) V(oldgod_gamemode) V(oldgod_select) V(oldgod_introtext) V(rippler) V(trailer) \
    V(tebrakol) V(trt) V(chosen_god) V(backstory) V(backstory_reminder) V(start_bonus) V(what_demo) \
    V(spell_name) V(trnsl_cauterize) V(x) V(y) V(image_index) V(depth) V(language) V(LOC_hal) V(s_candle) V(nazwa) V(skill_nazwa) V(image) V(god_image) V(LOC_ichi) \
    V(LOC_home) V(LOC_dec) V(oldgod_extra) V(oldgod_screentitle) V(oldgod_screenrule) V(oldgod_screentext) \
    V(oldgod_text) V(godname) V(target_platform) V(xbox_login) V(user_id) V(xxx) V(logo_index) \
    V(music_mystery) V(music_combat) V(current_mystery) V(demo) V(sinus) V(jap_name) V(name) V(text) \
    V(mod1) V(mod2) V(mod3) V(mod4) V(back_name) V(contentperks) V(stat_vary) V(kturufu_reason) \
    V(game_loaded) V(zal_list) V(zal_active) V(continue_data) \
    F(audio_stop_all) F(audio_play_sound) F(audio_sound_gain) F(audio_stop_sound) F(io_clear) \
    F(string_copy) F(string_hash_to_newline) F(ds_list_create) F(ds_list_add) F(ds_list_shuffle) \
    F(ds_list_find_value) F(ds_list_destroy) F(draw_text) F(audio_sound_pitch) F(xboxlive_get_user_count) F(xboxlive_get_user) \
    F(xboxlive_set_rich_presence) F(string) \
    E(cardgod_godselect_Create_0) E(cardgod_godselect_Alarm_0) E(cardgod_godselect_Step_0) \
    E(cardgod_godselect_Mouse_53) E(cardgod_godselect_KeyPress_71) E(cardgod_godselect_Draw_0) \
    E(cardgod_atorasu_Create_0) E(cardgod_atorasu_Alarm_0) E(cardgod_atorasu_Step_0) E(cardgod_atorasu_Draw_0) \
    E(cardgod_zhectast_Create_0) E(cardgod_ithotu_Create_0) E(cardgod_athyola_Create_0) E(cardgod_gozu_Create_0) \
    E(cardgod_ygothaeg_Create_0) E(cardgod_kturufu_Create_0) E(cardgod_herald_Create_0) E(cardgod_3al_Create_0) \
    E(cardgod_random_Create_0) E(cardgod_random_Draw_0) \
    E(cardgod_tgsmenu_Create_0) E(cardgod_tgsmenu_Step_0) E(cardgod_tgsmenu_Draw_0) V(current_mystery_max) \
    V(char_nazwa) V(char_flavor) V(strength) V(dexterity) V(perception) V(knowledge) V(charisma) V(luck) \
    V(char_portrait) V(char_sprite) V(transl_tgs_mystery) V(transl_tgs_mysinfo) V(transl_tgs) V(current_mystery) \
    V(message_draw) V(mouse_x) V(mouse_y) F(string_copy) F(mouse_check_button_pressed) F(string_hash_to_newline) \
    S(script_button) S(text_init_japanbig) S(summon_end)
// clang-format on
