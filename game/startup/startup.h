// The game's start-up: hooks and compatibility scripts.
#pragma once

#include "game/game.h"
#include "game/startup/startup_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_startup)
