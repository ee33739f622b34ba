// Stand-ins for what the apartment's cards and the end of a mystery call of subsystems not built
// yet: home storage's removal by name, the custom mysteries' rows.
#include "game/standins/standins.h"

namespace {
ZVLiteral L_spell_name("spell_name");
constexpr int kStorageCells = 8;
}  // namespace

// Minimal form: a name cleared from home storage (script_storage_delete(name)): every cell 0 to 7
// of `storage` that holds the name becomes "".
ZVRValue& vql_Script_script_storage_delete(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    for (int cell = 0; cell < kStorageCells; ++cell)
        if (GVAR(storage)[cell] == arg[0]) GVAR(storage)[cell] = L_empty;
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
