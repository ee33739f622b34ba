// Names of the readable items: the documents, the cookbook, the forbidden book, Duvo's little
// project, the cassettes and their player.
#pragma once

// clang-format off
#define ZV_LIST_readables(V, F, S, R, C, E, N) \
    V(asset) V(spell_name) V(item_name) V(card) V(spell_description) V(description_sanity) V(opis) \
    V(thing_pressed) V(prickable) V(LOC_small) V(LOC_chl) V(button_pressed) V(trnsl_necronomicon) \
    V(necronomicon) V(text) V(text_shown) V(sep) V(trnsl_upgrade) V(trnsl_upgrade_name) V(mystery_damage) \
    V(experience) V(dexterity) V(bonus_dexterity) V(strength) V(bonus_strength) V(knowledge) \
    V(bonus_knowledge) V(charisma) V(bonus_charisma) V(perception) V(bonus_perception) V(combat_moveenemy) \
    V(trnsl_spellgeneric) V(enemy_health) V(s_enemy_health) V(trnsl_december) V(mysteries_chosen) \
    V(duvo_project) V(duvo_project_done) V(duvo_effect) V(maxstamina_mod) V(funds) V(luck) V(language) \
    V(shown) V(shown_double) V(item_acc_name) V(item_sml_name) V(trnsl_cassetteplayer) V(completed) \
    V(deck_cassettelength) V(deck_cassettebonus) V(deck_cassettelook) V(playing_cassette) V(item_sound) \
    V(item_image) V(item_flavor) V(trnsl_cassettea) V(trnsl_cassetteb) V(trnsl_newcassettec) V(sinus) \
    V(alfa) V(xx) V(yy) V(fade) V(ring1) V(ring2) V(mystery_diary1) V(mystery_diary2) V(trnsl_friendsdiary) \
    V(my_timeline) V(ritual) V(q18pamphletcopy) V(q18ritual) V(mystery_trigger) V(trnsl_vigilpamphlet) \
    V(trnsl_forestnote) \
    F(ds_list_find_value) F(string) F(draw_text) F(string_hash_to_newline) F(merge_color) \
    S(cassette_test) S(cassette_reward) \
    E(itm_144_cookbook_Create_0) E(itm_144_cookbook_Step_0) E(itm_144_cookbook_Draw_0) \
    E(itm_117_necronomicon_Create_0) E(itm_117_necronomicon_Step_0) E(itm_117_necronomicon_Draw_0) \
    E(itm_161_mimislittleproject_Create_0) E(itm_161_mimislittleproject_Alarm_2) \
    E(itm_161_mimislittleproject_Step_0) E(itm_161_mimislittleproject_Draw_0) \
    E(itm_023_cassetteplayer_Create_0) E(itm_023_cassetteplayer_Step_0) E(itm_023_cassetteplayer_Draw_0) \
    E(itm_024_cassettea_Create_0) E(itm_025_cassetteb_Create_0) E(itm_025_cassetteb_Draw_0) \
    E(itm_077_cassettec_Create_0) E(itm_070_friendsdiary_Create_0) E(itm_070_friendsdiary_Draw_0) \
    E(itm_091_vigilpamphlet_Draw_0) E(itm_126_forestnote_Draw_0)
// clang-format on
