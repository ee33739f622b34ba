// Mystery 21's house map o_velda_map (house_map.cpp) and the bulletin board's pre-boss scene
// q020_bulletin_preboss (bulletin_preboss.cpp), mystery 20's solution screen.
#pragma once

#include "game/game.h"
#include "game/scenes_house/scenes_house_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_house)
