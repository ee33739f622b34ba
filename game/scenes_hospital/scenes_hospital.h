// The hospital mystery's own screens: the hospital map q008_map (hospital_map.cpp) and the
// corridor scene q008_hospitalcorridor (hospital_corridor.cpp).
#pragma once

#include "game/game.h"
#include "game/scenes_hospital/scenes_hospital_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_hospital)
