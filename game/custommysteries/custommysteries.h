// Custom mysteries: the scans of the mystery folder into `custom_mysteries` and `custom_mystery`,
// the panels that start one, its controller, ending card and solved screen, and the mystery board
// slot's ending display, which the board shows for built-in and custom mysteries alike.
#pragma once

#include "game/custommysteries/custommysteries_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_custommysteries)

// Whether a picture cell of a custom mystery holds a sprite that loaded (a picture that failed to
// load holds -1, one never named may hold anything); only such a sprite is drawn.
bool CustomSpriteLoaded(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& sprite);

// Whether any scan has made the record `custom_mystery` yet.
bool CustomMysteryRecordExists(ZVObjectBase* self, ZVObjectBase* other);
// Cell `column` of the record's row `row`; the empty text when the record, the row or the cell is
// not there (no custom mystery was loaded in that slot).
ZVRValue CustomMysteryCell(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& row, int column);
// Whether a custom mystery is running: one was started (cusMys_active) and its slot has a row.
bool CustomMysteryRunning(ZVObjectBase* self, ZVObjectBase* other);
// The ending a number names (0 to 2, endings A to C); any other number, or none, names ending A.
int32_t CustomMysteryEnding(const ZVRValue& number);
