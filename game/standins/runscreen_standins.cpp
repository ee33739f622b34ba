// Stand-ins for what the run screen calls of subsystems not built yet.
#include <array>
#include <cmath>

#include "game/standins/standins.h"

// Minimal form: the end-of-run summary (endscreen_draw): nothing is drawn and it offers no
// "continue".
ZVRValue& vql_Script_endscreen_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the developer console (newgod_debug): no picker opens.
ZVRValue& vql_Script_newgod_debug(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: saving the run and leaving (playthrough_save): nothing is written; the run screen
// starts the end of the run, as after a save, and the save-and-leave ending is recorded.
ZVRValue& vql_Script_playthrough_save(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    WITH(game_objects::o_newgod) {
        VAR(endscreen) = true;
        CALL(endgame_check);
    }
    GVAR(death_screen) = 7;
    return result;
}
