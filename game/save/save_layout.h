// The layout of the save file save.ovk: the keys of each section and the variables behind them,
// shared by its reader (scr_systemload) and its writers (scr_systemsave_quick, scr_systemsave).
#pragma once

#include "game/save/save.h"

namespace save_layout {

// A setting of [options]: its key, its first-start value and its global.
struct Setting {
    const char* key;
    double firstStart;
    const SZVVar& global;
};
// The settings in the order the loader reads them.
extern const Setting kSettings[23];
// The writers write the first eight (wavy to fps, with the copy "ask" of `askagain_ini` after
// filter), then other sections, then the rest from "scale" on.
constexpr int kFirstSettings = 8;
constexpr int kAskAfter = 3;

// A cell of the town planner's grid `cityaction` kept in [city].
struct CityCell {
    int row, column;
};
// The cells the loader reads; the full save writes them but (0, 3) and (3, 4).
extern const CityCell kCityCells[25];

// The four new-run settings that the writers copy into [city].
extern const SZVVar* const kCityCopies[4];
extern const char* const kCityCopyKeys[4];

// The mystery-ending flags of [mysteries], in their order; the writers leave out the last.
struct MysteryFlag {
    const char* key;
    const SZVVar& global;
};
extern const MysteryFlag kMysteryFlags[68];

// A family of keys of [town] read into the table `continue_data`: keys name[i] or name[p,i] for
// i from `first` to `last`, into row `row` from column `column`; text or number, with the default
// the loader gives a missing key (a text key's number default is read back as its text).
struct RunKeys {
    const char* name;
    const char* prefix;  // "" or "0," or "1," ...
    int first, last;
    int row, column;
    bool text;
    double numberDefault;
    const char* textDefault;  // null: the number default
};
extern const RunKeys kRunKeys[24];

}  // namespace save_layout
