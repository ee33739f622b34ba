// Names of the inventory rows and card options. The counters' names are in the generated list of
// item_counters.tsv.
#pragma once

// clang-format off
#define ZV_LIST_inventory(V, F, S, R, C, E, N) \
    V(x) V(y) V(items) V(maxitems) V(hidden) V(image_speed) V(thing_pressed) V(checked) V(check_timer) \
    V(check_visible) V(shut) V(tab) V(curtain_image) V(visible) V(spell_name) V(challenge) V(LOC_ui) \
    V(trnsl_policerevolver) V(trnsl_oldshotgun) V(trnsl_sportrifle) V(trnsl_huntingrifle) V(trnsl_semiauto) \
    V(trnsl_december) V(item_mimislittleproject) V(duvo_project_done) V(duvo_project) V(trnsl_bluegem) \
    V(item_bluegem) V(ending_ufo) V(trnsl_rentedbooks) V(trnsl_storage) V(storage) \
    F(collision_point) \
    E(o_item_small_Create_0) E(o_item_small_Alarm_0) E(o_item_small_Alarm_2) E(o_item_small_Alarm_3) \
    E(o_item_small_Step_0) E(o_item_small_Destroy_0) E(o_item_small_Mouse_53) \
    V(number_of_spells) V(maxspells) V(trnsl_spellgeneric) V(trnsl_regeneration) V(trnsl_expelevil) \
    V(spell_regeneration) V(spell_expelevil) V(item_taken) V(id) F(string) \
    E(o_spell_small_Create_0) E(o_spell_small_Alarm_0) E(o_spell_small_Alarm_1) E(o_spell_small_Alarm_2) \
    E(o_spell_small_Step_0) E(o_spell_small_Destroy_0) E(o_spell_small_Mouse_53) \
    V(spell_type) V(img_inx) V(charisma) V(status_rot) V(custom_mystery) V(cusMys_id) V(experience) \
    V(custMys_damagedealt) V(custMys_damagereceive) V(strength) V(dexterity) V(perception) V(knowledge) \
    V(luck) V(cigarettes) V(status_nicotinerush) V(status_nicotinewithdrawal) V(trnsl_stat_nicotinerush) \
    V(trnsl_stat_nicotinewithdrawal) V(trnsl_stat_mayhem) V(doom) V(milestone_milestone) V(LOC_perk) \
    V(LOC_cha) V(student_look) V(ally01) V(ally02) V(ally03) V(ally04) V(ally05) V(ally06) V(ally19) \
    V(ally21) V(ally24) V(ally25) V(ally26) V(ally27) F(ds_list_find_value) \
    E(o_status_small_Create_0) E(o_status_small_Alarm_0) E(o_status_small_Alarm_1) E(o_status_small_Alarm_2) \
    E(o_status_small_Step_0) E(o_status_small_Destroy_0) E(o_status_small_Mouse_53) \
    V(ally) V(ally07) V(ally08) V(ally09) V(ally10) V(ally11) V(ally12) V(ally20) V(ally22) V(ally28) V(ally29) \
    V(trnsl_upgrade) V(necronomicon) V(mystery_numer) V(quest_progress) V(ally_kana) \
    E(o_perk_small_Create_0) E(o_perk_small_Alarm_0) E(o_perk_small_Alarm_1) E(o_perk_small_Alarm_2) \
    E(o_perk_small_Step_0) E(o_perk_small_Destroy_0) E(o_perk_small_Mouse_53) \
    V(endscreen) V(language) V(trnsl_chainsawnofuel) V(trnsl_heavydutyflashlight) V(trnsl_stat_ontherun) \
    V(trnsl_stat_miseryparasite) V(LOC_enm) V(event_location) F(string_length) F(string_copy) \
    F(string_hash_to_newline) \
    V(sprite_index) S(small_card_item_translation) \
    E(o_item_small_Draw_0) E(o_spell_small_Draw_0) E(o_status_small_Draw_0) E(o_perk_small_Draw_0) \
    V(sinus) V(card) V(opis) V(item_name) V(spell_flavor) V(asset) V(numer) V(spell_image) V(item_image) \
    V(card_type) V(prickable) V(fade) V(item_equip_type) V(item_notweight) V(item_flavor) V(spell_description) \
    V(description_sanity) V(item_flavor2) V(item_sound) V(item_background) V(typ) V(deck) V(atr1) V(atr2) \
    V(atr3) \
    V(card_set) V(alfa) V(xx) V(yy) V(fire_image) V(button_pressed) F(variable_global_exists) \
    S(small_card_item_init) S(small_card_upgrade_init) S(small_card_item_init_ext) S(small_card_itemdescription) \
    S(small_card_background) S(small_card_typedeck) S(small_card_atr) \
    V(item_hidden) V(item_hidden_acc) V(item_hidden_sml) V(item_taken_acc) V(item_taken_sml) V(funds) V(price) \
    V(is_book) V(achiev_books) V(achiev) V(additional_quest_type) V(additional_quest_progress) V(trnsl_asset) \
    S(small_card_hide) S(small_card_discard) S(small_card_discardtreatment) S(small_card_discardcurse) \
    S(small_card_sell) S(small_card_storage) S(small_card_throw) S(small_card_talk) S(small_card_letgo) \
    V(cc) V(image_index) V(item_weight) V(temp_throwdamage) V(upgrade_improvise) V(trnsl_cursedcartridge) \
    V(enemy_health) V(s_enemy_health) V(status_paranoia) V(ally00) V(e00_text) V(temp_fund) V(upgrade_partinggift) \
    V(asdf) V(item_eq_name) V(item_acc_name) V(item_sml_name) \
    V(mouse_x) V(mouse_y) V(aa) V(bb) V(my_damage) V(my_speed) V(my_chance) V(item_eq_damage) V(item_eq_time) \
    V(item_eq_basechance) V(desc) V(bbb) V(my_text) F(draw_text) \
    S(small_card_ext) S(small_card_ext_deck) S(small_card_weapon) S(small_card_description) \
    V(maxstamina_mod) V(free_heal) V(free_curse) V(gary_faith) V(priest_check_faith) V(name) V(damage) \
    V(enemy_name) V(ritual_knpha) V(roll) V(LOC_cbt) V(upgrade_selftherapy) V(trnsl_upgrade_extra) \
    V(item_kiriesbag) V(trnsl_kiriesbag) V(spells_forgotten) V(trnsl_bandage) V(trnsl_medicalkit) \
    S(small_card_genericoptions) F(variable_instance_exists) \
    E(o_item_Mouse_53) E(o_item_Step_0) E(o_item_Draw_0) E(o_item_Alarm_3) E(o_spell_Mouse_53) E(o_spell_Step_0) \
    E(o_spell_Draw_0) E(o_status_card_Mouse_53) E(o_status_card_Step_0) E(o_treatment_Step_0) E(o_card_Mouse_53) \
    V(back) V(music_mystery) V(volume_ini) V(mystery_timer) F(audio_play_sound) F(audio_sound_gain) \
    F(audio_stop_sound) \
    E(o_card_storage_Create_0) E(o_card_storage_Step_0) E(o_card_storage_Draw_0) E(o_card_storage_Destroy_0) \
    V(illicit)
// clang-format on
