// Granting an achievement during play: the notice in the in-game log, and the cell marked "yes"
// until the end-of-run recording turns it into the cell's unlock code.
#include "game/achievements/achievements.h"

bool AchievementEarned(int row, int column) {
    return ZVGlobal(g_VAR_achiev)[row][column] == ZVString(unlock_codes::Achievement(row, column).c_str());
}

//> function achievement_unlock(row, column) {
//>     log(_transl.trnsl_add_library[11]);
//>     global.achiev[row][column] = "yes";
//> }
ZVRValue& vql_Script_achievement_unlock(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_add_library)[11]);
    GVAR(achiev)[arg[0]][arg[1]] = L_yes;
    return result;
}
