// The run in progress as [town] of save.ovk holds it: the globals behind each numbered family of
// keys, shared by the run save (playthrough_save) and its restore (playthrough_load).
#pragma once

#include <span>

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

namespace run_keys {

// What a run can hold under each key of [town] that the restore and the screens after it read,
// key by key as the loader reads them into `continue_data` (keys name[i] or name[p,i] for i from
// `first` to `last`, into row `row` from column `column`). A value outside is replaced by the
// value a new run starts with, with one line on the console.
enum class Holds {
    Text,        // any text
    Whole,       // a whole number from `low` to `high`, or one of `also`
    Number,      // a number from `low` to `high`
    NumberText,  // the empty text, or a text or number that reads as a whole number from `low` to `high`
    Portrait,    // a portrait sheet of an investigator (one of `also`, or a custom one's), as a number or its
                 // text
};
struct Range {
    const char* name;
    const char* prefix;  // "" or "0," or "1,"
    int first, last;
    int row, column;
    Holds holds;
    double low, high;
    double newRun;  // a text rule's new-run value is the empty text
    std::span<const double> also = {};
};
extern const Range kRanges[35];

}  // namespace run_keys
