// Names of the combat action descriptions: the tooltip of the action or enemy statistic under the
// pointer, and the preview of an action's time on the turn timeline.
#pragma once

// clang-format off
#define ZV_LIST_actiondescs(V, F, S, R, C, E, N) \
    V(shown) V(shown_double) V(shown_jp) V(attack_timer) V(extra_damage) V(e00_text) V(combat_new) \
    V(dec_misc) V(LOC_cbt) V(LOC_san) V(LOC_add) V(language) V(ouioui) V(level) V(status_panic) \
    V(duvo_effect) V(item_eq_basechance) V(enemy_power) V(my_exp_bonus) V(action_offensive) \
    V(action_defensive) V(action_spiritual) V(action_support) V(item_eq_name) V(item_eq_damage) \
    V(item_eq_time) V(item_eq_boost) V(item_eq_firearm) V(upgrade_cqctraining) V(upgrade_defthandling) \
    V(status_cutarmsinew) V(status_tornmuscle) V(ally_vudor) V(strength) V(dexterity) V(perception) \
    V(knowledge) V(charisma) V(luck) V(combatmod_blessedshell) V(desp_mod) V(combat_specialmoves) \
    V(my_number) V(ally_junko) V(upgrade_runningshoes) V(trnsl_smallcandle) V(shadows) V(allies) \
    V(item_sml_name) V(trnsl_ayakaschalk) V(slot) V(slot_taken) V(slot_max) V(height) V(temp_value) \
    V(status_weirdlump) \
    F(string) F(floor) \
    S(newcombat_movedesc) S(newcombat_showme) S(scrScript) S(scrScript_ext) S(text_init) \
    S(draw_text_outline) S(draw_sprite_tiled_area)
// clang-format on
