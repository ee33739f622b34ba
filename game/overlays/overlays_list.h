// Names of the overlays and effects: the investigation overlays, the transition curtains, the log's
// banners and panel, the message panels, the small screen effects, the eye scene's worms, the basic
// tutorial.
#pragma once

// clang-format off
#define ZV_LIST_overlays(V, F, S, R, C, E, N) \
    V(cigarettes) V(status_nicotinerush) V(item_cigarettecase) V(roll) V(trnsl_cigarettes) \
    V(trnsl_cigarettecase) V(item_cookbook) V(trnsl_cookbook) V(location) V(townstatus_flood) \
    V(miniroll) V(status_drenched) V(trnsl_townstatus_extra) V(status_insmasulook) V(my_effect) \
    V(LOC_perk) V(xx) V(school_img) V(mansion_img) V(lighthouse_img) V(otherworld_img) V(a) \
    V(image_speed) V(alfa1) V(alfa2) V(alfa3) V(alfa4) V(my_loc) V(townstatus_roadsclosed) \
    V(special_location) V(LOC_home) V(spell_name) V(custom_mystery) V(cusMys_id) V(experience) \
    V(image) V(chibi) V(isCharacter_custom) V(char_portrait) V(status_meme) V(custom_character) \
    V(ally) V(language) V(trn_mystery21) V(sprite_index) \
    F(string) F(string_hash_to_newline) F(sprite_exists) F(draw_text) \
    E(o_investigating_Create_0) E(o_investigating_Step_0) E(o_investigating_Alarm_0) \
    E(o_investigating_Draw_0) V(investigation) E(o_investigating_ext_Create_0) E(o_investigating_ext_Step_0) \
    E(o_investigating_ext_Alarm_0) E(o_investigating_ext_Draw_0) \
    V(chance) V(image) V(xx) V(yy) V(sprite_width) V(sprite_height) V(x) V(y) V(image_index) S(draw_sprite_tiled_area) \
    E(o_curtain_big_Create_0) E(o_curtain_big_Alarm_0) E(o_curtain_big_Other_7) E(o_curtain_big_Draw_0) \
    E(o_curtain_square_Create_0) E(o_curtain_square_Alarm_0) E(o_curtain_square_Other_7) \
    E(o_curtain_square_Draw_0) E(o_curtain_event_Create_0) E(o_curtain_event_Other_7) \
    E(o_curtain_event_Draw_0) E(o_curtain_small_Create_0) E(o_curtain_small_Other_7) \
    E(o_curtain_white_Create_0) E(o_curtain_white_Step_0) E(o_curtain_white_Draw_0) E(o_curtain_Step_0) \
    E(o_allytalk_Create_0) E(o_allytalk_Alarm_0) E(o_allytalk_Step_0) E(o_allytalk_Draw_0) E(o_allytalk_Mouse_53) \
    V(text) V(trigger) V(characters) V(length) V(img) V(message_draw) V(evt_anykey) F(string_copy) F(string_length) \
    F(mouse_clear) \
    V(line01) V(line02) V(line03) V(line04) V(line05) V(line06) V(line07) V(line08) V(line09) V(line10) \
    V(line11) V(line12) V(line13) V(line14) V(line15) V(line16) V(line17) V(line18) V(line19) V(line20) \
    V(my_text) V(timer) V(aa) V(newvalign) V(popup_intro) V(endscreen) V(trafil) V(LOC_ui) V(dec_misc) \
    V(status_paranoia) V(allies) V(current_hour) V(current_minute) V(current_second) \
    F(string_width) S(text_init) S(draw_text_zur) S(scrScript) S(log) \
    E(o_popup_Create_0) E(o_popup_Alarm_0) E(o_popup_Alarm_1) E(o_popup_Draw_0) E(o_popup_up_Create_0) \
    E(o_popup_up_Step_0) E(o_popup_up_Draw_0) E(o_log_Draw_0) E(o_log_Mouse_4) E(o_popup_gen_Create_0) \
    E(o_popup_gen_Alarm_0) \
    V(thing_pressed) V(my_textbig) V(sep) S(click_init) S(click_load) S(gamepad_click) S(clickable) S(thing) \
    S(audio_play_sound_ext) S(draw_text_hext) E(o_combat_message_Create_0) E(o_combat_message_Step_0) \
    E(o_combat_message_Mouse_53) E(o_combat_message_Draw_0) E(o_combatmessage_big_Create_0) \
    E(o_combatmessage_big_Step_0) E(o_combatmessage_big_Mouse_53) E(o_combatmessage_big_Draw_0) \
    V(target) V(glitch_target) V(type) V(cc) V(sfxvolume_ini) V(achiev) V(itemx) V(itemy) V(spedx) V(spedy) \
    V(imm_idx) V(alarm) V(angle) V(imm) F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(variable_global_exists) \
    S(achievement_unlock) S(instance_create) \
    E(o_mark_Create_0) E(o_mark_Alarm_0) E(o_effect_bloodsplat_Create_0) E(o_effect_bloodsplat_Alarm_0) \
    E(o_effect_bloodsplat_Alarm_1) E(o_effect_bloodsplat_Alarm_2) E(o_splatter_Create_0) E(o_splatter_Alarm_0) \
    E(o_glitch_Create_0) E(o_glitch_Alarm_0) E(o_creep_Create_0) E(o_creep_Alarm_0) E(o_creep_Mouse_53) \
    E(o_degradableimage_Create_0) E(o_degradableimage_Step_0) E(o_degradableimage_Draw_0) \
    E(o_degradableimage_Alarm_0) E(o_spiral_black_Create_0) E(o_spiral_black_Step_0) E(o_spiral_black_Draw_0) \
    V(direction) V(image_angle) V(speed) V(screen_fps) V(image_index) V(tab) V(mouse_x) V(mouse_y) \
    E(o_eyecard_worm_Create_0) E(o_eyecard_worm_Alarm_0) E(o_eyecard_worm_Alarm_1) E(o_eyecard_worm_Other_0) \
    E(o_eyecard_worm_Draw_0) E(o_eyecard_blood_Create_0) E(o_eyecard_blood_Step_0) \
    V(text_a) V(text_b) V(text_c) V(text_d) V(text_e) V(text_g) V(text_h) V(text_i) V(tip_a) V(tip_b) V(tip_c) \
    V(tip_d) V(tip_e) V(tip_f) V(tip_g) V(tip_h) V(tip_i) V(text_shown) V(page) V(transl_tutorial) V(tab) \
    V(combat_tutorial) V(e00_text) V(LOC_ui) V(newvalign) S(clickable_text) S(check_mousehover) \
    E(obj_basictutorial_Create_0) E(obj_basictutorial_Step_0) E(obj_basictutorial_Mouse_53) \
    E(obj_basictutorial_Draw_0)
// clang-format on
