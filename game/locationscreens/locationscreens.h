// The location screens: the town planner, in which the player chooses the districts' action cards
// of the run's town.
#pragma once

#include "game/game.h"
#include "game/locationscreens/locationscreens_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_locationscreens)

namespace locationscreens {
// Which of the planner's locked cards are unlocked, and whether each district holds one card only.
struct Unlocks {
    bool occ = false, wth = false, nur = false, his = false, mnt = false, ill = false, kan = false;
    bool oneCard = false;
};
Unlocks Unlocked();
// "save", "load", "continue" and "rando", when pressed.
void Commands(ZVObjectBase* self, ZVObjectBase* other, const Unlocks& unlocks);
}  // namespace locationscreens
