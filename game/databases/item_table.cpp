// The item table's build (database_items) and its holder `dtb`, which builds its tables one step
// after it is created. The rows are committed data (item_table.tsv).
#include "game/databases/databases.h"

namespace {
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
