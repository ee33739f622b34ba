// Names of the equipment slots, equipping, item use, the home storage, the scripted item cards and
// the combat slash effect. The names the equip tables use are in their generated lists.
#pragma once

// clang-format off
#define ZV_LIST_equipment(V, F, S, R, C, E, N) \
    S(item_script_equip) S(item_script_accuip) S(item_script_smluip) S(item_script_eq) S(item_script_acc) \
    S(item_script_sml) S(item_script_weapon) S(acc_check) S(eq_check) S(script_item_equip) \
    S(scrScript) S(log) S(event_stamina_loss) S(event_reason_loss) S(doom_add) S(thing) S(new_card) \
    S(combat_itemswap) S(audio_play_sound_ext) \
    V(LOC_small) V(combat_tutorial) V(items) V(maxitems) V(item_eq_card) V(item_eq_name) V(item_taken) \
    V(item_hidden) V(hidden) V(id) V(language) V(item_name) V(thing_pressed) V(item_acc_card) V(item_acc_name) \
    V(item_taken_acc) V(item_hidden_acc) V(item_sml_card) V(item_sml_name) V(item_taken_sml) V(item_hidden_sml) \
    V(item_eq_result) V(item_eq_enemy_roll) V(item_eq_run_roll) V(item_eq_attack) V(item_eq_firearm) \
    V(item_eq_type) V(item_eq_strength) V(strength) V(item_eq_luck) V(luck) V(iu) V(item_acc_result) \
    V(item_acc_enemy_roll) V(item_acc_run_roll) V(item_acc_extradamage) V(timemod_spiritual_slotb) \
    V(item_acc_maxstamina) V(item_acc_stamina) V(item_acc_knowledge) V(knowledge) V(item_acc_perception) \
    V(perception) V(item_acc_reason) V(item_sml_run_roll) V(item_sml_throw) V(timemod_spiritual_slotc) \
    V(timemod_offensive_slotc) V(item_sml_maxstamina) V(item_sml_maxreason) V(item_sml_special) \
    V(status_faceless) V(zz) V(x) V(y) V(a) V(spell_name) V(spell_type) V(popup_newcard) V(ouioui) \
    V(item_sml_faith) V(gary_faith) V(item_sml_reason) V(item_sml_luck) V(item_sml_dexterity) V(dexterity) \
    V(item_sml_charisma) V(charisma) V(item_sml_perception) V(item_sml_strength) V(item_sml_doom) \
    V(item_eq_damage) V(my_damage) V(item_eq_time) V(my_speed) V(item_eq_basechance) V(my_chance) \
    V(item_eq_boost) V(my_boost) V(type) V(swapp) V(item_sound) V(my_firearmdamage) V(visible) \
    V(storage) V(LOC_spl) V(trnsl_storage) V(newvalign) V(LOC_ui) V(back) V(xx) V(yy) V(image_speed) \
    S(script_storage_item) S(script_storage_add) S(script_storage_fromequip) S(script_storage_delete) \
    S(scriptstorage_basic) S(scriptstorage_slot) S(scripted_item) S(scripted_item_ext) S(text_init) \
    S(draw_text_zur) S(clickable) S(clickable_text) S(checkfor_smallcards) S(instance_create) \
    E(oeff_combatslash_Create_0) E(oeff_combatslash_Other_7) E(oeff_combatslash_Draw_0) \
    V(achiev) V(allies) V(ammo) V(bbb) V(bonus_dexterity) V(can_run) V(char_portrait) V(cigarettes) \
    V(combat_enemydead) V(combat_moveenemy) V(combatmod_blessedshell) V(deck_cassettebonus) \
    V(deck_cassettelength) V(doom) V(e57_setup) V(effect) V(enemy_health) V(enemy_name) V(enemy_power) \
    V(enemy_reward) V(enemy_reward_type) V(enemy_run) V(enemy_type) V(experience) V(free_curse) V(funds) \
    V(item_casssetteplayer) V(item_chainsawnofuel) V(item_experimentaldrug) V(item_image) \
    V(item_painmedication) V(item_sewingkit) V(maxstamina_mod) V(my_text) V(mystery_damage) \
    V(playing_cassette) V(runner) V(s_enemy_health) V(slot_max) V(slot_taken) V(status_glasseye) \
    V(status_hunger) V(status_nicotinerush) V(status_nicotinewithdrawal) V(status_prescriptionrioter) \
    V(status_stiches) V(trnsl_anatomybook) V(trnsl_baseball) V(trnsl_blackhair) V(trnsl_blessedshell) \
    V(trnsl_bottlemilk) V(trnsl_bronzecrucifix) V(trnsl_canofacid) V(trnsl_chainsawnofuel) \
    V(trnsl_checkbook) V(trnsl_cigarettes) V(trnsl_corpsedust) V(trnsl_curseddoll) V(trnsl_dustofseeing) \
    V(trnsl_favoritesnacks) V(trnsl_filmroll) V(trnsl_fuel) V(trnsl_glasseye) V(trnsl_gobletblood) \
    V(trnsl_grimoire) V(trnsl_holycandle) V(trnsl_librarynotes) V(trnsl_longpigsteak) V(trnsl_lumpofflesh) \
    V(trnsl_medicalkit) V(trnsl_mummifiedheart) V(trnsl_nicering) V(trnsl_occultdiary) V(trnsl_oldcoin) \
    V(trnsl_pocketknife) V(trnsl_prescription) V(trnsl_prescriptionpills) V(trnsl_ritualmaskpumpkin) \
    V(trnsl_salt) V(trnsl_sewingkit) V(trnsl_sewingkithair) V(trnsl_stuffedtoy) V(trnsl_tomeofrot) \
    V(trnsl_winebottle) V(turn_active) \
    S(script_item_use) S(newcard_status) S(newcard_item) S(newcard_spell) S(newcard_curse) S(newcard_injury) \
    S(newcard_random) S(small_card_discard) S(achievement_unlock) F(ds_list_find_value) F(audio_play_sound) \
    F(string) F(string_length) F(string_copy) F(string_hash_to_newline) F(draw_text)
// clang-format on
