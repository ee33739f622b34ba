// The event text tables (the event cards, the December content, the holiday cards): table scripts
// that run on the text holder `_transl`.
#pragma once

#include "game/game.h"
#include "game/texts_events/texts_events_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts_events)
