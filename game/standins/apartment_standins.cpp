// Stand-ins for what the apartment's cards and the end of a mystery call of subsystems not built
// yet: the custom mysteries' rows.
#include "game/standins/standins.h"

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
