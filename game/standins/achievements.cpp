// Stand-in for the achievement unlock until the achievements are built.
#include "game/standins/standins.h"

namespace {
ZVLiteral L_yes("yes");
}  // namespace

// Minimal form: achievement_unlock(row, column) marks the cell "yes"; the notice is not logged.
//> global.achiev[row][column] = "yes";
ZVRValue& vql_Script_achievement_unlock(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    GVAR(achiev)[arg[0]][arg[1]] = L_yes;
    return result;
}
