// The overlays and effects: the investigation overlays that every visit to a place passes through,
// the transition curtains that screens put over themselves while they change, the log and message
// panels, the small screen effects, the eye scene's worms and the basic tutorial.
#pragma once

#include "game/game.h"
#include "game/overlays/overlays_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_overlays)
