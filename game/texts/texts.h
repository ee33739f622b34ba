// The text core: the language tables and their look-up, text set-up and wrapping, and the text
// holder with the master loader and the text tables it runs.
#pragma once

#include "game/game.h"
#include "game/texts/texts_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts)
