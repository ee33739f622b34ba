// Names of the allies and followers: the roster cards' set-up and faces, the ally and student
// effects, losing an ally and an ally's talk. The cards' events are named in the generated list of
// ally_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_allies(V, F, S, R, C, E, N) \
    S(ally_init_ext) S(ally_init) S(newlook_allycard) S(status_changes_allies) S(ally_kill) \
    S(generic_talk) S(generic_talk_combat) S(gentalk_forest) S(gentalk_village) S(gentalk_hospital) \
    S(gentalk_city) S(generic_talk_generic) \
    S(click_init) S(small_card_typedeck) S(small_card_ext) S(newscript_asset) S(small_card_genericoptions) \
    S(text_init) S(draw_text_hext) S(draw_text_zur) S(draw_sprite_tiled_area) S(thing) S(instance_create) \
    S(doom_add) S(log) S(scrScript) S(scr_checkcurse) S(achievement_unlock) S(event_reason_loss) \
    S(event_stamina_loss) \
    V(thing_pressed) V(card_type) V(spell_type) V(alfa) V(xx) V(yy) V(fire_image) V(button_pressed) \
    V(spell_name) V(numer) V(spell_image) V(chibi) V(back) V(opis) V(important) V(item_image) V(numer_ext) \
    V(prickable) V(asset) V(race) V(fade) V(sinus) V(card) V(name) V(spell_flavor) V(spell_flavor2) \
    V(damage) V(kana_eyes) V(spell_flavora) V(spell_flavorb) V(atr1) V(atr2) V(atr3) V(x) V(y) V(sep) \
    V(funds) V(language) V(LOC_small) V(LOC_cha) V(student_background) V(student_look) V(student_realname) \
    V(student_skill) V(student_name) V(student_brave) V(student_damage) V(strength) V(allies) V(ally) \
    V(nnn) V(achiev) V(target) V(minilist) V(id) V(tt) V(image) V(text) V(event_location) V(trnsl_ally) \
    V(ally01) V(ally02) V(ally03) V(ally04) V(ally05) V(ally06) V(ally07) V(ally08) V(ally09) V(ally10) \
    V(ally11) V(ally12) V(ally19) V(ally20) V(ally21) V(ally22) V(ally24) V(ally25) V(ally26) V(ally27) \
    V(ally28) V(ally29) \
    F(ds_list_find_value) F(ds_list_create) F(ds_list_add) F(ds_list_size) F(string) F(string_hash_to_newline) \
    F(audio_play_sound)
// clang-format on
