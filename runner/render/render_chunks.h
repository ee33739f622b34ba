// The renderer's chunks of the game file (backgrounds, shaders, texture groups, embedded
// images, effect definitions), kept until their readers are built.
#pragma once

#include "runner/gamedata/game_data_file.h"

extern GameDataChunk g_BackgroundChunk;     // "BGND"
extern GameDataChunk g_ShaderChunk;         // "SHDR"
extern GameDataChunk g_TextureGroupChunk;   // "TGIN"
extern GameDataChunk g_EmbeddedImageChunk;  // "EMBI"
extern GameDataChunk g_EffectDefsChunk;     // "FEDS"

void Background_Init();  // forgets the chunk
bool Background_Load(const GameDataChunk& chunk);
bool Shader_Load(const GameDataChunk& chunk);
bool TextureGroupInfo_Load(const GameDataChunk& chunk);
bool EmbeddedImages_Load(const GameDataChunk& chunk);
bool EffectDefs_Load(const GameDataChunk& chunk);
