// The train mysteries' screens: mystery 16's map o_pax_map (pax_map.cpp), its school entrance
// and mystery 17's barrels (train_scenes.cpp), and mystery 17's path map q017_pax02_map
// (train_path.cpp): the places from the train to the village, the forest, the lake and the
// mansion, the path state in mystery_trigger[0], the rain.
#pragma once

#include "game/game.h"
#include "game/scenes_train/scenes_train_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_train)
