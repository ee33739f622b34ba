// The playable investigators: the roster of the sixteen built-in investigators and the outfit
// achievement check.
#pragma once

#include "game/characters/characters_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_characters)
