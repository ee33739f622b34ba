// The asset-tag chunk of the game file.
#pragma once

#include "runner/gamedata/game_data_file.h"

// Reads "TAGS" into the tag manager: a version that is not 1 is reported and leaves no tags;
// offsets and counts that leave the file fail the load.
bool Tags_Load(const GameDataChunk& chunk);
// Forgets every tag (the game data is unloaded).
void Tags_Clear();
