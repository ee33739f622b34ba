// The pointer layer: the cursor, the click latch, buttons and the click marker.
#pragma once

#include "game/game.h"
#include "game/pointer/pointer_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_pointer)
