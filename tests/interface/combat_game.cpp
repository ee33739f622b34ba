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
    VAR(slot_max) = 200;
    VAR(slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        VAR(slot)[k][0] = 0;
        VAR(slot)[k][1] = L_empty;
    }
    VAR(slot_now) = 1;
    VAR(runner) = 310;
    VAR(turn_active) = false;
    VAR(turn) = 1;
    VAR(turn_display) = false;
    VAR(turn_fade) = 0;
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
    VAR(tutorial_kick) = 0;
    VAR(tutorial_improv) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        VAR(slot)[k][0] = 0;
        VAR(slot)[k][1] = L_empty;
    }
    VAR(slot_now) = 1;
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
    if (!(VAR(slot_taken) + cost <= VAR(slot_max)) || VAR(slot_now) == 9) return result;
    ZVRValue now = VAR(slot_now);
    VAR(slot)[now][0] = cost;
    VAR(slot)[now][1] = code;
    if (VAR(slot)[now][0] < 10) VAR(slot)[now][0] = 10;
    if (VAR(slot_now) < 9) VAR(slot_now) += 1;
    VAR(slot_taken) += cost;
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
    bool witness = GVAR(ritual_active) == L_witness;
    if (witness) FUNC(show_debug_message, L_witness_trigger);
    VAR(slot_max) = 200;
    VAR(slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        VAR(slot)[k][0] = 0;
        VAR(slot)[k][1] = L_empty;
    }
    VAR(slot_now) = 1;
    VAR(runner) = 310;
    VAR(turn_active) = false;
    if (VAR(attacked_this_turn) == 0 && VAR(prepared) == true && GVAR(achiev)[2][4] == L_empty)
        GVAR(achiev)[2][4] = L_unlocked;
    ZVVQL_instance_create(0, 0, obj_o_curtain_white);
    VAR(boost_chance) = 0;
    VAR(desp_mod) = 1;
    if (VAR(combat_tutorial) == 1)
        VAR(combat_tutorial) = 2;
    else if (VAR(combat_tutorial) == 2)
        VAR(combat_tutorial) = 3;
    VAR(tutorial_improv) = 0;
    VAR(tutorial_kick) = 0;
    ZVAlarm(self, 1) = 20;
    if (VAR(special) == 1) {
        VAR(iu) = FUNC(choose, 0, 0, 0, 1);
        if (VAR(iu) == 1) {
            VAR(enemy_strongattack) = 1;
            ZVCall(self, other, g_Script_vql_Script_log, VAR(enemy_telegraph));
        } else {
            VAR(iu) = FUNC(choose, 0, 0, 0, 1);
            if (VAR(iu) == 1) CALL(log, VAR(enemy_telegraph_fake));
            VAR(enemy_strongattack) = 0;
        }
    }
    VAR(move_dodge) = 0;
    VAR(move_brace) = 0;
    VAR(braced) = 0;
    if (GVAR(ritual)[1][0] == true) {
        for (int k = 1; k <= 5; k++)
            if (VAR(temp_ritual)[k] == GVAR(ritual)[0][k]) VAR(temp_ritual_effect) += 1;
        ZVRValue p = GVAR(ritual)[0][0];
        if (p < 6) CALL(log, L_too_few);
        if (p > 6) CALL(log, L_too_many);
        if (p == 6) {
            if (VAR(temp_ritual_effect) < 5)
                ZVCall(self, other, vql_Script_log, L_wrong + FUNC(string, VAR(temp_ritual_effect)));
            if (VAR(enemy_type) == L_ghost && VAR(temp_ritual_effect) == 5) {
                CALL(log, L_banished);
                GVAR(experience) += 20;
                VAR(enemy_health) = 0;
            }
        }
    }
    GVAR(ritual)[1][0] = false;
    GVAR(ritual)[0][0] = 1;
    VAR(temp_ritual_effect) = 0;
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
    if (n < 0 && GVAR(backstory) == 6) CALL(log, L_healed);
    GVAR(body) -= n;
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
    if (n < 0 && GVAR(backstory) == 6) CALL(log, L_healed);
    GVAR(sanity) -= n;
    ZVAt(obj_o_newgod, g_VAR_reason_shake) = 2;
    if (n > 0 && GVAR(upgrade_morbidinspiration) > 0) {
        CALL(log, L_inspired);
        GVAR(experience) += 1;
    }
    if (n > 0 && GVAR(chosen_god) == 7) {
        ZVRValue k = FUNC(floor, (n + 1) / 2);
        CALL(doom_add, k);
        GVAR(kturufu_reason) += k;
        ZVCall(self, other, g_FUNC_show_debug_message,
               L_took + FUNC(string, GVAR(kturufu_reason)) + L_reason_so_far);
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
    VAR(move_dodge) = 0;
    VAR(move_brace) = 0;
    VAR(braced) = 0;
    VAR(prepared) = false;
    VAR(boost_chance) = 0;
    VAR(desp_mod) = 1;
    VAR(attacked_this_turn) = 0;
    VAR(enemy_strongattack) = 0;
    VAR(special) = 0;
    VAR(combat_tutorial) = 0;
    VAR(temp_ritual) = ZVArray({0, 0, 0, 0, 0, 0});
    VAR(temp_ritual_effect) = 0;
    VAR(enemy_type) = L_empty;
    VAR(enemy_health) = 20;
    VAR(card) = ZVStruct({{g_VAR_name, L_Ghoul}, {g_VAR_hp, 12}, {g_VAR_moves, ZVArray({L_ATK, L_DODGE})}});
    VAR(shouter) = ZVMethod(self, vql_Script_shout);
    ZVX(self) = 10;
    ZVAlarm(self, 0) = 5;
    VAR(resolved) = ZVArray({});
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
    if (VAR(turn_active) != true) return;
    VAR(runner) += 3;
    if (VAR(runner) > 511) {
        CALL(combat_sequenceend);
        VAR(runner) = 310;
        VAR(turn_active) = false;
        VAR(slot_max) = 200 - 20 * GVAR(status_weirdlump) - 20 * GVAR(status_collapsedlung);
        VAR(slot_taken) = 0;
        VAR(slot_now) = 1;
        VAR(prepared) = false;
        for (ZVObjectBase* curtain : ZVWith(self, other, ZVRValue(obj_o_curtain_white)))
            ZVDepth(curtain) = -100;
        return;
    }
    ZVRValue s = 0;
    for (int k = 1; k <= 8; k++) {
        if (VAR(runner) > 312 + s && VAR(slot)[k][1] != L_empty) {
            ZVCall(self, other, vql_Script_combat_action, FUNC(string, VAR(slot)[k][1]));
            VAR(slot)[k][1] = L_empty;
        }
        s += VAR(slot)[k][0];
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
