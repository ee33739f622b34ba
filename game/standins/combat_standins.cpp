// Stand-ins for what fights use of subsystems not built yet: the new cards a fight hands out and
// the enemy table.
#include "game/standins/standins.h"

#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_STA("STA");
ZVLiteral L_human("human");
ZVLiteral L_empty("");
ZVLiteral L_what("what");

// The enemy numbers the table has rows for.
constexpr int32_t kEnemyRows = 98;
}  // namespace

// Minimal form: an injury card (newcard_injury(object)): the status card object is created; no
// pop-up, no log line, and the status globals are left to the status system.
ZVRValue& vql_Script_newcard_injury(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(instance_create, 0, 0, arg[0]);
    return result;
}

// Minimal form: an item card (newcard_item(object)): the item card object is created; no pop-up,
// no log line.
ZVRValue& vql_Script_newcard_item(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(instance_create, 0, 0, arg[0]);
    return result;
}

// Minimal form: a status card (newcard_status(object)): the status card object is created.
ZVRValue& vql_Script_newcard_status(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(instance_create, 0, 0, arg[0]);
    return result;
}

// Minimal form: a spell card from the run's spell deck (newcard_spell()): the deck is not built, so
// nothing is given.
ZVRValue& vql_Script_newcard_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: a random card of a typed deck (newcard_random(kind)): the decks are not built, so
// nothing is drawn.
ZVRValue& vql_Script_newcard_random(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    return result;
}

// Minimal form: the enemy table on the database holder (dtb: Create): every enemy number has the
// same row, [number, health 10, power 0, damage 1, "STA", experience 5, "human", no blow sound,
// weak to "what"].
void vql_Object_dtb_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    for (int n = 0; n < kEnemyRows; n++)
        VAR(db)[n] = ZVArray({n, 10, 0, 1, L_STA, 5, L_human, L_empty, L_what});
}

// Minimal form: the item, spell and status cards named by their translated names
// (newcard_item_fronname(name) and its two siblings): the card tables are not built, so nothing
// is given.
ZVRValue& vql_Script_newcard_item_fronname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    return result;
}
ZVRValue& vql_Script_newcard_spell_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    return result;
}
ZVRValue& vql_Script_newcard_status_fromname(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    return result;
}
