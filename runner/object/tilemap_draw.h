// Tilemap drawing: the cells of a tilemap element cut out of their tileset's image. The tile word
// of a cell: bits 0..18 the tile index (0 an empty cell), bit 28 mirror, bit 29 flip, bit 30
// rotate by 90 degrees; the word is ANDed with the tilemap's mask and the layer manager's global
// mask before any bit is read. A tile index and the tilemap's frame pick the image tile from the
// tileset's frame table; an index at or above the tileset's tile count, or a frame outside its
// frames per tile, draws nothing (the words stay as stored). Image tile 0 draws nothing.
//
// A tileset whose image sits untrimmed on its page (or is a page of its own) is drawn by the fast
// path: only the cells inside the drawn area are visited, and their quads are written straight
// into the vertex batch in one allocation per run. A tileset trimmed on its page draws each cell
// through CBackground::DrawGeneral.
#pragma once

#include <cstdint>

struct CBackground;
struct CLayer;
struct CLayerTilemapElement;
struct Texture;

constexpr uint32_t kTileIndexMask = 0x7FFFF;
constexpr uint32_t kTileMirror = 1u << 28;
constexpr uint32_t kTileFlip = 1u << 29;
constexpr uint32_t kTileRotate = 1u << 30;

// How a tileset's tiles lie on its texture (texture coordinates); `direct` when tiles can be cut
// straight out of the texture (else gx, gy are the page's scale of the trimmed image).
struct TilemapParams {
    Texture* texture = nullptr;
    float offsetU = 0, offsetV = 0;
    float tileU = 0, tileV = 0;
    float strideU = 0, strideV = 0;
    float gx = 1, gy = 1;
    bool direct = false;
};

// False when the tileset has no texture to draw from.
bool CalcLayerTilemapParams(const CBackground* tileset, TilemapParams& params);

// Draws a tilemap element over the drawn area (left, top, right, bottom). With a layer the
// origin is the element's position plus the layer's offsets and the depth the current drawing
// depth; without one (draw_tilemap) they are the arguments.
void DrawLayerTilemapElement(float left, float top, float right, float bottom, const CLayer* layer,
                             const CLayerTilemapElement* element, float x, float y, float depth);
// Draws one tile of a tileset at (x, y), its word ANDed with the global mask, at the frame's
// remainder by the tileset's frames per tile, tinted by the draw colour (draw_tile).
void DrawTile(float left, float top, float right, float bottom, const CBackground* tileset, uint32_t word,
              int32_t frame, float x, float y, float depth);
