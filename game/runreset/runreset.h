// The run reset (game_init) and the run initialisers (gameinit_*).
#pragma once

#include "game/game.h"
#include "game/runreset/runreset_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runreset)
