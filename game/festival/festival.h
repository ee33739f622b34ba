// The village festival's mystery: so far the solved screen's events that every mystery's solved
// screen inherits from `q010_END`.
#pragma once

#include "game/festival/festival_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_festival)
