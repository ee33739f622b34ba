// A small sample of game code written against the interface as the game's own sources are (the
// game's fights live in game/combat): an encounter that keeps a tally by rows, steps a cursor
// and calls a script for each step, the run screen's shake, and every call form, over one list
// of the game's records.
#pragma once

#include "runner/interface/zorvo.h"

// clang-format off
#define COMBAT_GLOBALS(V) V(doom) V(log_lines)

#define COMBAT_VARIABLES(V) \
    V(tally) V(runner) V(turn_active) V(stamina_shake) V(resolved) V(card) V(name) V(hp) V(moves) \
    V(shouter) V(x) V(alarm) V(depth) V(image_alpha) V(visible)

#define COMBAT_BUILTINS(F) \
    F(string) F(string_upper) F(choose) F(floor) F(show_debug_message) F(array_length)

#define COMBAT_CODE(S, E) \
    S(tally_add) S(combat_action) S(log) S(doom_add) S(shake) S(shout) S(aliasing) \
    E(oEncounter_Create_0) E(oEncounter_Step_0) E(o_curtain_white_Create_0)
// clang-format on

ZV_GAME_DECLARE(COMBAT_GLOBALS, COMBAT_VARIABLES, COMBAT_BUILTINS, COMBAT_CODE)

// The game's entry for its tests.
void CombatGameEntry(SLLVMVars* vars);

// Object indices of the game data the code names.
constexpr int32_t obj_oEncounter = 0;
constexpr int32_t obj_o_newgod = 1;
constexpr int32_t obj_o_curtain_white = 2;
