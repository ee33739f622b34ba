// The card text tables: table scripts that run on the text holder `_transl`, and the card-text
// loader that runs them.
#pragma once

#include "game/game.h"
#include "game/texts_cards/texts_cards_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts_cards)
