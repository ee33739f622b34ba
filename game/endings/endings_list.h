// Names of the ending screens and the end-of-run summary.
#pragma once

// clang-format off
#define ZV_LIST_endings(V, F, S, R, C, E, N) \
    V(jingle) V(timer) V(text_art) V(text_top) V(text_bottom) V(sep) V(hud_sprite) V(death_screen) \
    V(ending) V(achiev) V(pax_c) V(school_c) V(endscreen) V(volume_ini) V(paxdemo) V(target_platform) \
    V(debug) V(transl_endingtext) V(oldgod_endinga) V(oldgod_endingb) V(oldgod_endingc) V(LOC_ni) V(aa) \
    V(hh) V(a) V(thing_pressed) V(char_portrait) V(backstory) V(difficulty) V(doom) V(depth) \
    V(sprite_index) V(trnsl_ending) V(temp_death) V(temp_slota) V(temp_slotb) V(temp_slotc) \
    V(temp_timeline) V(temp_townaction) V(temp_mysterysolved) V(temp_endc) V(temp_enda) V(temp_endb) \
    V(temp_endd) V(temp_diff) V(temp_min) V(temp_sec) V(message_top) V(temp_newachievements) \
    V(temp_newevents) V(temp_newenemies) V(mystery_solved) V(body) V(sanity) V(item_eq_name) \
    V(item_acc_name) V(item_sml_name) V(timeline) V(townaction_selected) V(townaction_quene) V(tebrakol) \
    V(my_minute) V(my_second) V(challenge) V(LOC_chl) V(LOC_ichi) V(LOC_ui) V(trnsl_december) V(ouioui) \
    V(level) V(backstory_saved) V(god_name) V(language) V(line01) V(line02) V(line03) V(line04) \
    V(newvalign) V(endscreen_lock) V(x) V(y) V(cloth) V(status_stiches) V(upgrade_irezumi) \
    V(status_insmasulook) V(trnsl_karukosamask) V(status_brokennose) V(status_brokenjaw) \
    V(status_faceless) V(trnsl_happicoat) V(trnsl_ritualrobe) V(status_cursedsigns) V(trnsl_backpack) \
    V(status_glasseye) V(status_frostbite) V(status_badlybleeding) V(status_slitmouth) \
    V(status_tornmuscle) V(status_holes) V(status_hunger) V(status_coughingblood) V(status_drenched) \
    V(status_burn) V(trnsl_spiralhood) V(trnsl_stalkersmask) V(trnsl_ritualmask) V(trnsl_funnymask) \
    V(trnsl_prayerbeads) V(trnsl_crestfallenmask) \
    F(audio_stop_all) F(audio_play_sound) F(audio_sound_gain) F(room_goto) F(string) F(round) \
    F(string_hash_to_newline) \
    S(ending_init) S(endscreen_draw) \
    E(ending_doom_Alarm_0) E(ending_doom_Step_0) E(ending_doom_Draw_0) E(ending_reason_Draw_0) \
    E(ending_stamina_Draw_0) E(ending_scissorwoman_Step_0) E(ending_otherworld_Step_0) \
    E(ending_acid_Mouse_4) E(ending_main_Create_0) E(ending_main_Draw_0) E(ending_doomkturufu_Create_0) \
    E(ending_doomzhectast_Create_0) E(ending_scissorwoman_Create_0) E(ending_fertiliy_Create_0) \
    E(ending_fertiliy_Alarm_0) E(ending_fertiliy_Step_0) E(ending_fertiliy_Draw_0) E(ending_good_Create_0)
// clang-format on
