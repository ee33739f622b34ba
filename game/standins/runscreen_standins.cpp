// Stand-ins for what the run screen calls of subsystems not built yet.
#include <array>
#include <cmath>

#include "game/standins/standins.h"

// Minimal form: an ally card by its name (newcard_ally_fromname(name)): an ally row o_perk_small
// at the run screen's x + 57, 0, named `name`, kept in the caller's `a`, and the new card's line
// in the log (element 2 of popup_newcard, the name, `ouioui` and "!", without "!" in language 1).
ZVRValue& vql_Script_newcard_ally_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0, game_objects::o_perk_small);
    ZVAt(VAR(a), g_VAR_spell_name) = arg[0];
    const ZVRValue mark = GVAR(language) == 1 ? ZVRValue(L_empty) : ZVRValue(L_bang);
    CALL(log, ZVAt(game_objects::_transl, g_VAR_popup_newcard)[2] + L_sp + arg[0] + GVAR(ouioui) + mark);
    return result;
}
