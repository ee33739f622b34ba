// The extension chunk of the game file, kept until the extension packages read it.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_ExtensionChunk;  // "EXTN"

bool Extension_Load(const GameDataChunk& chunk);
