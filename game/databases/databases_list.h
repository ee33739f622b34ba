// Names of the item table's holder `dtb` and its build. The rows' names are in the generated list
// of item_table.tsv.
#pragma once

// clang-format off
#define ZV_LIST_databases(V, F, S, R, C, E, N) \
    V(idb) V(paxdemo) \
    S(database_items) \
    E(dtb_Create_0) E(dtb_Alarm_0)
// clang-format on
