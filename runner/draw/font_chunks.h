// The font chunk "FONT" of the game file: a count, then one record offset per font slot (0 for an
// empty slot). Font_Load builds the font table from it.
#pragma once

#include "runner/gamedata/game_data_file.h"

// Starts FreeType (once) and empties the font table, before the game data is read.
void Font_Init();
bool Font_Load(const GameDataChunk& chunk);
