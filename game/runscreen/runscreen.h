// The run screen `o_newgod` (object 196): the character sheet in tabs, the run clock, the
// recurring passes on its alarms, the give-up hold and the hand-off to the end-of-run summary.
#pragma once

#include "game/game.h"
#include "game/runscreen/runscreen_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runscreen)
