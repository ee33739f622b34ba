// The developer console, the demo menus and small decorative objects.
#pragma once

#include "game/devmenus/devmenus_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_devmenus)
