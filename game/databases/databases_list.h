// Names of the tables' holder `dtb` and their builds. The rows' names are in the generated lists
// of enemy_table.tsv and item_table.tsv.
#pragma once

// clang-format off
#define ZV_LIST_databases(V, F, S, R, C, E, N) \
    V(idb) V(db) V(paxdemo) \
    S(database_enemies) S(database_items) \
    E(dtb_Create_0) E(dtb_Alarm_0)
// clang-format on
