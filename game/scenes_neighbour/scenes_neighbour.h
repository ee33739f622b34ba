// The eel mystery's closing scene q012_neighborapartment: the neighbour's flat, three rooms and
// the three choices that end the mystery (neighbour_flat.cpp).
#pragma once

#include "game/game.h"
#include "game/scenes_neighbour/scenes_neighbour_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_neighbour)
