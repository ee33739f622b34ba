// The mystery controllers and map cards: the location card draw through which a run moves from
// card to card.
#pragma once

#include "game/game.h"
#include "game/mysterycontrollers/mysterycontrollers_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_mysterycontrollers)
