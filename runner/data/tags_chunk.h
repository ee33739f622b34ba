// The asset-tag chunk of the game file, kept until the asset tags read it.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_TagsChunk;  // "TAGS"

bool Tags_Load(const GameDataChunk& chunk);
