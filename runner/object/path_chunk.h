// The path chunk of the game file, kept until the path table reads it.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_PathChunk;  // "PATH"

void Path_Init();  // forgets the chunk
bool Path_Load(const GameDataChunk& chunk);
