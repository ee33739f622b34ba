// Names of the item card objects and of the cards with behaviour of their own. The common
// Create's events are named in the generated list of item_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_itemcards(V, F, S, R, C, E, N) \
    V(mystery_key) V(happylemon) V(trnsl_lighthousekeya) V(trnsl_lighthousekeyb) V(trnsl_lighthousekeyc) \
    V(trnsl_lighthousekeyd) V(trnsl_lighthousekeye) V(trnsl_softdrink) \
    E(itm_079_lighthousekeya_Create_0) E(itm_080_lighthousekeyb_Create_0) E(itm_081_lighthousekeyc_Create_0) \
    E(itm_082_lighthousekeyd_Create_0) E(itm_083_lighthousekeye_Create_0) E(itm_110_happylemon_Create_0) \
    E(itm_004_nicering_Create_0) E(itm_004_nicering_Draw_0) E(itm_020_bluegem_Create_0) \
    E(itm_062_prescription_Create_0) E(itm_039_champagne_Create_0) E(itm_160_boxcutterbroken_Create_0) \
    E(itm_h03_lostwallet_Create_0) E(itm_003_steelpipe_Create_0) \
    V(trnsl_nicering) V(trnsl_bluegem) V(trnsl_prescription) V(trnsl_champagne) V(trnsl_boxcutter) \
    V(trnsl_boxcutterbroken) V(item_taken_sml) V(item_hidden_sml) V(id) V(items) V(item_equip_type) V(thing_pressed) \
    V(numer) V(funds) V(price) V(additional_quest_type) V(additional_quest_progress) V(fade) V(ending_ufo) \
    V(event_location) V(item_flavor) V(card) V(asset) V(card_look) V(item_name) V(typ) \
    S(smallcard_draw) S(script_item_equip) S(script_item_use) S(thing) S(audio_play_sound_ext) S(item_script_sml) \
    S(small_card_genericoptions) S(draw_sprite_tiled_area) \
    V(trnsl_steelpipe) V(item_tags) V(card_set) V(alfa) V(xx) V(yy) V(fire_image) V(button_pressed) \
    V(item_eq_damage) V(item_eq_time) V(item_eq_basechance) S(small_card_item_init) S(small_card_background) \
    S(small_card_itemdescription) S(small_card_item_init_ext) S(small_card_typedeck)
// clang-format on
