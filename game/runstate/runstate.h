// The run-state object `overload` (object 869): the run in progress as its instance variables.
#pragma once

#include "game/game.h"
#include "game/runstate/runstate_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runstate)
