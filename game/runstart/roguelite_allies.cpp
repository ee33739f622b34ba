// The run's ally queue (roguelite_allies): the allies who can join the investigator, shuffled,
// with the next position and the last; a continued run leaves out the allies who were with the
// investigator.
#include "game/achievements/achievements.h"
#include "game/decks/decks.h"
#include "game/runstart/runstart.h"

namespace {
ZVLiteral L_LOAD_Fresh_ally_list_49c19009("[LOAD]: Fresh ally list generated!");
ZVLiteral L_LOAD_Loaded_ally_list_9c99d1e8("[LOAD]: Loaded ally list generated!");
ZVLiteral L_LOAD_Ally_queue_size_09110d9d("[LOAD]: Ally queue size: ");

// An ally of the pool: its text record, its saved flag's column in row 14 of the saved run (-1:
// a continued run never restores it), and the achievement cell that unlocks it (row -1: none).
struct Ally {
    SZVVar* record;
    int saved_column;
    int row = -1, column = 0;
};
// In the order a new run adds them.
const Ally kNewRunAllies[] = {
    {&g_VAR_ally01, 1},        {&g_VAR_ally02, 2},        {&g_VAR_ally03, 3},
    {&g_VAR_ally04, 4},        {&g_VAR_ally06, -1},       {&g_VAR_ally08, 7},
    {&g_VAR_ally10, -1},       {&g_VAR_ally25, 16},       {&g_VAR_ally22, 14},
    {&g_VAR_ally28, 19},       {&g_VAR_ally29, 20},       {&g_VAR_ally07, 6, 2, 3},
    {&g_VAR_ally11, 9, 10, 2}, {&g_VAR_ally19, 11, 5, 3}, {&g_VAR_ally20, 12, 10, 8},
};
// In the order a continued run adds them.
const Ally kContinuedAllies[] = {
    {&g_VAR_ally01, 1},         {&g_VAR_ally02, 2},  {&g_VAR_ally03, 3},        {&g_VAR_ally04, 4},
    {&g_VAR_ally07, 6, 2, 3},   {&g_VAR_ally08, 7},  {&g_VAR_ally11, 9, 10, 2}, {&g_VAR_ally19, 11, 5, 3},
    {&g_VAR_ally20, 12, 10, 8}, {&g_VAR_ally22, 14}, {&g_VAR_ally25, 16},       {&g_VAR_ally28, 19},
    {&g_VAR_ally29, 20},
};

bool Unlocked(const Ally& ally) {
    return ally.row < 0 || AchievementEarned(ally.row, ally.column);
}

// An entry names its ally by the name in element 0 of the ally's text record, which the ally
// readers compare it with.
//> ds_list_add(random_allies, _transl.ally01[0]);
void AddAlly(ZVObjectBase* self, ZVObjectBase* other, const Ally& ally) {
    FUNC(ds_list_add, VAR(random_allies), ZVRValue(ZVAt(game_objects::_transl, *ally.record)[0]));
}
}  // namespace

//> function roguelite_allies() {
//>     random_allies = ds_list_create();
//>     if (global.game_loaded == true) {
//>         show_debug_message("[LOAD]: Loaded ally list generated!");
//>         if (global.continue_data[14][<saved column>] == 0 && <unlocked>) ds_list_add(random_allies, _transl.<ally>[0]);
//>             // each row of kContinuedAllies; a row without a cell is always unlocked
//>     } else {
//>         show_debug_message("[LOAD]: Fresh ally list generated!");
//>         ds_list_add(random_allies, _transl.ally01[0], _transl.ally02[0], _transl.ally03[0], _transl.ally04[0], _transl.ally06[0], _transl.ally08[0], _transl.ally10[0]);
//>         ds_list_add(random_allies, _transl.ally25[0]);
//>         ds_list_add(random_allies, _transl.ally22[0], _transl.ally28[0], _transl.ally29[0]);
//>         if (global.achiev[<row>][<column>] == <its unlock code>) ds_list_add(random_allies, _transl.<ally>[0]);
//>             // each gated row of kNewRunAllies: ally07 (2, 3), ally11 (10, 2), ally19 (5, 3), ally20 (10, 8)
//>     }
//>     ds_list_shuffle(random_allies);
//>     global.ally_queue = 0;
//>     global.ally_quene_max = ds_list_size(random_allies) - 1;
//>     show_debug_message("[LOAD]: Ally queue size: " + string(global.ally_quene_max));
//> }
ZVRValue& vql_Script_roguelite_allies(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(random_allies) = RunList(self, other);
    if (GVAR(game_loaded) == ZVRValue(true)) {
        ZVVQL_show_debug_message(L_LOAD_Loaded_ally_list_9c99d1e8);
        for (const Ally& ally : kContinuedAllies)
            if (GVAR(continue_data)[14][ally.saved_column] == 0 && Unlocked(ally)) AddAlly(self, other, ally);
    } else {
        ZVVQL_show_debug_message(L_LOAD_Fresh_ally_list_49c19009);
        for (const Ally& ally : kNewRunAllies)
            if (Unlocked(ally)) AddAlly(self, other, ally);
    }
    FUNC(ds_list_shuffle, VAR(random_allies));
    GVAR(ally_queue) = 0;
    GVAR(ally_quene_max) = FUNC(ds_list_size, VAR(random_allies)) - 1;
    ZVVQL_show_debug_message(L_LOAD_Ally_queue_size_09110d9d + FUNC(string, GVAR(ally_quene_max)));
    return result;
}
