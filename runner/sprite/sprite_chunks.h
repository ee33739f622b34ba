// The sprite chunk of the game file, kept until the sprite table reads it.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_SpriteChunk;  // "SPRT"

void Sprite_Init();  // forgets the chunk
bool Sprite_Load(const GameDataChunk& chunk);
