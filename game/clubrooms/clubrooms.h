// The town's club rooms: the history club `card_action_historyclub`, where one offer is bought
// for doom, and the sukeban study room `card_action_sukeban`, where doom buys experience or a spell.
#pragma once

#include "game/clubrooms/clubrooms_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_clubrooms)

// The club cards' Alarm 0: the card's offsets back to 0.
void ClubCardAlarm(ZVObjectBase* self, ZVObjectBase* other);
// The club cards' Step: the fade in while open, the fade out once `death` is 1 (the card gone below
// 0.1), the phase and the click state.
void ClubCardStep(ZVObjectBase* self, ZVObjectBase* other);
