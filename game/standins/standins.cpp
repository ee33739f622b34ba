// Stand-ins for game subsystems not built yet.
#include "game/standins/standins.h"

#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "game/tables/card_objects.gen.h"

namespace {
ZVLiteral L_DEAD_MAN_apos_S_FLOAT("DEAD MAN'S FLOAT");
}  // namespace

// Minimal form: the title menu's event editor tab (option_tab_eventedit): it draws nothing and
// closes at once (`tab` 0).
ZVRValue& vql_Script_option_tab_eventedit(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(tab) = 0;
    return result;
}
