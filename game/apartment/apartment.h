// The apartment's cards: the hub `card_home` with its room, storage and custom-mystery panels, the
// mystery board `card_mysteryboard`, and the mailbox `card_mailbox` through which the investigator
// comes home.
#pragma once

#include "game/apartment/apartment_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_apartment)
