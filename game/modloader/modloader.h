// The custom-content loader: custom events and enemies of the custom folder, summarised and filed
// into the lists a run's decks draw custom content from.
#pragma once

#include "game/game.h"
#include "game/modloader/modloader_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_modloader)
