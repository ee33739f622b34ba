// Short forms for game code: the commonest reads and calls of an event or script in one word,
// so that the C++ line reads like the script's.
//
//     //> hp -= 3;
//     VAR(hp) -= 3;                          // ZVVar(self, g_VAR_hp): built-ins too (VAR(x) = 50)
//     //> global.doom += 1;
//     GVAR(doom) += 1;                       // ZVGlobal(g_VAR_doom)
//     //> newcombat_slot("ATK", 25);
//     CALL(newcombat_slot, L_ATK, 25);       // the game's script vql_Script_newcombat_slot
//     //> var s = string(hp);
//     ZVRValue s = FUNC(string, VAR(hp));    // the builtin by its record g_FUNC_string
//     //> with (_transl) translation_god();
//     WITH(game_objects::_transl) CALL(translation_god);   // self is each target in turn
//
// They use the frame's `self` and `other`, so they stand only inside a script or event body.
#pragma once

#include "runner/interface/zv_calls.h"
#include "runner/interface/zv_vars.h"

#define VAR(name) ZVVar(self, g_VAR_##name)
#define GVAR(name) ZVGlobal(g_VAR_##name)
#define CALL(script, ...) ZVCall(self, other, vql_Script_##script __VA_OPT__(, ) __VA_ARGS__)
#define FUNC(builtin, ...) ZVCall(self, other, g_FUNC_##builtin __VA_OPT__(, ) __VA_ARGS__)
#define WITH(target) \
    for ([[maybe_unused]] ZVObjectBase * zv_with_target : ZVWith(self, other, ZVRValue(target)))
