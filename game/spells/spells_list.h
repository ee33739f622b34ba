// Names of the spells: the spell cards' own events, the casting flow and the spell effects. The
// cards' Creates are named in the generated list of spell_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_spells(V, F, S, R, C, E, N) \
    V(aaa) V(additional_quest_goal) V(additional_quest_progress) V(additional_quest_type) \
    V(additonal_quest_progress) V(alfa) V(asset) V(body) V(body_mod) V(button_pressed) V(card_set) \
    V(charisma) V(combat_moveenemy) V(dexterity) V(e00_text) V(enemy_health) V(enemy_penalty) V(enemy_power) \
    V(enemy_type) V(event_location) V(experience) V(fire_image) V(free_curse) V(free_heal) V(free_spell) \
    V(funds) V(item_acc_name) V(item_taken) V(items) V(knowledge) V(language) V(my_text) V(numer) \
    V(perception) V(ritual_active) V(ritual_combat_bonus) V(ritual_knpha) V(ritual_protectivecarvings) \
    V(sanity) V(sanity_mod) V(shadows) V(sidequest) V(spell_background) V(spell_flavor) V(spell_image) \
    V(spell_name) V(spell_shroud) V(spell_sound) V(spell_tags) V(spell_thirdeye) V(spelleffect_teeth) \
    V(stat1) V(stat2) V(status_brokenjaw) V(status_cursedsigns) V(strength) V(tebrakol) V(thing_pressed) \
    V(trnsl_abolish) V(trnsl_absorb) V(trnsl_ancestralstrength) V(trnsl_ashencontract) V(trnsl_awaken) \
    V(trnsl_bindingagony) V(trnsl_brainworms) V(trnsl_cauterize) V(trnsl_enthrallment) V(trnsl_expelevil) \
    V(trnsl_fleshregrowth) V(trnsl_ghostlyspear) V(trnsl_growteeth) V(trnsl_holiday_timewarp) \
    V(trnsl_humanskull) V(trnsl_invisibility) V(trnsl_ithotuflame) V(trnsl_memoryextract) V(trnsl_mend) \
    V(trnsl_midasutouch) V(trnsl_minddrain) V(trnsl_multiplywound) V(trnsl_protectivecarvings) \
    V(trnsl_regeneration) V(trnsl_ritualofknopha) V(trnsl_sealofsavvesh) V(trnsl_shadowshroud) \
    V(trnsl_skinpeel) V(trnsl_spellgeneric) V(trnsl_stat_brokenjaw) V(trnsl_thirdeye) V(trnsl_threadoffate) \
    V(trnsl_witnesscurse) V(upgrade_occultsigns) V(xx) V(yy) S(audio_play_sound_ext) S(cast_spell) \
    S(casting_spell) S(doom_add) S(draw_card) S(event_reason_loss) S(event_stamina_loss) S(instance_create) \
    S(log) S(new_card) S(newcard_random) S(newlook_spell) S(newscript_asset) S(sanity_cost) S(scrScript) V(LOC_ui) \
    S(script_item_init) S(script_newally) S(small_card_genericoptions) S(small_card_item_init) \
    S(smallcard_spellshow) S(spell_discard) S(spell_enemy) S(spell_event) S(spell_generic) S(spell_init) \
    S(spell_script_ritual) S(thing) F(real) F(string) F(string_copy) E(spl_h04_cleansingritual_Create_0) \
    E(spl_h05_turnbeast_Create_0) E(spl_h05_turnbeast_Draw_0) E(spl_012_sealofbramel_Draw_0) \
    E(spl_029_brainworms_Draw_0)
// clang-format on
