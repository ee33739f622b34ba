// The enemy text table: a table script that runs on the text holder `_transl`.
#pragma once

#include "game/game.h"
#include "game/texts_enemies/texts_enemies_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts_enemies)
