// Names of the card framework: the card initialisers, the grants (by object, by name and from the
// run's typed decks), the buttons' look, the cards' action strip,
// the open item card's drawing and the card look-ups by name.
#pragma once

// clang-format off
#define ZV_LIST_cards(V, F, S, R, C, E, N) \
    V(card_look) V(typ) V(numer) V(card) V(spell_image) V(item_image) V(item_name) V(spell_name) V(opis) \
    V(asset) V(card_set) V(card_type) V(sinus) V(alfa) V(xx) V(yy) V(fire_image) V(button_pressed) \
    V(thing_pressed) V(what) V(price) V(type) V(item_weight) V(illicit) V(is_book) V(upgrade_yakuzacard) \
    V(fade) V(prickable) V(item_background) V(item_sound) V(item_eq_damage) V(item_eq_time) \
    V(item_eq_basechance) V(item_flavor) V(item_tags) V(spell_description) V(description_sanity) \
    V(item_flavor2) V(weapon_type) V(my_damage) V(my_speed) V(my_chance) V(hands) V(my_boost) \
    V(damage_result) V(speed_result) V(chance_result) V(my_firearmdamage) V(spell_flavor) \
    V(spell_background) V(idb) \
    V(zz) V(a) V(uu) V(id) V(x) V(language) V(ouioui) V(popup_newcard) V(popup_newspell) \
    V(popup_newinjury) V(spell_deck) V(spell_type) V(deck) V(injury) V(message) V(allitems_deck) \
    V(cookbook_deck) V(curses_deck) V(nastyinjuries_deck) V(injuries_deck) V(treatment_deck) \
    V(curses_mutation_deck) V(magicitem_deck) V(book_deck) V(mask_deck) V(ring_deck) V(pooritem_deck) \
    V(searchroom_deck) V(dogshop_deck) V(dogvillageshop_deck) V(vendingshop_deck) V(hardwareshop_deck) \
    V(pharmacyshop_deck) V(magicshop_deck) V(hideout_deck) \
    F(string_hash_to_newline) F(instance_create_depth) F(ds_list_shuffle) F(ds_list_find_value) \
    F(ds_list_size) \
    S(smallcard_item_init) S(smallcard_art_init) S(smallcard_description_init) S(smallcard_status_init) \
    S(script_item_init) S(card_art) \
    S(newcard_item) S(newcard_item_fronname) S(newcard_spell) S(newcard_spell_ext) \
    S(newcard_spell_fromname) S(newcard_status) S(newcard_injury) S(newcard_curse) \
    S(newcard_status_fromname) S(newcard_injury_fromname) S(newcard_curse_fromname) S(newcard_random) \
    V(os_type) V(mouse_x) V(mouse_y) V(y) V(text_highlight) V(highlight_step) F(gamepad_is_connected) \
    S(script_button) \
    V(action) V(location) V(trnsl_asset) V(free_spell) V(item_medicalkit) V(free_heal) V(item_bandage) \
    V(free_curse) V(chosen_god) V(status_paranoia) V(paxdemo) V(important) V(ally22) V(priest_check_faith) \
    V(shown) V(dec_misc) V(LOC_add) V(LOC_cbt) F(string) \
    S(newscript_asset) \
    V(weapontag) V(trnsl_weapongeneric) V(LOC_small) V(status_meme) V(sep) V(itemcards) V(howmany_upgrades) \
    V(combat_tutorial) V(phase) F(draw_text) \
    S(smallcard_draw) S(itemsmall_show) S(statperk_show) S(smallcard_showdestroy) V(tebrakol) V(content_heiress) \
    V(LOC_cha) V(item_taken) V(item_taken_acc) V(item_taken_sml)
// clang-format on
