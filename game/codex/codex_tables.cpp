// The tables the codex passes and checks share: the mystery rows and their flags' codes.
#include <cstdio>

#include "game/codex/codex.h"

namespace codex {

const MysteryRow kMysteryRows[22] = {
    {0, 5, 0},   {5, 3, 1},   {8, 3, 2},   {11, 3, 3},  {14, 3, 4},  {17, 3, 5},  {20, 4, 6},  {24, 3, 7},
    {27, 3, 8},  {30, 3, 9},  {33, 3, 10}, {36, 3, 11}, {39, 3, 12}, {42, 3, 13}, {45, 2, 14}, {47, 3, 15},
    {50, 3, 16}, {53, 3, 17}, {56, 4, 18}, {60, 3, 19}, {65, 2, 21}, {63, 2, 21},
};

unlock_codes::Code MysteryFlagCode(int f) {
    for (const MysteryRow& row : kMysteryRows) {
        if (f >= row.firstFlag && f < row.firstFlag + row.flags)
            return unlock_codes::MysteryEnding(row.markerRow, f - row.firstFlag + 1);
    }
    return {};
}

ZVRValue ThreeDigits(int n) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", n);
    return ZVString(key);
}

}  // namespace codex
