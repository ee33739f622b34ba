// The drawing helpers: text, sprites and card furniture, and two effects.
#pragma once

#include <cmath>

#include "game/drawing/drawing_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_drawing)
