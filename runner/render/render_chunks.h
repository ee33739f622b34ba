// The renderer's chunks of the game file (backgrounds, also read into their table by
// backgrounds.h; shaders), and the embedded images ("EMBI"): a version that must be 1, a count,
// then pairs of offsets of a name and a texture-page entry. A version other than 1 is refused
// (false, the table untouched) and the load goes on.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_BackgroundChunk;  // "BGND"
extern GameDataChunk g_ShaderChunk;      // "SHDR"
extern GameDataChunk g_EffectDefsChunk;  // "FEDS"

void Background_Init();  // forgets the chunk and empties the background table
bool Background_Load(const GameDataChunk& chunk);
bool Shader_Load(const GameDataChunk& chunk);
bool EmbeddedImages_Load(const GameDataChunk& chunk);
