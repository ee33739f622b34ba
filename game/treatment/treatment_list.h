// Names of the treatment cards: the hospital, the school nurse and the treatment result cards.
#pragma once

// clang-format off
#define ZV_LIST_treatment(V, F, S, R, C, E, N) \
    V(LOC_ui) V(action) V(additional_action) V(alfa) V(asset) V(button_pressed) V(card_set) \
    V(chance_img) V(curtain_image) V(dark) V(death) V(event_location) V(experience) V(fade) \
    V(fire_image) V(friend_beg) V(hh) V(id) V(location) V(mov) V(music_mystery) V(mystery08) \
    V(mystery_trigger) V(numer) V(nurse_show) V(opis) V(prickable) V(second_image) V(sep) V(shonn) \
    V(shown) V(sinus) V(small_trigger) V(spell_flavor) V(spell_image) V(spell_name) V(start_image) \
    V(tab) V(text) V(thing_pressed) V(top_text) V(townstatus_plague) V(trnsl_add_nurse) \
    V(trnsl_add_treatment) V(trnsl_treatment) V(trnsl_treatment_flavor) V(volume_ini) V(xx) V(yy) \
    F(array_length_1d) F(audio_sound_gain) F(io_clear) F(string_hash_to_newline) \
    F(variable_instance_exists) S(audio_play_sound_ext) S(check_mousehover) S(click_init) S(click_load) \
    S(clickable) S(doom_add) S(draw_card) S(draw_sprite_tiled_area) S(draw_text_hext) S(draw_text_zur) \
    S(draw_wavy) S(instance_create) S(log) S(new_card) S(newcard_item) S(newlook_treatment) \
    S(newscript_asset) S(scrScript) S(small_card_discardtreatment) S(small_card_genericoptions) \
    S(smallcard_treatment_init) S(text_init) S(thing) E(card_action_schoolnurse_Alarm_0) \
    E(card_action_schoolnurse_Create_0) E(card_action_schoolnurse_Draw_0) \
    E(card_action_schoolnurse_Step_0) E(card_action_treatment_Alarm_0) E(card_action_treatment_Create_0) \
    E(card_action_treatment_Destroy_0) E(card_action_treatment_Draw_0) E(card_action_treatment_Step_0) \
    V(item_hospitalpass) V(item_curiouspackage) V(mystery_timer) V(event_teraz) V(mystery_array) \
    V(trnsl_curiouspackage) V(newvalign) S(clickable_text) S(create_glitch)
// clang-format on
