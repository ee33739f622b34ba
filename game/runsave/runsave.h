// The run in progress kept in save.ovk: the run save (playthrough_save, which writes [town] and
// ends the run) and the restore of a saved run (playthrough_load).
#pragma once

#include "game/game.h"
#include "game/runsave/runsave_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runsave)
