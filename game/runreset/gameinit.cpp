// The run initialisers: card totals, calendar, allies, perks, home storage and equipment slots.
#include "game/runreset/run_lists.h"
#include "game/runreset/runreset.h"
#include "game/runreset/runreset_groups.h"

//> function gameinit_cardnames() { global.eventcards = 180; global.itemcards = 159; }
ZVRValue& vql_Script_gameinit_cardnames(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    // The scripts in this group work by writing globals, so the result is set to its default value
    // first and returned unchanged; it says nothing about the work done.
    result = ZVRValue();
    GVAR(eventcards) = 180;
    GVAR(itemcards) = 159;
    return result;
}

//> function gameinit_time() { global.time_day = 1; global.time_hour = 9; global.location = 0; }
ZVRValue& vql_Script_gameinit_time(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(time_day) = 1;
    GVAR(time_hour) = 9;
    GVAR(location) = 0;
    return result;
}

//> function gameinit_ally() {
//>     global.allies = 0;
//>     global.<flag> = 0;  // each ally k of run_lists::kAllies
//>     global.ally[<i>] = 0;  // i = 1 to 5
//> }
ZVRValue& vql_Script_gameinit_ally(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(allies) = 0;
    // Allies are numbered from 1, so the 21-place list is read from place 1 to 20 and place 0 is
    // left out. There is no null test here, so each of those twenty places must hold a flag.
    for (int k = 1; k <= 20; ++k) ZVGlobal(*run_lists::kAllies[k]) = 0;
    for (int i = 1; i <= 5; ++i) GVAR(ally)[i] = 0;
    return result;
}

//> function gameinit_upgrades() {
//>     global.<flag> = 0;  // each of the 65 perk flags of run_lists::kPerks
//> }
ZVRValue& vql_Script_gameinit_upgrades(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // This walk covers all 71 places, and the null test is what makes that possible: a perk number
    // without a flag is null and would otherwise be dereferenced.
    for (const SZVVar* perk : run_lists::kPerks)
        if (perk != nullptr) ZVGlobal(*perk) = 0;
    return result;
}

//> function gameinit_storage() {
//>     global.items = 0; global.maxitems = 4;
//>     for (var i = 0; i <= 10; i++) global.storage[i] = "";
//> }
ZVRValue& vql_Script_gameinit_storage(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(items) = 0;
    GVAR(maxitems) = 4;
    // All eleven cells, 0 to 10, are emptied whatever maxitems holds. With maxitems at 4, cell 10
    // is still cleared, so no entry of an earlier run stays behind in the higher cells.
    for (int i = 0; i <= 10; ++i) GVAR(storage)[i] = L_empty;
    return result;
}

// Puts the item_eq_, item_acc_ and item_sml_ globals into their nothing-equipped state: a
// placeholder name, an empty card and mostly zeros. The exceptions, such as item_eq_time at 200
// and the timemod_ globals at 1, have lines of their own, so a global that must not start at 0
// stays out of the loops.
ZVRValue& vql_Script_gameinit_equip(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(startbonus_combatspeed) = 1;
    GVAR(item_eq_name) = L_No_Weapon;
    GVAR(item_eq_card) = L_empty;
    GVAR(item_eq_result) = 0;
    GVAR(item_eq_enemy_roll) = 0;
    GVAR(item_eq_run_roll) = 0;
    // Attack names start at element 1, while the firearm values below start at element 0, so one
    // index does not serve both arrays.
    GVAR(item_eq_attack)[1] = L_PUNCH;
    GVAR(item_eq_attack)[2] = L_KICK;
    GVAR(item_eq_firearm)[0] = 0;
    GVAR(item_eq_firearm)[1] = 0;
    GVAR(item_eq_strength) = 0;
    GVAR(item_eq_luck) = 0;
    GVAR(item_eq_damage) = 0;
    GVAR(item_eq_time) = 200;
    GVAR(item_eq_basechance) = 0;
    GVAR(item_eq_boost) = L_dex;
    GVAR(item_acc_name) = L_Nothing;
    GVAR(item_acc_card) = L_empty;
    for (const SZVVar* var : {&g_VAR_item_acc_result, &g_VAR_item_acc_enemy_roll, &g_VAR_item_acc_perception,
                              &g_VAR_item_acc_run_roll, &g_VAR_item_acc_extradamage, &g_VAR_item_acc_reason,
                              &g_VAR_item_acc_knowledge, &g_VAR_item_acc_stamina}) {
        ZVGlobal(*var) = 0;
    }
    GVAR(timemod_offensive_slotc) = 1;
    GVAR(item_sml_name) = L_Nothing;
    GVAR(item_sml_card) = L_empty;
    for (const SZVVar* var :
         {&g_VAR_item_sml_perception, &g_VAR_item_sml_faith, &g_VAR_item_sml_reason, &g_VAR_item_sml_charisma,
          &g_VAR_item_sml_dexterity, &g_VAR_item_sml_luck, &g_VAR_item_sml_run_roll}) {
        ZVGlobal(*var) = 0;
    }
    GVAR(timemod_spiritual_slotc) = 1;
    GVAR(timemod_spiritual_slotb) = 1;
    // This loop crosses slots: it resets five item_sml_ globals and also item_acc_maxstamina,
    // which the item_acc_ loop above leaves out.
    for (const SZVVar* var :
         {&g_VAR_item_sml_strength, &g_VAR_item_sml_doom, &g_VAR_item_sml_special, &g_VAR_item_sml_maxreason,
          &g_VAR_item_sml_maxstamina, &g_VAR_item_acc_maxstamina}) {
        ZVGlobal(*var) = 0;
    }
    return result;
}
