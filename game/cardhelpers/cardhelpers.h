// The card helpers: the opening of a card screen (fade, jolt, die) and the pointer's hit tests,
// which read the mouse or, while a gamepad is in use, the cursor object's pointer.
#pragma once

#include "game/cardhelpers/cardhelpers_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_cardhelpers)

// The pointer the hover tests read: the mouse while mouse and keyboard are in use, else the
// gamepad cursor's pointer.
ZVRValue HoverPointerX(ZVObjectBase* self);
ZVRValue HoverPointerY(ZVObjectBase* self);
