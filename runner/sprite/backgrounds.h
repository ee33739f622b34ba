// Backgrounds: image resources addressed by index. In the layered game data they are the tilesets
// of tilemap layers: an image on a texture page cut into tiles of one size with a border around
// each, and a frame table naming the image tile each tile index shows in each animation frame.
// The table is filled from the "BGND" chunk; the records and their frame tables stay in the game
// data and are read in place.
//
// Backgrounds made at run time (added from an image file or a URL, replaced, duplicated) keep
// their own 32-bit bitmap, a texture page of their own and a page entry they own. A URL's image
// arrives through the HTTP client; the background exists, empty, until then.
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

class CBitmap32;
class IBitmap;
struct HTTP_REQ_CONTEXT;

struct CBackground {
    CBackground() = default;
    ~CBackground();
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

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
    CBitmap32* bitmap = nullptr;           // a run-time background's pixels (owned)
    bool ownsEntry = false;                // the entry was made for the bitmap

    // Frees the bitmap, an owned entry and the page; every field back to its default.
    void Clear();
    // Reads the file (the save area first, then the game folder) and builds the background from
    // it; true even when the file is missing (the background then stays empty).
    bool LoadFromFile(const char* path, bool transparent, bool smooth, bool preload, bool keepAlpha);
    // Decodes by the first bytes (JPEG, GIF, else PNG); false when nothing decodes.
    bool LoadFromFileData(const char* path, const uint8_t* data, int32_t length, bool transparent,
                          bool smooth, bool preload, bool keepAlpha);
    // One decoder each; false when the data is not such an image or does not decode.
    bool LoadFromJPEGData(const uint8_t* data, int32_t length, bool transparent, bool smooth, bool preload,
                          bool keepAlpha);
    bool LoadFromGIFData(const uint8_t* data, int32_t length, bool transparent, bool smooth, bool preload,
                         bool keepAlpha);
    bool LoadFromPNGData(const uint8_t* data, int32_t length, bool transparent, bool smooth, bool preload,
                         bool keepAlpha);
    bool LoadFromData(const uint32_t* pixels, int32_t width, int32_t height, bool transparent, bool smooth,
                      bool preload, bool keepAlpha);
    // The common builder: a larger image than a texture holds becomes a solid image of the
    // largest size (with a message).
    void CreateFromBitmap(IBitmap* image, bool transparent, bool smooth, bool preload, bool keepAlpha);
    // Becomes a copy of the source (its bitmap copied, or its game-data entry shared).
    void Assign(const CBackground* source);
    void InitTexture();
    void FreeTexture();
    // An entry of its own covering the bitmap, unless it draws from an entry of the game data.
    void InitLocalTPE();
    // The entry's address when there is one, else the page id.
    intptr_t GetTexture() const;
    // Reads the pixels of a game-data background back from its page into a bitmap of its own;
    // false (a script error) when the page is missing or not loaded.
    bool GenerateBitmapData();

    // The image tile shown for a tile index at an animation frame; 0 (nothing) when the index or
    // the frame lies outside the frame table.
    uint32_t ImageTile(uint32_t index, int32_t frame) const;

    // Draws through the page entry when there is one, else the page. Angles in degrees.
    bool DrawSimple(float x, float y) const;
    bool Draw(float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha) const;
    bool DrawStretched(float x, float y, float w, float h, uint32_t colour, float alpha) const;
    bool DrawPart(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                  uint32_t colour, float alpha) const;
    bool DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                     float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) const;
    bool DrawTiled(float x, float y, float xscale, float yscale, bool htiled, bool vtiled, float left,
                   float top, float w, float h, uint32_t colour, float alpha) const;
};

// The table; owned by the main thread. Indices are never reused: new backgrounds are appended.
struct BackgroundTable {
    std::vector<CBackground*> items;  // null for an empty slot
    std::vector<const char*> names;   // inside the game data, or one of ownedNames
    std::vector<char*> ownedNames;    // the names made at run time (null for the others)
};
extern BackgroundTable g_Backgrounds;

// The background at an index; null when out of range or empty.
CBackground* Background_Data(int32_t index);
int32_t Background_Number();
bool Background_Exists(int32_t index);
// The index of the first background of the name; -1 when none has it.
int32_t Background_Find(const char* name);
// The name of the background at an index; "<undefined>" when it does not exist.
const char* Background_Name(int32_t index);
// Empties the table.
void Background_FreeAll();
// Forgets the "BGND" chunk and empties the table.
void Background_Init();
bool Background_Load(const GameDataChunk& chunk);
void Background_InitTextures();
void Background_FreeTextures();

// Backgrounds at run time. A name beginning with "http://" or "https://" is a URL: the index
// answers at once and the image-loaded event (subtype 60) follows the download.
int32_t Background_Add(const char* name, bool transparent, bool smooth, bool preload);
bool Background_Replace(int32_t index, const char* name, bool transparent, bool smooth, bool preload);
int32_t Background_Add_Alpha(const char* name, bool preload);
bool Background_Replace_Alpha(int32_t index, const char* name, bool preload);
bool Background_Delete(int32_t index);
int32_t Background_Duplicate(int32_t index);
bool Background_Assign(int32_t destination, int32_t source);
int32_t Background_AddEmpty();
// Appends an empty background named "__newbackground<index>"; its index.
int32_t Background_CreateNew();
// The download's completion and clean-up.
int32_t ASYNCFunc_BackgroundAdd(HTTP_REQ_CONTEXT* record, void* user, int32_t* mapIndex);
void ASYNCFunc_BackgroundCleanup(HTTP_REQ_CONTEXT* record);
// Reads the records of a BGND chunk into the table (replacing it); false with the failure
// recorded when a record or its frame table lies outside the file.
bool Background_ReadChunk(const GameDataChunk& chunk);
