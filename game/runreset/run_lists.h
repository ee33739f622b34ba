// The run globals kept by number: the statuses, perks and allies in the numbers that the run save
// writes them under ("kyoto[0,k]", "kyoto[1,k]", "osaka[1,k - 1]") and its restore reads them
// back by; the run reset sets each of them to 0 for a new run.
#pragma once

#include <cstdint>

#include "game/runreset/runreset.h"

namespace run_lists {

// Status k (1 to 63): its counter and the status card the restore gives for it (null and -1 for
// 59 to 61: the save writes 0 for them, and the on-the-run status comes back by itself).
struct Status {
    const SZVVar* counter;
    int32_t card;
};
extern const Status kStatuses[64];
// Perk k (1 to 70): its flag (null: written as 0).
extern const SZVVar* const kPerks[71];
// Ally k (1 to 20): its flag.
extern const SZVVar* const kAllies[21];

}  // namespace run_lists
