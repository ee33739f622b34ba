// The intro logo: six frame layers of its sprite, the top one switching at random, two sliding
// once the Up arrow is held; the Down arrow restarts the room.
#pragma once

#include "game/game.h"
#include "game/intro/intro_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_intro)
