// The texture chunks: "TPAG" (a counted list of offsets of 22-byte texture-page items, kept
// for "TXTR") and "TXTR" (a counted list of offsets of texture records, which become the
// engine's texture entries). The page items name their texture by its record index in the
// file; loading "TXTR" rewrites that field to the engine's texture id.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

struct TextureChunksState {
    // Record index in "TXTR" to engine texture id.
    int32_t* ZVTextures = nullptr;
    int32_t numZVTextures = 0;
};
extern TextureChunksState g_TextureChunks;
extern GameDataChunk g_TexturePageChunk;

constexpr uint32_t kTexturePageItemSize = 22;
constexpr uint32_t kTexturePageItemTexture = 20;  // offset of the signed 16-bit texture field
constexpr uint32_t kTextureRecordSize = 28;

bool TexturePages_Keep(const GameDataChunk& chunk);
// Creates the texture entries and rewrites the page items; false after a recorded failure.
bool Texture_Load(const GameDataChunk& chunk);
// Forgets the page items and the id table.
void Textures_Clear();
