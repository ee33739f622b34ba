// Names of the item card objects. The common Create's events are named in the generated list of
// item_cards.tsv.
#pragma once

// clang-format off
#define ZV_LIST_itemcards(V, F, S, R, C, E, N) \
    V(mystery_key) V(happylemon) V(trnsl_lighthousekeya) V(trnsl_lighthousekeyb) V(trnsl_lighthousekeyc) \
    V(trnsl_lighthousekeyd) V(trnsl_lighthousekeye) V(trnsl_softdrink) \
    E(itm_079_lighthousekeya_Create_0) E(itm_080_lighthousekeyb_Create_0) E(itm_081_lighthousekeyc_Create_0) \
    E(itm_082_lighthousekeyd_Create_0) E(itm_083_lighthousekeye_Create_0) E(itm_110_happylemon_Create_0)
// clang-format on
