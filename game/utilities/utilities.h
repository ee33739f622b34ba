// The game's utilities: the in-game log, button feedback and effect sounds, small game scripts,
// the palette swap, the gamepad helpers and the game's own ini library.
#pragma once

#include "game/game.h"
#include "game/utilities/utilities_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_utilities)

// The number a raw ini value reads as (its whole part when `whole`), or false with the console line
// "[file_ini]: not a number, the default is used: <raw>" when it holds no number at its start or
// reads as NaN or infinite: a malformed value in a player's file gives the caller's default.
bool IniNumber(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& raw, bool whole, ZVRValue& number);
