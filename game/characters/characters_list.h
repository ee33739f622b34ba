// Names of the investigator roster and the outfit check. The roster's variables are named in its
// generated list.
#pragma once

// clang-format off
#define ZV_LIST_characters(V, F, S, R, C, E, N) \
    S(script_newcharacter) S(unlockables_check) S(achievement_unlock) \
    V(isCharacter_custom) V(item_acc_name) V(item_sml_name) V(achiev) V(trnsl_karukosamask) \
    V(trnsl_ritualrobe) \
    S(script_draw_character) S(script_shake) V(char_x) V(char_outfit) V(char_portrait) V(character) V(heiress) \
    V(cloth) V(custom_character) V(body) V(sanity) V(status_ghastlypresence) V(status_stiches) \
    V(status_insmasulook) V(status_brokennose) V(status_brokenjaw) V(status_faceless) V(status_cursedsigns) \
    V(status_glasseye) V(status_frostbite) V(status_badlybleeding) V(status_slitmouth) V(status_tornmuscle) \
    V(status_holes) V(status_fungalgrowth) V(status_hunger) V(status_coughingblood) V(status_drenched) \
    V(status_burn) V(upgrade_irezumi) V(shadows) V(language) V(debug) V(trnsl_happicoat) V(trnsl_backpack) \
    V(trnsl_stalkersmask) V(trnsl_ritualmask) V(trnsl_funnymask) V(trnsl_ritualmaskpumpkin) \
    V(trnsl_prayerbeads) V(trnsl_crestfallenmask) V(trnsl_demonmask) V(trnsl_spiralhood) V(stamina_shake) \
    V(reason_shake) V(x) V(y) F(keyboard_check_pressed) \
    V(tebrakol) F(ds_list_create) F(ds_list_add) \
    S(newcard_ally_ext) S(newcard_ally_fromname) S(script_newally) S(script_newally_ext) S(newcard_ally_dog) \
    S(follower_backstab) S(instance_create) S(log) S(audio_play_sound_ext) V(zz) V(a) V(aaa) V(noll) V(roll) \
    V(spell_name) V(popup_newcard) V(ouioui) V(ally_queue) V(random_allies) V(my_text) V(ritual_knpha) \
    V(strength) V(dexterity) V(charisma) V(knowledge) V(perception) V(item_taken) \
    F(ds_list_find_value) F(ds_list_shuffle) F(ds_list_destroy)
// clang-format on
