// The enemy table's build (database_enemies), the item table's (database_items) and their holder
// `dtb`, which builds both one step after it is created, the enemy table first. The rows are
// committed data (enemy_table.tsv, item_table.tsv).
#include "game/databases/databases.h"

namespace {
// The goddess, whose health the trade-show demo lowers.
constexpr int32_t kGoddess = 87, kDemoGoddessHealth = 25;

// The rows that keep their base values whatever the run's stat variation: the friend's diary, the
// tiny key, the five lighthouse keys and the dog treats.
constexpr int32_t kUnvariedItems[] = {70, 72, 79, 80, 81, 82, 83, 97};
// The last item number: idb has one entry more.
constexpr int32_t kLastItem = 163;

bool Varied(int32_t item) {
    for (int32_t unvaried : kUnvariedItems)
        if (item == unvaried) return false;
    return true;
}
}  // namespace

// The demo flag is read before the rows are written; the goddess's health is written again once
// every row stands, as nothing between her row and the end reads it.
//> function database_enemies() {
//>     var demo = global.paxdemo;
//>     db[<enemy>][<field>] = <value>;  // each statement of enemy_table.tsv, db[87][1] = 33 among them
//>     if (demo == 1) db[87][1] = 25;
//> }
ZVRValue& vql_Script_database_enemies(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue demo = GVAR(paxdemo);
    EnemyTableRows(self, other);
    if (demo == 1) VAR(db)[kGoddess][1] = kDemoGoddessHealth;
    return result;
}

// The demo's time cost of the lucky bat is ours (the table names none): 20 below its normal cost,
// as the wooden bat's and the cleaver's are.
// Each variation reads and writes its own row only, so varying the rows in ascending order once
// every row is written draws and stores as varying each row right after it would.
//> function database_items() {
//>     idb[<item>][<field>] = <value>;  // each statement of item_table.tsv
//>     if (global.paxdemo == 1) idb[1][4] = 60;
//>     if (global.paxdemo == 0) idb[1][4] = 72;
//>     if (global.paxdemo == 1) idb[60][4] = 80;
//>     if (global.paxdemo == 0) idb[60][4] = 100;
//>     if (global.paxdemo == 1) idb[92][4] = 70;
//>     if (global.paxdemo == 0) idb[92][4] = 90;
//>     if (global.paxdemo == 1) idb[119][4] = 60;
//>     if (global.paxdemo == 0) idb[119][4] = 72;
//>     if (global.paxdemo == 1) idb[132][4] = 70;
//>     if (global.paxdemo == 0) idb[132][4] = 90;
//>     dtb_variation(<item>);  // item = 1 to 163 but 70, 72, 79 to 83 and 97
//> }
ZVRValue& vql_Script_database_items(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue demo = GVAR(paxdemo);
    ItemTableRows(self, other);
    if (demo == 1) VAR(idb)[1][4] = 60;
    if (demo == 0) VAR(idb)[1][4] = 72;
    if (demo == 1) VAR(idb)[60][4] = 80;
    if (demo == 0) VAR(idb)[60][4] = 100;
    if (demo == 1) VAR(idb)[92][4] = 70;
    if (demo == 0) VAR(idb)[92][4] = 90;
    if (demo == 1) VAR(idb)[119][4] = 60;
    if (demo == 0) VAR(idb)[119][4] = 72;
    if (demo == 1) VAR(idb)[132][4] = 70;
    if (demo == 0) VAR(idb)[132][4] = 90;
    for (int32_t item = 1; item <= kLastItem; ++item) {
        ZVRValue row = VAR(idb)[item];
        if (row.Kind() == VALUE_ARRAY && Varied(item)) CALL(dtb_variation, item);
    }
    return result;
}

void vql_Object_dtb_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = 1;
}

void vql_Object_dtb_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(database_enemies);
    CALL(database_items);
}
