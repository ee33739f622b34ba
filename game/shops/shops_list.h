// Names of the shop cards: the stock record, the shelf and purchase, the shops' frame and each
// shop's own Create and additions.
#pragma once

// clang-format off
#define ZV_LIST_shops(V, F, S, R, C, E, N) \
    V(LOC_small) V(a) V(aa) V(achiev) V(achiev_shibashop) V(alfa) V(ally_queue) V(boughtitem_name) \
    V(boughtitem_price) V(characters) V(death) V(debug) V(difficulty) V(dogChance) V(dogshop_deck) \
    V(dogvillageshop_deck) V(doom) V(event_location) V(funds) V(happy_dog) V(happylemon) \
    V(hardwareshop_deck) V(hh) V(hideout_deck) V(idb) V(illegalden_hired) V(item_bluegem) V(item_brick) \
    V(item_dogtreats) V(item_flavor) V(item_hospitalpass) V(item_image) V(item_name) V(item_softdrink) \
    V(item_tags) V(language) V(line_separation) V(location) V(magicshop_deck) V(miniroll) V(mov) \
    V(music_mystery) V(my_chanc) V(mysteries) V(mystery_location) V(newvalign) V(numer) \
    V(pharmacyshop_deck) V(price) V(random_allies) V(sep) V(shop) V(sinus) V(spell_flavor) \
    V(spell_flavor2) V(spell_image) V(spell_name) V(status_prescriptionrioter) \
    V(student_cheaperpharmacy) V(tFlav) V(tName) V(tOpis) V(tPort) V(tab) V(temp_button) V(temp_numb) \
    V(thing_pressed) V(timeline) V(townstatus_pricehike) V(transl_shops) V(trnsl_add_city) \
    V(trnsl_bluegem) V(trnsl_bottlemilk) V(trnsl_december) V(trnsl_emptybottle) \
    V(trnsl_heavydutyflashlight) V(trnsl_upgrade_extra) V(trnsl_weapongeneric) V(type) \
    V(upgrade_bigspender) V(upgrade_irezumi) V(upgrade_quickshopper) V(upgrade_yakuzacard) \
    V(vendingshop_deck) V(volume_ini) V(xx) V(yy) V(z) V(zakup) F(audio_play_sound) F(audio_sound_gain) \
    F(audio_sound_pitch) F(audio_stop_sound) F(draw_text) F(ds_list_delete) F(ds_list_find_value) \
    F(ds_list_shuffle) F(ds_list_size) F(io_clear) F(is_undefined) F(string) F(string_hash_to_newline) \
    F(variable_instance_exists) S(achievement_unlock) S(audio_play_sound_ext) S(check_mousehover) \
    S(checkfor_smallcards) S(click_init) S(click_load) S(clickable) S(clickable_text) S(doom_add) \
    S(draw_card) S(draw_sprite_tiled_area) S(draw_text_hext) S(draw_text_zur) S(drawcard_doomending) \
    S(instance_create) S(log) S(new_card) S(newcard_item) S(scrScript) S(script_newally_ext) \
    S(script_shiba_shop) S(scriptshop_init) S(scriptshop_init_ext) S(scriptshop_price) \
    S(scriptshop_shelf) S(text_init) S(thing) E(card_action_villageshop_Create_0) \
    E(card_actionhardwarestore_Create_0) E(card_actionillegalden_Create_0) E(card_occultshop_Create_0) \
    E(card_shop_Create_0) E(card_shop_pharmacy_Create_0) E(card_vendingshop_Create_0)
// clang-format on
