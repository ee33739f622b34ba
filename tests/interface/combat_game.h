// A small part of the game written against the interface as the game's own sources are: the
// combat queue and its timeline, the end of a turn, and the stamina and reason losses of the
// event cards, over one list of the game's records.
#pragma once

#include "runner/interface/zorvo.h"

// clang-format off
#define COMBAT_GLOBALS(V) \
    V(status_weirdlump) V(status_collapsedlung) V(ritual) V(ritual_active) V(achiev) V(experience) \
    V(body) V(sanity) V(backstory) V(upgrade_morbidinspiration) V(chosen_god) V(kturufu_reason) \
    V(doom) V(log_lines)

#define COMBAT_VARIABLES(V) \
    V(slot) V(slot_max) V(slot_taken) V(slot_now) V(runner) V(turn_active) V(turn) V(turn_display) \
    V(turn_fade) V(tutorial_kick) V(tutorial_improv) V(thing_pressed) V(move_dodge) V(move_brace) \
    V(braced) V(prepared) V(boost_chance) V(desp_mod) V(attacked_this_turn) V(enemy_strongattack) \
    V(combat_tutorial) V(special) V(iu) V(enemy_telegraph) V(enemy_telegraph_fake) V(temp_ritual) \
    V(temp_ritual_effect) V(enemy_type) V(enemy_health) V(stamina_shake) V(reason_shake) \
    V(resolved) V(card) V(name) V(hp) V(moves) V(shouter) \
    V(x) V(alarm) V(depth) V(image_alpha) V(visible)

#define COMBAT_BUILTINS(F) \
    F(string) F(string_upper) F(choose) F(floor) F(show_debug_message) F(array_length)

#define COMBAT_CODE(S, E) \
    S(combatsequence_init) S(combatsequence_clear) S(newcombat_slot) S(combat_action) \
    S(combat_sequenceend) S(log) S(event_stamina_loss) S(event_reason_loss) S(doom_add) S(shout) \
    S(aliasing) \
    E(oEncounter_Create_0) E(oEncounter_Step_0) E(o_curtain_white_Create_0)
// clang-format on

ZV_GAME_DECLARE(COMBAT_GLOBALS, COMBAT_VARIABLES, COMBAT_BUILTINS, COMBAT_CODE)

// The game's entry for its tests.
void CombatGameEntry(SLLVMVars* vars);

// Object indices of the game data the code names.
constexpr int32_t obj_oEncounter = 0;
constexpr int32_t obj_o_newgod = 1;
constexpr int32_t obj_o_curtain_white = 2;
