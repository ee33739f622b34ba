// Backgrounds: image resources addressed by index. In the layered game data they are the tilesets
// of tilemap layers: an image on a texture page cut into tiles of one size with a border around
// each, and a frame table naming the image tile each tile index shows in each animation frame.
// The table is filled from the "BGND" chunk; the records and their frame tables stay in the game
// data and are read in place.
//
// BGND: a count, then that many record offsets (0 for an empty slot). A record: name offset,
// transparent, smooth, preload, page-entry offset (0 none), version; from version 2 (and only
// with the new runtime) tile width, tile height, horizontal and vertical border, columns, frames
// per tile, tile count, a word not read, the 64-bit frame time, then the frame table of
// tile count x frames per tile 32-bit image-tile numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/gamedata/game_data_file.h"
#include "runner/render/texture_pages.h"

struct CBackground {
    int32_t width = 0, height = 0;
    bool transparent = false, smooth = false, preload = false;
    int32_t texturePage = -1;       // a run-time background's own page
    ZVTPageEntry* entry = nullptr;  // inside the game data
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t borderX = 0, borderY = 0;
    int32_t columns = 0;
    int32_t framesPerTile = 0;
    int32_t tileCount = 0;  // tile indices at or above it are invalid
    int64_t frameTime = 0;
    const uint32_t* frameTable = nullptr;  // tileCount x framesPerTile entries, in the game data

    // The image tile shown for a tile index at an animation frame; 0 (nothing) when the index or
    // the frame lies outside the frame table.
    uint32_t ImageTile(uint32_t index, int32_t frame) const;

    // Draws through the page entry when there is one, else the page. Angles in degrees.
    bool DrawPart(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                  uint32_t colour, float alpha) const;
    bool DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                     float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) const;
    bool DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled, float left,
                   float top, float w, float h, uint32_t colour, float alpha) const;
};

// The table; owned by the main thread.
struct BackgroundTable {
    std::vector<CBackground*> items;  // null for an empty slot
    std::vector<const char*> names;   // inside the game data
};
extern BackgroundTable g_Backgrounds;

// The background at an index; null when out of range or empty.
CBackground* Background_Data(int32_t index);
int32_t Background_Number();
// The index of the first background of the name; -1 when none has it.
int32_t Background_Find(const char* name);
// The name of the background at an index; null when it does not exist.
const char* Background_Name(int32_t index);
// Empties the table.
void Background_FreeAll();
// Reads the records of a BGND chunk into the table (replacing it); false with the failure
// recorded when a record or its frame table lies outside the file.
bool Background_ReadChunk(const GameDataChunk& chunk);
