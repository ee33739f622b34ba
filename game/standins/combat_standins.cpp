// Stand-ins for what fights use of subsystems not built yet: the worn accessory's test.
#include "game/standins/standins.h"

// Minimal form: whether the accessory worn is the one named (acc_check(name)).
ZVRValue& vql_Script_acc_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = GVAR(item_acc_name) == arg[0];
    return result;
}
