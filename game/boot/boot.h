// The game's boot: the boot objects and the start-up rooms.
#pragma once

#include "game/boot/boot_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_boot)

// The language folder that `language` selects; null for a value outside 0 to 7.
const char* LanguageFolder(const ZVRValue& language);
