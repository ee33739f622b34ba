// The pointer layer: the cursor, the click latch, buttons and the click marker.
#pragma once

#include "game/game.h"
#include "game/pointer/pointer_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_pointer)

namespace pointer {
// Puts the target that the screen's last labelled button (clickable_text) made over the rectangle
// its press reads. Such a button moves its target with its label; a label set lower than half the
// button's height leaves the target's centre, where the gamepad's pointer goes, off the press.
void TargetOverPress(ZVObjectBase* self);
}  // namespace pointer
