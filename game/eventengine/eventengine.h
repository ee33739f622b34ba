// The event engine: the parent of every event card, and the losses of stamina, reason and doom.
#pragma once

#include "game/eventengine/eventengine_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_eventengine)
