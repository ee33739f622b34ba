// The custom investigator's set-up: a row of the custom-content table copied into the run.
#pragma once

#include "game/charsetup/charsetup_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_charsetup)
