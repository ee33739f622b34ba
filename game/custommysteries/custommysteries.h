// Custom mysteries: so far the mystery board slot's ending display, which the board shows for
// built-in and custom mysteries alike.
#pragma once

#include "game/custommysteries/custommysteries_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_custommysteries)
