// The object and path chunks of the game file, kept until their tables read them.
#pragma once

#include "runner/run/game_data_file.h"

extern GameDataChunk g_ObjectChunk;  // "OBJT"
extern GameDataChunk g_PathChunk;    // "PATH"

void Object_Init();  // forgets the chunk
bool Object_Load(const GameDataChunk& chunk);
void Path_Init();  // forgets the chunk
bool Path_Load(const GameDataChunk& chunk);
