// The allies' five portrait slots: an ally leaving frees its portrait's slot, the later portraits
// moving up.
#include "game/statuses/statuses.h"

//> function status_removechibi(name, portrait) {
//>     if (spell_name == argument0) {
//>         for (var k = 1; k <= 5; k++) {
//>             if (global.ally[k] == argument1) {
//>                 for (var j = k; j < 5; j++) global.ally[j] = global.ally[j + 1];
//>                 global.ally[5] = 0;
//>             }
//>         }
//>     }
//> }
ZVRValue& vql_Script_status_removechibi(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    if (VAR(spell_name) != arg[0]) return result;
    for (int32_t k = 1; k <= 5; ++k) {
        if (GVAR(ally)[k] == arg[1]) {
            for (int32_t j = k; j < 5; ++j) GVAR(ally)[j] = GVAR(ally)[j + 1];
            GVAR(ally)[5] = 0;
        }
    }
    return result;
}
