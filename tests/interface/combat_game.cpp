// The combat queue (combatsequence_init, combatsequence_clear, newcombat_slot and the timeline of
// the encounter's Step event), the end of a turn (combat_sequenceend), and the stamina and
// reason losses of the event cards, written as the game's sources are. Each function carries its
// script in the comment lines that begin with "//>".
//
// Built with -Werror: the interface must compile warning-free in game code.
#include "tests/interface/combat_game.h"

ZV_GAME_DEFINE(COMBAT_GLOBALS, COMBAT_VARIABLES, COMBAT_BUILTINS, COMBAT_CODE, CombatGameEntry)

namespace {
ZVLiteral L_empty("");
ZVLiteral L_witness("witness");
ZVLiteral L_witness_trigger("witness trigger");
ZVLiteral L_unlocked("unlocked");
ZVLiteral L_too_few("too few gestures");
ZVLiteral L_too_many("too many gestures");
ZVLiteral L_wrong("wrong gestures: ");
ZVLiteral L_banished("the ghost is banished");
ZVLiteral L_ghost("ghost");
ZVLiteral L_healed("healed");
ZVLiteral L_inspired("inspired");
ZVLiteral L_took("Did-ivez took: ");
ZVLiteral L_reason_so_far(" REASON so far");
ZVLiteral L_Ghoul("Ghoul");
ZVLiteral L_ATK("ATK");
ZVLiteral L_DODGE("DODGE");
ZVLiteral L_shade("shade");
}  // namespace

//> function combatsequence_init() {
//>     slot_max = 200;
//>     slot_taken = 0;
//>     for (var k = 1; k <= 8; k++) {
//>         slot[k][0] = 0;
//>         slot[k][1] = "";
//>     }
//>     slot_now = 1;
//>     runner = 310;
//>     turn_active = false;
//>     turn = 1;
//>     turn_display = false;
//>     turn_fade = 0;
//> }
ZVRValue& vql_Script_combatsequence_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    ZVVar(self, g_VAR_slot_max) = 200;
    ZVVar(self, g_VAR_slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        ZVVar(self, g_VAR_slot)[k][0] = 0;
        ZVVar(self, g_VAR_slot)[k][1] = L_empty;
    }
    ZVVar(self, g_VAR_slot_now) = 1;
    ZVVar(self, g_VAR_runner) = 310;
    ZVVar(self, g_VAR_turn_active) = false;
    ZVVar(self, g_VAR_turn) = 1;
    ZVVar(self, g_VAR_turn_display) = false;
    ZVVar(self, g_VAR_turn_fade) = 0;
    return result;
}

//> function combatsequence_clear() {
//>     tutorial_kick = 0;
//>     tutorial_improv = 0;
//>     thing_pressed = "";
//>     slot_taken = 0;
//>     for (var k = 1; k <= 8; k++) {
//>         slot[k][0] = 0;
//>         slot[k][1] = "";
//>     }
//>     slot_now = 1;
//> }
ZVRValue& vql_Script_combatsequence_clear(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    ZVVar(self, g_VAR_tutorial_kick) = 0;
    ZVVar(self, g_VAR_tutorial_improv) = 0;
    ZVVar(self, g_VAR_thing_pressed) = L_empty;
    ZVVar(self, g_VAR_slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        ZVVar(self, g_VAR_slot)[k][0] = 0;
        ZVVar(self, g_VAR_slot)[k][1] = L_empty;
    }
    ZVVar(self, g_VAR_slot_now) = 1;
    return result;
}

//> function newcombat_slot(code, cost) {
//>     if (!(slot_taken + cost <= slot_max) || slot_now == 9) exit;
//>     slot[slot_now][0] = cost;
//>     slot[slot_now][1] = code;
//>     if (slot[slot_now][0] < 10) slot[slot_now][0] = 10;
//>     if (slot_now < 9) slot_now += 1;
//>     slot_taken += cost;
//> }
ZVRValue& vql_Script_newcombat_slot(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    const ZVRValue& code = arg[0];
    const ZVRValue& cost = arg[1];
    if (!(ZVVar(self, g_VAR_slot_taken) + cost <= ZVVar(self, g_VAR_slot_max)) ||
        ZVVar(self, g_VAR_slot_now) == 9)
        return result;
    ZVRValue now = ZVVar(self, g_VAR_slot_now);
    ZVVar(self, g_VAR_slot)[now][0] = cost;
    ZVVar(self, g_VAR_slot)[now][1] = code;
    if (ZVVar(self, g_VAR_slot)[now][0] < 10) ZVVar(self, g_VAR_slot)[now][0] = 10;
    if (ZVVar(self, g_VAR_slot_now) < 9) ZVVar(self, g_VAR_slot_now) += 1;
    ZVVar(self, g_VAR_slot_taken) += cost;
    return result;
}

//> function combat_action(code) {
//>     resolved[array_length(resolved)] = code;
//> }
ZVRValue& vql_Script_combat_action(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVVar(self, g_VAR_resolved)[ZVCall(self, other, g_FUNC_array_length, ZVVar(self, g_VAR_resolved))] =
        arg[0];
    return result;
}

//> function log(text) {
//>     global.log_lines[array_length(global.log_lines)] = text;
//> }
ZVRValue& vql_Script_log(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVGlobal(g_VAR_log_lines)[ZVCall(self, other, g_FUNC_array_length, ZVGlobal(g_VAR_log_lines))] = arg[0];
    return result;
}

//> function doom_add(n) {
//>     global.doom += n;
//>     return global.doom;
//> }
ZVRValue& vql_Script_doom_add(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    ZVGlobal(g_VAR_doom) += arg[0];
    result = ZVGlobal(g_VAR_doom);
    return result;
}

//> function shout(text) {
//>     return string_upper(text);
//> }
ZVRValue& vql_Script_shout(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVCall(self, other, g_FUNC_string_upper, arg[0]);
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
    s = ZVCall(self, other, g_FUNC_string_upper, s);
    s = ZVCall(self, other, vql_Script_shout, s);
    s = ZVCall(self, other, ZVVar(self, g_VAR_shouter), s);
    s = ZVCall(self, other, g_Script_vql_Script_shout, s);
    result = std::move(s);
    return result;
}

//> function combat_sequenceend() {
//>     var witness = global.ritual_active == "witness";
//>     if (witness) show_debug_message("witness trigger");
//>     slot_max = 200;
//>     slot_taken = 0;
//>     for (var k = 1; k <= 8; k++) {
//>         slot[k][0] = 0;
//>         slot[k][1] = "";
//>     }
//>     slot_now = 1;
//>     runner = 310;
//>     turn_active = false;
//>     if (attacked_this_turn == 0 && prepared == true && global.achiev[2][4] == "")
//>         global.achiev[2][4] = "unlocked";
//>     instance_create(0, 0, o_curtain_white);
//>     boost_chance = 0;
//>     desp_mod = 1;
//>     if (combat_tutorial == 1) combat_tutorial = 2;
//>     else if (combat_tutorial == 2) combat_tutorial = 3;
//>     tutorial_improv = 0;
//>     tutorial_kick = 0;
//>     alarm[1] = 20;
//>     if (special == 1) {
//>         iu = choose(0, 0, 0, 1);
//>         if (iu == 1) {
//>             enemy_strongattack = 1;
//>             log(enemy_telegraph);
//>         } else {
//>             iu = choose(0, 0, 0, 1);
//>             if (iu == 1) log(enemy_telegraph_fake);
//>             enemy_strongattack = 0;
//>         }
//>     }
//>     move_dodge = 0;
//>     move_brace = 0;
//>     braced = 0;
//>     if (global.ritual[1][0] == true) {
//>         for (var k = 1; k <= 5; k++)
//>             if (temp_ritual[k] == global.ritual[0][k]) temp_ritual_effect += 1;
//>         var p = global.ritual[0][0];
//>         if (p < 6) log("too few gestures");
//>         if (p > 6) log("too many gestures");
//>         if (p == 6) {
//>             if (temp_ritual_effect < 5) log("wrong gestures: " + string(temp_ritual_effect));
//>             if (enemy_type == "ghost" && temp_ritual_effect == 5) {
//>                 log("the ghost is banished");
//>                 global.experience += 20;
//>                 enemy_health = 0;
//>             }
//>         }
//>     }
//>     global.ritual[1][0] = false;
//>     global.ritual[0][0] = 1;
//>     temp_ritual_effect = 0;
//> }
ZVRValue& vql_Script_combat_sequenceend(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    bool witness = ZVGlobal(g_VAR_ritual_active) == L_witness;
    if (witness) ZVCall(self, other, g_FUNC_show_debug_message, L_witness_trigger);
    ZVVar(self, g_VAR_slot_max) = 200;
    ZVVar(self, g_VAR_slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        ZVVar(self, g_VAR_slot)[k][0] = 0;
        ZVVar(self, g_VAR_slot)[k][1] = L_empty;
    }
    ZVVar(self, g_VAR_slot_now) = 1;
    ZVVar(self, g_VAR_runner) = 310;
    ZVVar(self, g_VAR_turn_active) = false;
    if (ZVVar(self, g_VAR_attacked_this_turn) == 0 && ZVVar(self, g_VAR_prepared) == true &&
        ZVGlobal(g_VAR_achiev)[2][4] == L_empty)
        ZVGlobal(g_VAR_achiev)[2][4] = L_unlocked;
    ZVVQL_instance_create(0, 0, obj_o_curtain_white);
    ZVVar(self, g_VAR_boost_chance) = 0;
    ZVVar(self, g_VAR_desp_mod) = 1;
    if (ZVVar(self, g_VAR_combat_tutorial) == 1)
        ZVVar(self, g_VAR_combat_tutorial) = 2;
    else if (ZVVar(self, g_VAR_combat_tutorial) == 2)
        ZVVar(self, g_VAR_combat_tutorial) = 3;
    ZVVar(self, g_VAR_tutorial_improv) = 0;
    ZVVar(self, g_VAR_tutorial_kick) = 0;
    ZVAlarm(self, 1) = 20;
    if (ZVVar(self, g_VAR_special) == 1) {
        ZVVar(self, g_VAR_iu) = ZVCall(self, other, g_FUNC_choose, 0, 0, 0, 1);
        if (ZVVar(self, g_VAR_iu) == 1) {
            ZVVar(self, g_VAR_enemy_strongattack) = 1;
            ZVCall(self, other, g_Script_vql_Script_log, ZVVar(self, g_VAR_enemy_telegraph));
        } else {
            ZVVar(self, g_VAR_iu) = ZVCall(self, other, g_FUNC_choose, 0, 0, 0, 1);
            if (ZVVar(self, g_VAR_iu) == 1)
                ZVCall(self, other, vql_Script_log, ZVVar(self, g_VAR_enemy_telegraph_fake));
            ZVVar(self, g_VAR_enemy_strongattack) = 0;
        }
    }
    ZVVar(self, g_VAR_move_dodge) = 0;
    ZVVar(self, g_VAR_move_brace) = 0;
    ZVVar(self, g_VAR_braced) = 0;
    if (ZVGlobal(g_VAR_ritual)[1][0] == true) {
        for (int k = 1; k <= 5; k++)
            if (ZVVar(self, g_VAR_temp_ritual)[k] == ZVGlobal(g_VAR_ritual)[0][k])
                ZVVar(self, g_VAR_temp_ritual_effect) += 1;
        ZVRValue p = ZVGlobal(g_VAR_ritual)[0][0];
        if (p < 6) ZVCall(self, other, vql_Script_log, L_too_few);
        if (p > 6) ZVCall(self, other, vql_Script_log, L_too_many);
        if (p == 6) {
            if (ZVVar(self, g_VAR_temp_ritual_effect) < 5)
                ZVCall(self, other, vql_Script_log,
                       L_wrong + ZVCall(self, other, g_FUNC_string, ZVVar(self, g_VAR_temp_ritual_effect)));
            if (ZVVar(self, g_VAR_enemy_type) == L_ghost && ZVVar(self, g_VAR_temp_ritual_effect) == 5) {
                ZVCall(self, other, vql_Script_log, L_banished);
                ZVGlobal(g_VAR_experience) += 20;
                ZVVar(self, g_VAR_enemy_health) = 0;
            }
        }
    }
    ZVGlobal(g_VAR_ritual)[1][0] = false;
    ZVGlobal(g_VAR_ritual)[0][0] = 1;
    ZVVar(self, g_VAR_temp_ritual_effect) = 0;
    return result;
}

//> function event_stamina_loss(n) {
//>     if (n < 0 && global.backstory == 6) log("healed");
//>     global.body -= n;
//>     o_newgod.stamina_shake = 2;
//> }
ZVRValue& vql_Script_event_stamina_loss(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    const ZVRValue& n = arg[0];
    if (n < 0 && ZVGlobal(g_VAR_backstory) == 6) ZVCall(self, other, vql_Script_log, L_healed);
    ZVGlobal(g_VAR_body) -= n;
    ZVAt(obj_o_newgod, g_VAR_stamina_shake) = 2;
    return result;
}

//> function event_reason_loss(n) {
//>     if (n < 0 && global.backstory == 6) log("healed");
//>     global.sanity -= n;
//>     o_newgod.reason_shake = 2;
//>     if (n > 0 && global.upgrade_morbidinspiration > 0) {
//>         log("inspired");
//>         global.experience += 1;
//>     }
//>     if (n > 0 && global.chosen_god == 7) {
//>         var k = floor((n + 1) / 2);
//>         doom_add(k);
//>         global.kturufu_reason += k;
//>         show_debug_message("Did-ivez took: " + string(global.kturufu_reason) + " REASON so far");
//>     }
//> }
ZVRValue& vql_Script_event_reason_loss(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    const ZVRValue& n = arg[0];
    if (n < 0 && ZVGlobal(g_VAR_backstory) == 6) ZVCall(self, other, vql_Script_log, L_healed);
    ZVGlobal(g_VAR_sanity) -= n;
    ZVAt(obj_o_newgod, g_VAR_reason_shake) = 2;
    if (n > 0 && ZVGlobal(g_VAR_upgrade_morbidinspiration) > 0) {
        ZVCall(self, other, vql_Script_log, L_inspired);
        ZVGlobal(g_VAR_experience) += 1;
    }
    if (n > 0 && ZVGlobal(g_VAR_chosen_god) == 7) {
        ZVRValue k = ZVCall(self, other, g_FUNC_floor, (n + 1) / 2);
        ZVCall(self, other, vql_Script_doom_add, k);
        ZVGlobal(g_VAR_kturufu_reason) += k;
        ZVCall(self, other, g_FUNC_show_debug_message,
               L_took + ZVCall(self, other, g_FUNC_string, ZVGlobal(g_VAR_kturufu_reason)) + L_reason_so_far);
    }
    return result;
}

//> // oEncounter: Create
//> combatsequence_init();
//> move_dodge = 0;
//> move_brace = 0;
//> braced = 0;
//> prepared = false;
//> boost_chance = 0;
//> desp_mod = 1;
//> attacked_this_turn = 0;
//> enemy_strongattack = 0;
//> special = 0;
//> combat_tutorial = 0;
//> temp_ritual = [0, 0, 0, 0, 0, 0];
//> temp_ritual_effect = 0;
//> enemy_type = "";
//> enemy_health = 20;
//> card = {name: "Ghoul", hp: 12, moves: ["ATK", "DODGE"]};
//> shouter = method(self, shout);
//> x = 10;
//> alarm[0] = 5;
//> resolved = [];
void vql_Object_oEncounter_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVCall(self, other, g_Script_vql_Script_combatsequence_init);
    ZVVar(self, g_VAR_move_dodge) = 0;
    ZVVar(self, g_VAR_move_brace) = 0;
    ZVVar(self, g_VAR_braced) = 0;
    ZVVar(self, g_VAR_prepared) = false;
    ZVVar(self, g_VAR_boost_chance) = 0;
    ZVVar(self, g_VAR_desp_mod) = 1;
    ZVVar(self, g_VAR_attacked_this_turn) = 0;
    ZVVar(self, g_VAR_enemy_strongattack) = 0;
    ZVVar(self, g_VAR_special) = 0;
    ZVVar(self, g_VAR_combat_tutorial) = 0;
    ZVVar(self, g_VAR_temp_ritual) = ZVArray({0, 0, 0, 0, 0, 0});
    ZVVar(self, g_VAR_temp_ritual_effect) = 0;
    ZVVar(self, g_VAR_enemy_type) = L_empty;
    ZVVar(self, g_VAR_enemy_health) = 20;
    ZVVar(self, g_VAR_card) =
        ZVStruct({{g_VAR_name, L_Ghoul}, {g_VAR_hp, 12}, {g_VAR_moves, ZVArray({L_ATK, L_DODGE})}});
    ZVVar(self, g_VAR_shouter) = ZVMethod(self, vql_Script_shout);
    ZVX(self) = 10;
    ZVAlarm(self, 0) = 5;
    ZVVar(self, g_VAR_resolved) = ZVArray({});
}

//> // oEncounter: Step (the timeline)
//> if (turn_active != true) exit;
//> runner += 3;
//> if (runner > 511) {
//>     combat_sequenceend();
//>     runner = 310;
//>     turn_active = false;
//>     slot_max = 200 - 20 * global.status_weirdlump - 20 * global.status_collapsedlung;
//>     slot_taken = 0;
//>     slot_now = 1;
//>     prepared = false;
//>     with (o_curtain_white) depth = -100;
//>     exit;
//> }
//> var s = 0;
//> for (var k = 1; k <= 8; k++) {
//>     if (runner > 312 + s && slot[k][1] != "") {
//>         combat_action(string(slot[k][1]));
//>         slot[k][1] = "";
//>     }
//>     s += slot[k][0];
//> }
void vql_Object_oEncounter_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVVar(self, g_VAR_turn_active) != true) return;
    ZVVar(self, g_VAR_runner) += 3;
    if (ZVVar(self, g_VAR_runner) > 511) {
        ZVCall(self, other, vql_Script_combat_sequenceend);
        ZVVar(self, g_VAR_runner) = 310;
        ZVVar(self, g_VAR_turn_active) = false;
        ZVVar(self, g_VAR_slot_max) =
            200 - 20 * ZVGlobal(g_VAR_status_weirdlump) - 20 * ZVGlobal(g_VAR_status_collapsedlung);
        ZVVar(self, g_VAR_slot_taken) = 0;
        ZVVar(self, g_VAR_slot_now) = 1;
        ZVVar(self, g_VAR_prepared) = false;
        for (ZVObjectBase* curtain : ZVWith(self, other, ZVRValue(obj_o_curtain_white)))
            ZVDepth(curtain) = -100;
        return;
    }
    ZVRValue s = 0;
    for (int k = 1; k <= 8; k++) {
        if (ZVVar(self, g_VAR_runner) > 312 + s && ZVVar(self, g_VAR_slot)[k][1] != L_empty) {
            ZVCall(self, other, vql_Script_combat_action,
                   ZVCall(self, other, g_FUNC_string, ZVVar(self, g_VAR_slot)[k][1]));
            ZVVar(self, g_VAR_slot)[k][1] = L_empty;
        }
        s += ZVVar(self, g_VAR_slot)[k][0];
    }
}

//> // o_curtain_white: Create
//> image_alpha = 1;
//> visible = true;
void vql_Object_o_curtain_white_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageAlpha(self) = 1;
    ZVVisible(self) = true;
}
