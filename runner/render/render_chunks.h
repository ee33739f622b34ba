// The renderer's chunks of the game file: the shaders ("SHDR"), kept, and the embedded images
// ("EMBI"): a version that must be 1, a count, then pairs of offsets of a name and a texture-page
// entry. A version other than 1 is refused (false, the table untouched) and the load goes on.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_ShaderChunk;  // "SHDR"

bool Shader_Load(const GameDataChunk& chunk);
bool EmbeddedImages_Load(const GameDataChunk& chunk);
