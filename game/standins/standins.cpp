// Stand-ins for game subsystems not built yet.
#include "game/standins/standins.h"

#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_DEAD_MAN_apos_S_FLOAT("DEAD MAN'S FLOAT");
ZVLiteral L_mystery_Fanlist("mystery_Fanlist");
}  // namespace

// Minimal form: the scan for custom mysteries (mod_lookformystery): finds none: the ten slots of
// `custom_mysteries` are "", `mystery_Fanlist` a new empty list and `ile_mysteries` 1.
ZVRValue& vql_Script_mod_lookformystery(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int slot = 0; slot < 10; ++slot) GVAR(custom_mysteries)[slot] = L_empty;
    // The last scan's list goes, so that rescans on every entry of the title menu keep no lists.
    if (ZVBool(FUNC(variable_global_exists, L_mystery_Fanlist))) FUNC(ds_list_destroy, GVAR(mystery_Fanlist));
    GVAR(mystery_Fanlist) = FUNC(ds_list_create);
    GVAR(ile_mysteries) = 1;
    return result;
}
