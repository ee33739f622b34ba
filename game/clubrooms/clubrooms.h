// The town's club rooms: the history club `card_action_historyclub`, where one offer is bought
// for doom, and the sukeban study room `card_action_sukeban`, where doom buys experience or a spell.
#pragma once

#include "game/clubrooms/clubrooms_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_clubrooms)
