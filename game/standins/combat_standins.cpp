// Stand-ins for what fights use of subsystems not built yet: the enemy table.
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

// Minimal form: the enemy table's build (database_enemies), run by the table holder just before
// the item table's: every enemy number has the same row, [number, health 10, power 0, damage 1,
// "STA", experience 5, "human", no blow sound, weak to "what"].
ZVRValue& vql_Script_database_enemies(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int n = 0; n < kEnemyRows; n++)
        VAR(db)[n] = ZVArray({n, 10, 0, 1, L_STA, 5, L_human, L_empty, L_what});
    return result;
}
