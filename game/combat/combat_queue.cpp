// The turn's queue: a bar of time units holding up to eight actions, emptied at the start of a
// fight and by the screen's "clear", and filled one action at a time while the time fits.
#include "game/combat/combat.h"

void CombatEmptySlots(ZVObjectBase* self) {
    for (int k = 1; k <= 8; k++) {
        VAR(slot)[k][0] = 0;
        VAR(slot)[k][1] = L_empty;
    }
}

//> slot_max = 200;
//> slot_taken = 0;
//> <the eight slots emptied>
//> slot_now = 1;
//> runner = 310;
//> turn_active = false;
void CombatEmptyBar(ZVObjectBase* self) {
    VAR(slot_max) = 200;
    VAR(slot_taken) = 0;
    CombatEmptySlots(self);
    VAR(slot_now) = 1;
    VAR(runner) = 310;
    VAR(turn_active) = false;
}

//> function combatsequence_init() {
//>     <the bar emptied>
//>     turn = 1;
//>     turn_display = false;
//>     turn_fade = 0;
//> }
ZVRValue& vql_Script_combatsequence_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CombatEmptyBar(self);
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
//>     <the eight slots emptied>
//>     slot_now = 1;
//> }
ZVRValue& vql_Script_combatsequence_clear(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tutorial_kick) = 0;
    VAR(tutorial_improv) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(slot_taken) = 0;
    CombatEmptySlots(self);
    VAR(slot_now) = 1;
    return result;
}

// A cost that is no number cannot be compared with the budget: it does not fit.
//> function newcombat_slot(code, cost) {
//>     if (!is_real(cost) || !(slot_taken + cost <= slot_max) || slot_now == 9) exit;
//>     slot[slot_now][0] = cost;
//>     slot[slot_now][1] = code;
//>     if (slot[slot_now][0] < 10) slot[slot_now][0] = 10;
//>     if (slot_now < 9) slot_now += 1;
//>     slot_taken += cost;
//> }
ZVRValue& vql_Script_newcombat_slot(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    if (!ZVBool(FUNC(is_real, arg[1])) || !(VAR(slot_taken) + arg[1] <= VAR(slot_max)) || VAR(slot_now) == 9)
        return result;
    ZVRValue now = VAR(slot_now);
    VAR(slot)[now][0] = arg[1];
    VAR(slot)[now][1] = arg[0];
    if (VAR(slot)[now][0] < 10) VAR(slot)[now][0] = 10;
    if (VAR(slot_now) < 9) VAR(slot_now) += 1;
    VAR(slot_taken) += arg[1];
    return result;
}
