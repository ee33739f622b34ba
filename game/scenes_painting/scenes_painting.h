// The painting mystery's own screen q011_map: its Create with the chapters' scenes and the rain,
// the pages and the endings, the map of places with the search for Eimi, and the peek view
// (painting_screen.cpp, painting_map.cpp).
#pragma once

#include "game/game.h"
#include "game/scenes_painting/scenes_painting_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_painting)

namespace painting {

// The painting's scene sheet: every picture of the screen is one of its frames at (0, 0).
constexpr int32_t kSheet = 218;

// Eimi's place at `step` on her schedule; 99 (nowhere) for a step the schedule does not hold.
ZVRValue EimiAt(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& step);
// The chances of the search are not spent yet (a number above 0).
bool Searching();
// Eimi's schedule one step on (a step that is no number stays as it is).
void NextStep();
// The places of the map and their picks, while the map is on; the peek view.
void MapPlaces(ZVObjectBase* self, ZVObjectBase* other);
void PeekView(ZVObjectBase* self, ZVObjectBase* other);
// Whether the screen shows the peek view.
bool Peeking(ZVObjectBase* self);

}  // namespace painting
