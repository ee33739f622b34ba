// The constants that guard unlocks and editions. An entry of a progress table (achievements,
// endings, mystery endings, old gods, enemies, events) counts as earned only while its stored
// value equals its unlock code; the end-of-run recording writes the code in place of "yes", and
// every check compares with the same code. An edition marker is on only while its cell of
// `tebrakol` holds its value; the boot writes the cells.
#pragma once

#include <cstdint>

namespace edition_markers {
constexpr int32_t kMysteryGroup = 418027;    // cell 1: a group of mysteries joins the run
constexpr int32_t kCell3 = 530914;           // cell 3
constexpr int32_t kStatusesSpells = 672105;  // cell 4: a group of statuses and spells
constexpr int32_t kContentUpdate = 781346;   // cell 6: the content update (row 11 of the achievements)
constexpr int32_t kVersionText = 905263;     // cell 7: the release (the front menu's version text)
constexpr int32_t kTradeShow = 52718;        // cell 8: the trade-show edition (and the fast starts)
// The enabling switches the title menu stores on every entry: the testers' code in
// `special_value`, and the code in `content_heiress` that the status changes and perks test.
constexpr int32_t kTesterCode = 604173;
constexpr int32_t kContentHeiress = 297460;
}  // namespace edition_markers

namespace unlock_codes {

// A code's text: up to six characters and the terminating zero.
struct Code {
    char text[7] = {};
    constexpr const char* c_str() const { return text; }
};

// Spreads an entry's number over the codes' range, so that neighbouring entries get unlike codes.
constexpr uint32_t Mix(uint32_t table, uint32_t entry) {
    uint32_t h = (table * 0x9E3779B9u) ^ (entry * 0x85EBCA6Bu);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// `width` decimal digits (the first never 0), or `width` lower-case letters.
constexpr Code Digits(uint32_t value, int width) {
    Code code;
    uint32_t span = 9;
    for (int i = 1; i < width; ++i) span *= 10;
    value = value % span + span / 9;
    for (int i = width - 1; i >= 0; --i) {
        code.text[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return code;
}
constexpr Code Letters(uint32_t value, int width) {
    Code code;
    for (int i = 0; i < width; ++i) {
        code.text[i] = static_cast<char>('a' + value % 26);
        value /= 26;
    }
    return code;
}

// Achievement cell (row, column): four digits; cell (12, 1) has the code of cell (10, 6).
constexpr Code Achievement(int row, int column) {
    if (row == 12 && column == 1) return Achievement(10, 6);
    return Digits(Mix(1, static_cast<uint32_t>(row * 16 + column)), 4);
}
// Ending n (1 to 21): four digits.
constexpr Code Ending(int n) {
    return Digits(Mix(2, static_cast<uint32_t>(n)), 4);
}
// Ending k (a = 1) of mystery m (0 to 21): six digits.
constexpr Code MysteryEnding(int mystery, int ending) {
    return Digits(Mix(3, static_cast<uint32_t>(mystery * 8 + ending)), 6);
}
// Old god n (1 to 5): six digits.
constexpr Code OldGod(int n) {
    return Digits(Mix(4, static_cast<uint32_t>(n)), 6);
}
// Enemy n (1 to 100): five letters.
constexpr Code Enemy(int n) {
    return Letters(Mix(5, static_cast<uint32_t>(n)), 5);
}
// Event n: five letters for events 1 to 150, four for 151 to 180.
constexpr Code Event(int n) {
    return Letters(Mix(6, static_cast<uint32_t>(n)), n <= 150 ? 5 : 4);
}

}  // namespace unlock_codes
