// Custom event loading: the reader that turns a custom event file into the event card a player
// meets (or the mods tab previews), the mods tab's rescan of the custom folder into the
// custom-content lists, and the information text of a listed file.
#pragma once

#include "game/customevents/customevents_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_customevents)
