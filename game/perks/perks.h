// The perks: the investigator-dependent part of the run's perk offer list (script_checkperks).
#pragma once

#include "game/game.h"
#include "game/perks/perks_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_perks)
