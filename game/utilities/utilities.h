// The game's utilities: the in-game log, button feedback and effect sounds, small game scripts,
// the palette swap, the gamepad helpers and the game's own ini library.
#pragma once

#include "game/game.h"
#include "game/utilities/utilities_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_utilities)
