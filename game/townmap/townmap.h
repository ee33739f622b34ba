// The town map and travel: the map page of a mystery's map card, its travel and investigate panel,
// moves between locations and the mystery's progress.
#pragma once

#include <array>

#include "game/game.h"
#include "game/townmap/townmap_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_townmap)

namespace townmap {
// A location's cell on the small map (its button and hover region), the point its markers stand
// at, and where the step's target marker stands when it is the target.
struct Cell {
    int left, top, right, bottom;
    int markerX, markerY;
    int targetX, targetY;
};
// By location number 0 to 10; there is no location 8.
inline constexpr std::array<Cell, 11> kCells = {{
    {309, 170, 328, 189, 310, 171, 0, 0},
    {330, 170, 349, 189, 331, 171, 325, 165},
    {309, 191, 328, 210, 310, 192, 304, 186},
    {330, 191, 349, 210, 331, 192, 325, 185},
    {309, 212, 328, 231, 310, 213, 304, 206},
    {330, 212, 349, 231, 331, 213, 325, 206},
    {309, 233, 328, 252, 310, 234, 304, 227},
    {330, 233, 349, 252, 331, 234, 325, 227},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {352, 170, 369, 189, 353, 171, 346, 165},
    {352, 192, 369, 209, 352, 192, 346, 185},
}};
// The locations of the town's small map, in the order their buttons are tested.
inline constexpr std::array<int, 9> kMapLocations = {0, 1, 2, 3, 4, 5, 6, 7, 9};

// Whether the old god's gaze `gaze` rests on `location`.
bool Gazed(int gaze, int location);
}  // namespace townmap
