// The overlays and effects: the investigation overlay that every visit to a place passes through.
#pragma once

#include "game/game.h"
#include "game/overlays/overlays_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_overlays)
