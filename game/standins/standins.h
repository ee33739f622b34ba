// Stand-ins for the game subsystems that the start-up calls and that are not built yet; each is
// marked "Minimal form" where it is defined and keeps to what the start-up relies on.
#pragma once

#include "game/game.h"
#include "game/standins/standins_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_standins)
