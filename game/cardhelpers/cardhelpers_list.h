// Names of the card helpers: the opening of a card screen and the pointer's hit tests, the large
// card renderers, the world checks, the town statuses.
#pragma once

// clang-format off
#define ZV_LIST_cardhelpers(V, F, S, R, C, E, N) \
    V(alfa) V(xx) V(yy) V(sinus) V(roll) V(mov) V(characters) V(img) V(button_pressed) V(thing_pressed) \
    V(hh) V(device) V(mouse_x) V(mouse_y) V(offset_x) V(offset_y) V(x) V(y) V(id) \
    F(collision_point) F(collision_line) \
    S(new_card) S(new_card_ext) S(check_mousehover) S(check_mouse) S(check_mouse_ext) \
    S(check_mousecollision) S(checkfor_smallcards) S(collision_line_first) \
    V(idb) V(stat_vary) V(sanity) V(body) V(doom) V(item_acc_name) V(item_eq_name) V(item_flashlight) \
    V(item_torch) V(trnsl_flashlight) V(trnsl_torch) V(trnsl_heavydutyflashlight) \
    S(dtb_variation) S(check_ending) S(checkfor_lightsource) \
    V(aid) V(asprite) V(aimage) V(asizex) V(asizey) V(aspeedx) V(axstart) V(aystart) V(aypart) V(axx) V(ayy) \
    V(mmm) V(nnn) \
    S(pc88_image_init) S(pc88_update) S(pc88_image_draw) S(pc88_imageblack_init) S(pc88_imageblack_draw) \
    V(item_background) V(item_image) V(card_type) V(alfa) V(item_name) V(item_tags) V(item_flavor) V(item_flavor2) \
    V(typ) V(numer) V(itemcards) V(howmany_upgrades) V(trnsl_weapongeneric) V(my_damage) V(my_speed) V(my_chance) \
    V(damage_result) V(speed_result) V(chance_result) V(debug) V(spell_background) V(sinus) V(spell_image) \
    V(spell_name) V(sep) V(spell_tags) V(spell_flavor) V(fade) F(draw_text) F(merge_color) F(string) \
    F(string_hash_to_newline) \
    S(newlook_itemcard) S(newlook_weaponcard) S(newlook_spell) S(newlook_treatment) \
    V(townstatus_dog) V(townstatus_roadsclosed) V(town_burned) V(townstatus_riots) V(townstatus_plague) \
    V(townstatus_mast) V(townstatus_fumes) V(townstatus_oilywater) V(townstatus_arcane) V(townstatus_pricehike) \
    V(townstatus_flood) V(townstatus_heart) V(townstatus_curfew) V(townstatus_timeskip) V(townstatus_bloodmoon) \
    V(townstatus) V(townstatus_count) V(trnsl_townstatus) V(townaction) V(map_threat) \
    F(ds_list_shuffle) F(ds_list_find_value) F(ds_list_delete) \
    S(new_townstatus) S(new_townstatus_load) S(check_threat)
// clang-format on
