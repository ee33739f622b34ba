// The town statuses of the run: the pool of those that can still strike (roguelite_townstatus),
// and the record of one that struck, with its notice (script_townstatus) or without it when a
// saved run is restored (script_townstatus_load).
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

namespace {
ZVLiteral L_LOAD_new_town_status_ef649c8e("[LOAD]: new town status list generated");
ZVLiteral L_LOAD_loaded_town_status_1d3e9a39("[LOAD]: loaded town status list generated");
// The statuses, 1 to 15; the burned town (3) strikes only through a mystery's ending.
constexpr int kStatuses = 15;
}  // namespace

//> function roguelite_townstatus() {
//>     if (global.game_loaded == false) {
//>         townstatus = ds_list_create();
//>         ds_list_add(townstatus, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
//>         ds_list_shuffle(townstatus);
//>         show_debug_message("[LOAD]: new town status list generated");
//>     }
//>     if (global.game_loaded == true) {
//>         townstatus = ds_list_create();
//>         for (var k = 1; k <= 15; k++) if (global.continue_data[10][k] == 0) ds_list_add(townstatus, k);
//>         ds_list_shuffle(townstatus);
//>         show_debug_message("[LOAD]: loaded town status list generated");
//>     }
//> }
ZVRValue& vql_Script_roguelite_townstatus(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(game_loaded) == ZVRValue(false)) {
        VAR(townstatus) = RunList(self, other);
        FUNC(ds_list_add, VAR(townstatus), 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        FUNC(ds_list_shuffle, VAR(townstatus));
        ZVVQL_show_debug_message(L_LOAD_new_town_status_ef649c8e);
    }
    if (GVAR(game_loaded) == ZVRValue(true)) {
        VAR(townstatus) = RunList(self, other);
        for (int k = 1; k <= kStatuses; k++)
            if (GVAR(continue_data)[10][k] == 0) FUNC(ds_list_add, VAR(townstatus), k);
        FUNC(ds_list_shuffle, VAR(townstatus));
        ZVVQL_show_debug_message(L_LOAD_loaded_town_status_1d3e9a39);
    }
    return result;
}

//> function script_townstatus(argument0, argument1, argument2, argument3) {
//>     bbb = instance_create(0, 0, o_combatmessage_big);
//>     bbb.my_text = argument1;
//>     bbb.my_textbig = argument0;
//>     bbb.depth = -9999;
//>     global.townstatus[global.townstatus_count, 1] = argument3;
//> }
ZVRValue& vql_Script_script_townstatus(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    VAR(bbb) = CALL(instance_create, 0, 0, game_objects::o_combatmessage_big);
    ZVAt(VAR(bbb), g_VAR_my_text) = arg[1];
    ZVAt(VAR(bbb), g_VAR_my_textbig) = arg[0];
    ZVAt(VAR(bbb), g_VAR_depth) = -9999;
    GVAR(townstatus)[GVAR(townstatus_count)][1] = arg[3];
    return result;
}

//> function script_townstatus_load(argument0, argument1, argument2, argument3) {
//>     global.townstatus[global.townstatus_count, 1] = argument3;
//> }
ZVRValue& vql_Script_script_townstatus_load(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    GVAR(townstatus)[GVAR(townstatus_count)][1] = arg[3];
    return result;
}
