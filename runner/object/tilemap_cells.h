// The cells of a tilemap element: reading and writing a cell's word (cells inside the game data
// need not be aligned), the cell under a room position, resizing, and the tile animation counter.
#pragma once

#include <cstdint>

struct CBackground;
struct CLayer;
struct CLayerTilemapElement;

// The most cells one map may hold (a map asked to be larger gets no cells).
constexpr int64_t kMaxTilemapCells = int64_t{1} << 26;

// width x height zeroed cells (freed with free()); null for no cells or too many.
uint32_t* AllocTilemapCells(int32_t width, int32_t height);

uint32_t TilemapCell(const CLayerTilemapElement* element, int32_t column, int32_t row);
void SetTilemapCell(CLayerTilemapElement* element, int32_t column, int32_t row, uint32_t word);

// The cell under the room position (x, y): the map's origin is its position plus the layer's
// offsets; positions on or past the right or bottom edge are outside. Column and row are the
// unclamped float quotients, truncated; false when the position is outside on either axis.
bool TilemapCellAtPixel(const CLayerTilemapElement* element, const CLayer* layer, const CBackground* tileset,
                        float x, float y, int32_t& column, int32_t& row);

// Advances the element's animation counter by one step at fps frames per second, wrapped by the
// tileset's frames per tile. A rate, frame length or frame count of 0 or less leaves it as it is.
void AdvanceTilemapFrame(CLayerTilemapElement* element, const CBackground* tileset, double fps);
