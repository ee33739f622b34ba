// The run in progress as [town] of save.ovk holds it: the globals behind each numbered family of
// keys, shared by the run save (playthrough_save) and its restore (playthrough_load).
#pragma once

#include "game/runreset/run_lists.h"
#include "game/runsave/runsave.h"

namespace run_keys {

// "kyoto[0,k]", "kyoto[1,k]" and "osaka[1,k - 1]": the statuses, perks and allies of run_lists.
// "osaka[1,k - 1]" for k = 1 to 20: the text record of each ally's name.
extern const SZVVar* const kAllyNames[21];
// "osaka[2,k]" for k = 1 to 35: whether the spell whose name is element 0 of the record is held.
extern const SZVVar* const kSpells[36];
// "stir[k - 1]" for k = 1 to 15: the town statuses.
extern const SZVVar* const kTownStatuses[16];
// "osaka[0,n]" for n = 0 to 16: the cells of the town layout `townaction`.
struct Cell {
    int district, slot;
};
extern const Cell kTownLayout[17];
// "padlock[0,k]" for k = 1 to 5: the lighthouse keys.
extern const SZVVar* const kPadlocks[6];

}  // namespace run_keys
