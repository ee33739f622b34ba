// Stand-ins for what the apartment's cards and the end of a mystery call of subsystems not built
// yet: an ally card given by object, the custom mysteries' rows.
#include "game/standins/standins.h"

namespace {
ZVLiteral L_spell_name("spell_name");
}  // namespace

// Minimal form: an ally card given by its object (newcard_ally_ext(object)): the object is made at
// (500, 500) for its name (empty while the ally object sets none), the perk and ally row
// `o_perk_small` is made 57 pixels right of the run screen with that name, the log says so, and the
// first object goes.
ZVRValue& vql_Script_newcard_ally_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue made = CALL(instance_create, 500, 500, arg[0]);
    const ZVRValue name = ZVBool(FUNC(variable_instance_exists, made, L_spell_name))
                              ? ZVRValue(ZVAt(made, g_VAR_spell_name))
                              : ZVRValue(L_empty);
    const ZVRValue card =
        CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0, game_objects::o_perk_small);
    ZVAt(card, g_VAR_spell_name) = name;
    CALL(log, ZVAt(game_objects::_transl, g_VAR_popup_newcard)[2] + L_sp + name);
    ZVRValue gone = made;
    ZVVQL_instance_destroy(self, other, 1, &gone);
    return result;
}

// Minimal form: a custom mystery's row on the apartment's panel and its pin on the mystery board
// (mod_mysteryhome(mode, slot, id, slot), mod_mysteryboard(k)): no custom mystery is scanned yet,
// so nothing is drawn and nothing starts.
ZVRValue& vql_Script_mod_mysteryhome(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    return result;
}
ZVRValue& vql_Script_mod_mysteryboard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    return result;
}
