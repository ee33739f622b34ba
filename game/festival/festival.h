// The village festival's mystery: so far the solved screen's events that every mystery's solved
// screen inherits from `q010_END`.
#pragma once

#include "game/festival/festival_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_festival)

namespace festival {
// The trade-show demo's close of a screen that ends it: the press acknowledged, all sound
// stopped, and the menu room (or, in developer mode on the desktop, a restart of the game).
void LeaveDemo(ZVObjectBase* self, ZVObjectBase* other);
}  // namespace festival
