// The font chunk of the game file, kept until the font table reads it.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_FontChunk;  // "FONT"

void Font_Init();  // forgets the chunk
bool Font_Load(const GameDataChunk& chunk);
