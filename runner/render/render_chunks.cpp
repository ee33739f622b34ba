#include "runner/render/render_chunks.h"

GameDataChunk g_BackgroundChunk;
GameDataChunk g_ShaderChunk;
GameDataChunk g_TextureGroupChunk;
GameDataChunk g_EffectDefsChunk;

void Background_Init() {
    g_BackgroundChunk = GameDataChunk();
}

bool Background_Load(const GameDataChunk& chunk) {
    g_BackgroundChunk = chunk;
    return true;
}

bool Shader_Load(const GameDataChunk& chunk) {
    g_ShaderChunk = chunk;
    return true;
}

bool TextureGroupInfo_Load(const GameDataChunk& chunk) {
    g_TextureGroupChunk = chunk;
    return true;
}

bool EffectDefs_Load(const GameDataChunk& chunk) {
    g_EffectDefsChunk = chunk;
    return true;
}
