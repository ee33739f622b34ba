// A sample of game code written as the game's sources are: a tally by rows (element writes with a
// computed index, compound assignment, the result of a script), an encounter's Create and Step
// events (built-in variables, a struct and a method, a with-loop), writes through an object
// index, and every call form with its result as its argument. Each function carries its script in
// the comment lines that begin with "//>".
//
// Built with -Werror: the interface must compile warning-free in game code.
#include "tests/interface/combat_game.h"

ZV_GAME_DEFINE(COMBAT_GLOBALS, COMBAT_VARIABLES, COMBAT_BUILTINS, COMBAT_CODE, CombatGameEntry)

namespace {
ZVLiteral L_Ghoul("Ghoul");
ZVLiteral L_ATK("ATK");
ZVLiteral L_DODGE("DODGE");
ZVLiteral L_shade("shade");
ZVLiteral L_shaken("shaken by ");
}  // namespace

//> function tally_add(row, amount) {
//>     var now = row + 0;
//>     tally[now][0] += amount;
//>     if (tally[now][0] < 10) tally[now][0] = 10;
//>     tally[now][1] = string(tally[now][0]);
//>     return tally[now][0];
//> }
ZVRValue& vql_Script_tally_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    ZVRValue now = arg[0] + 0;
    VAR(tally)[now][0] += arg[1];
    if (VAR(tally)[now][0] < 10) VAR(tally)[now][0] = 10;
    VAR(tally)[now][1] = FUNC(string, VAR(tally)[now][0]);
    result = VAR(tally)[now][0];
    return result;
}

//> function combat_action(code) {
//>     resolved[array_length(resolved)] = code;
//> }
ZVRValue& vql_Script_combat_action(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    VAR(resolved)[FUNC(array_length, VAR(resolved))] = arg[0];
    return result;
}

//> function log(text) {
//>     global.log_lines[array_length(global.log_lines)] = text;
//> }
ZVRValue& vql_Script_log(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    GVAR(log_lines)[FUNC(array_length, GVAR(log_lines))] = arg[0];
    return result;
}

//> function doom_add(n) {
//>     global.doom += n;
//>     return global.doom;
//> }
ZVRValue& vql_Script_doom_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    GVAR(doom) += arg[0];
    result = GVAR(doom);
    return result;
}

//> function shake(n) {
//>     o_newgod.stamina_shake = n;
//>     doom_add(floor(n / 2));
//>     log("shaken by " + string(n));
//> }
ZVRValue& vql_Script_shake(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVAt(obj_o_newgod, g_VAR_stamina_shake) = arg[0];
    ZVCall(self, other, g_Script_vql_Script_doom_add, FUNC(floor, arg[0] / 2));
    CALL(log, L_shaken + FUNC(string, arg[0]));
    return result;
}

//> function shout(text) {
//>     return string_upper(text);
//> }
ZVRValue& vql_Script_shout(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = FUNC(string_upper, arg[0]);
    return result;
}

// Every call form with its result as its argument.
//> function aliasing() {
//>     var s = "shade";
//>     s = string_upper(s);
//>     s = shout(s);
//>     s = shouter(s);
//>     s = script_execute(shout, s);
//>     return s;
//> }
ZVRValue& vql_Script_aliasing(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    ZVRValue s = L_shade;
    s = FUNC(string_upper, s);
    s = CALL(shout, s);
    s = ZVCall(self, other, VAR(shouter), s);
    s = ZVCall(self, other, g_Script_vql_Script_shout, s);
    result = std::move(s);
    return result;
}

//> // oEncounter: Create
//> tally = [[0, ""], [0, ""], [0, ""]];
//> runner = 310;
//> turn_active = false;
//> card = {name: "Ghoul", hp: 12, moves: ["ATK", "DODGE"]};
//> shouter = method(self, shout);
//> x = 10;
//> alarm[0] = 5;
//> resolved = [];
void vql_Object_oEncounter_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(tally) =
        ZVArray({ZVArray({0, ZVString("")}), ZVArray({0, ZVString("")}), ZVArray({0, ZVString("")})});
    VAR(runner) = 310;
    VAR(turn_active) = false;
    VAR(card) = ZVStruct({{g_VAR_name, L_Ghoul}, {g_VAR_hp, 12}, {g_VAR_moves, ZVArray({L_ATK, L_DODGE})}});
    VAR(shouter) = ZVMethod(self, vql_Script_shout);
    ZVX(self) = 10;
    ZVAlarm(self, 0) = 5;
    VAR(resolved) = ZVArray({});
}

//> // oEncounter: Step (a cursor that calls a script every 10 units)
//> if (turn_active != true) exit;
//> runner += 3;
//> if (runner > 400) {
//>     turn_active = false;
//>     with (o_curtain_white) depth = -100;
//>     exit;
//> }
//> if (runner % 10 == 0) combat_action(string(runner));
void vql_Object_oEncounter_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(turn_active) != true) return;
    VAR(runner) += 3;
    if (VAR(runner) > 400) {
        VAR(turn_active) = false;
        for (ZVObjectBase* curtain : ZVWith(self, other, ZVRValue(obj_o_curtain_white)))
            ZVDepth(curtain) = -100;
        return;
    }
    if (VAR(runner) % 10 == 0) ZVCall(self, other, vql_Script_combat_action, FUNC(string, VAR(runner)));
}

//> // o_curtain_white: Create
//> image_alpha = 1;
//> visible = true;
void vql_Object_o_curtain_white_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageAlpha(self) = 1;
    ZVVisible(self) = true;
}
