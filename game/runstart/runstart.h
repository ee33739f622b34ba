// The run start: the summoning set-up scripts of the old-god screen and the old-god cards.
#pragma once

#include "game/game.h"
#include "game/runstart/runstart_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runstart)
