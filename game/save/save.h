// The save system: the game's ini files, the save file save.ovk and its settings, unlocks,
// galleries and run in progress.
#pragma once

#include "game/game.h"
#include "game/save/save_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_save)

// After the settings are read: a `language` outside 0 to 7 (or no whole number) becomes 0, the
// default, with a line on the debug console, so a damaged save cannot stop every start.
void Settings_CheckLanguage(ZVObjectBase* self, ZVObjectBase* other);
