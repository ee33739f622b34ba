// Names of the vigil's mansion map q018_map (mystery 18): its events and the variables its
// drawing, texts and button bar share.
#pragma once

// clang-format off
#define ZV_LIST_scenes_vigil(V, F, S, R, C, E, N) \
    V(aa) V(bbb) V(body_missing) V(clap_correct) V(clapped) V(claps_total) V(corridor_progress) \
    V(corridor_text) V(corridor_title) V(experience) V(extra_image) V(fade) V(fm_eye) V(fm_hawado) \
    V(fm_heiress) V(fm_time) V(highlight) V(highlight_timer) V(i1con) V(i2con) V(i3con) V(i4con) V(ii) \
    V(intro) V(intro_text) V(item_vigilpamphlet) V(language) V(location) V(lock) V(LOC_small) \
    V(mouse_x) V(music_mystery) V(my_location) V(my_text) V(mystery_end_choice) V(mystery_timer) \
    V(mystery_trigger) V(name_q18) V(passed) V(perception) V(q18family_member) V(q18location) \
    V(q18missing) V(q18pamphletcopy) V(q18pamphletgot) V(q18ritual) V(q18ritual_drugipart) \
    V(q18ritual_success) V(q18starting) V(q18trigger) V(roll) V(sep) V(shown) V(sinus) V(strength) \
    V(texxt_q18) V(thing_pressed) V(trn_mystery18) V(trnsl_vigilpamphlet) V(volume_ini) V(xx) \
    F(audio_play_sound) F(audio_sound_gain) F(audio_sound_pitch) F(audio_stop_sound) F(io_clear) \
    F(mouse_check_button_pressed) F(string) F(string_hash_to_newline) \
    S(audio_play_sound_ext) S(check_mousehover) S(click_init) S(click_load) S(clickable) \
    S(create_glitch) S(doom_add) S(draw_sprite_tiled_area) S(draw_text_hext) S(draw_text_zur) \
    S(draw_wavy) S(event_reason_loss) S(event_stamina_loss) S(instance_create) S(log) \
    S(newcard_item) S(newcard_spell) S(scrScript) S(text_init) S(thing) \
    S(sq18_basicdraw) S(sq18_textdraw) S(sq18_overlay) S(sq18_basetext) S(sq18_actions) \
    E(q018_map_Create_0) E(q018_map_Alarm_0) E(q018_map_Step_0) E(q018_map_Draw_0)
// clang-format on
