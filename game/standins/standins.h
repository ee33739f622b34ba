// The names the stand-ins for subsystems not yet built used (none stands now: every subsystem the
// start-up calls is built).
#pragma once

#include "game/game.h"
#include "game/standins/standins_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_standins)
