// The mystery, old-god and ending text tables: table scripts that run on the text holder
// `_transl`.
#pragma once

#include "game/game.h"
#include "game/texts_mysteries/texts_mysteries_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts_mysteries)
