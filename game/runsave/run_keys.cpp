/*
 * Ties the numbers in the save's keys to the globals behind them, so that saving and restoring go
 * through the same tables. An entry's position is its number in the key, so inserting or
 * reordering entries would make an existing save load into different globals. The pointer tables
 * keep a null at 0 and are read from 1, while the town layout is read from 0.
 */
#include "game/runsave/run_keys.h"

namespace run_keys {

// The position counts, not the digits in the name: k = 6 is ally07, stored under "osaka[1,5]".
const SZVVar* const kAllyNames[21] = {
    nullptr,       &g_VAR_ally01, &g_VAR_ally02, &g_VAR_ally03, &g_VAR_ally04, &g_VAR_ally05, &g_VAR_ally07,
    &g_VAR_ally08, &g_VAR_ally09, &g_VAR_ally11, &g_VAR_ally12, &g_VAR_ally19, &g_VAR_ally20, &g_VAR_ally21,
    &g_VAR_ally22, &g_VAR_ally24, &g_VAR_ally25, &g_VAR_ally26, &g_VAR_ally27, &g_VAR_ally28, &g_VAR_ally29,
};

const SZVVar* const kSpells[36] = {
    nullptr,
    &g_VAR_trnsl_minddrain,
    &g_VAR_trnsl_regeneration,
    &g_VAR_trnsl_skinpeel,
    &g_VAR_trnsl_multiplywound,
    &g_VAR_trnsl_ritualofknopha,
    &g_VAR_trnsl_invisibility,
    &g_VAR_trnsl_abolish,
    &g_VAR_trnsl_absorb,
    &g_VAR_trnsl_thirdeye,
    &g_VAR_trnsl_ithotuflame,
    &g_VAR_trnsl_sealofsavvesh,
    &g_VAR_trnsl_sealofbramel,
    &g_VAR_trnsl_threadoffate,
    &g_VAR_trnsl_ancestralstrength,
    &g_VAR_trnsl_enthrallment,
    &g_VAR_trnsl_awaken,
    &g_VAR_trnsl_bindingagony,
    &g_VAR_trnsl_witnesscurse,
    &g_VAR_trnsl_shadowshroud,
    &g_VAR_trnsl_mend,
    &g_VAR_trnsl_void,
    &g_VAR_trnsl_cauterize,
    &g_VAR_trnsl_memoryextract,
    &g_VAR_trnsl_ashencontract,
    &g_VAR_trnsl_midasutouch,
    &g_VAR_trnsl_fleshregrowth,
    &g_VAR_trnsl_expelevil,
    &g_VAR_trnsl_growteeth,
    &g_VAR_trnsl_brainworms,
    &g_VAR_trnsl_protectivecarvings,
    &g_VAR_trnsl_unearthlysuture,
    &g_VAR_trnsl_bookofgore,
    &g_VAR_trnsl_ghostlyspear,
    &g_VAR_trnsl_bloodchirograph,
    &g_VAR_trnsl_holyglyphs,
};

// The key is one lower than the position: townstatus_fumes, entry 7, is stored as "stir[6]".
const SZVVar* const kTownStatuses[16] = {
    nullptr,
    &g_VAR_townstatus_dog,
    &g_VAR_townstatus_roadsclosed,
    &g_VAR_town_burned,
    &g_VAR_townstatus_riots,
    &g_VAR_townstatus_plague,
    &g_VAR_townstatus_mast,
    &g_VAR_townstatus_fumes,
    &g_VAR_townstatus_oilywater,
    &g_VAR_townstatus_arcane,
    &g_VAR_townstatus_pricehike,
    &g_VAR_townstatus_flood,
    &g_VAR_townstatus_heart,
    &g_VAR_townstatus_curfew,
    &g_VAR_townstatus_timeskip,
    &g_VAR_townstatus_bloodmoon,
};

// Districts have different numbers of slots and the last one jumps from 5 to 9, so a cell can't be
// calculated from n: n = 8 gives district 2, slot 2, and n = 16 gives district 9, slot 0.
const Cell kTownLayout[17] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2},
                              {2, 3}, {3, 0}, {3, 1}, {4, 0}, {4, 1}, {4, 2}, {5, 0}, {9, 0}};

const SZVVar* const kPadlocks[6] = {nullptr,
                                    &g_VAR_item_lighthousekeya,
                                    &g_VAR_item_lighthousekeyb,
                                    &g_VAR_item_lighthousekeyc,
                                    &g_VAR_item_lighthousekeyd,
                                    &g_VAR_item_lighthousekeye};

}  // namespace run_keys
