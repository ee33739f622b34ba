// The text core: the language tables and their look-up, text set-up and wrapping, and the text
// holder with the master loader and the text tables it runs.
#pragma once

#include "game/game.h"
#include "game/texts/texts_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts)

// scrScript(row, grid) called straight, as a text table's look-up calls it: the same record and
// the same reads as the script's call, without its argument cells. The body reads no arguments
// through the argument built-ins and makes no arrays, so the frame's other work is never seen.
ZVRValue ScriptRowDirect(int32_t row, const RValue& grid);
