// The developer console, the demo menus and small decorative objects.
#pragma once

#include "game/devmenus/devmenus_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_devmenus)

// One numbered command of the developer console: the typed text against the row's number, which
// opens the row's event card (the rows: console_events.tsv).
void ConsoleEventRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& typed, const ZVRValue& number,
                     int32_t object);
