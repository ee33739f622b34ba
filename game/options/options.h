// The options screens and their parts that other screens use: the title menu's options tab, the
// setting steppers and the version label.
#pragma once

#include "game/game.h"
#include "game/options/options_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_options)
