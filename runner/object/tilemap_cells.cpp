/*
 * Keeps a tilemap's cells as one row-major array of 32-bit words, m_mapWidth words to a row. Reads
 * and writes find a word from its column and row, and the pixel lookup yields such a pair. A
 * resize replaces the array, so a pointer into it must not be kept across one.
 */
#include "runner/object/tilemap_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runner/object/layer.h"
#include "runner/object/room.h"
#include "runner/sprite/backgrounds.h"

uint32_t* AllocTilemapCells(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Multiplied in 64 bits because 70000 x 70000 is 4.9 billion, more than 32 bits hold.
    int64_t cells = static_cast<int64_t>(width) * height;
    if (cells > kMaxTilemapCells) return nullptr;
    return static_cast<uint32_t*>(calloc(static_cast<size_t>(cells), sizeof(uint32_t)));
}

// Column and row are not checked, so the caller must keep them inside the map.
uint32_t TilemapCell(const CLayerTilemapElement* element, int32_t column, int32_t row) {
    uint32_t word;
    std::memcpy(&word, element->m_pTiles + static_cast<int64_t>(row) * element->m_mapWidth + column,
                sizeof(word));
    return word;
}

void SetTilemapCell(CLayerTilemapElement* element, int32_t column, int32_t row, uint32_t word) {
    std::memcpy(element->m_pTiles + static_cast<int64_t>(row) * element->m_mapWidth + column, &word,
                sizeof(word));
}

bool TilemapCellAtPixel(const CLayerTilemapElement* element, const CLayer* layer, const CBackground* tileset,
                        float x, float y, int32_t& column, int32_t& row) {
    float px = x - (element->m_x + layer->m_xoffset);
    float py = y - (element->m_y + layer->m_yoffset);
    // The products in 32 bits, wrapping as the map's own arithmetic does.
    auto right = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(tileset->tileWidth) *
                                                         static_cast<uint32_t>(element->m_mapWidth)));
    auto bottom = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(tileset->tileHeight) *
                                                          static_cast<uint32_t>(element->m_mapHeight)));
    // NaN positions fail every test and count as outside.
    if (!(px >= 0.0f && px < right && py >= 0.0f && py < bottom)) return false;
    // A tile size of 0 puts the far edge at 0 and was turned away above, so neither division is by
    // zero. With the origin at 100 and 16-pixel tiles, x = 150 gives 50 / 16 = 3.125, column 3.
    float fx = std::floor(px * (1.0f / static_cast<float>(tileset->tileWidth)));
    float fy = std::floor(py * (1.0f / static_cast<float>(tileset->tileHeight)));
    column = static_cast<int32_t>(fx);
    row = static_cast<int32_t>(fy);
    return true;
}

void CLayerTilemapElement::Resize(int32_t width, int32_t height) {
    if (width == m_mapWidth && height == m_mapHeight) return;
    width = std::max(width, 1);
    height = std::max(height, 1);
    uint32_t* cells = AllocTilemapCells(width, height);
    if (cells == nullptr) return;  // too large: the map stays as it was
    if (m_pTiles != nullptr && m_mapHeight > 0 && m_mapWidth > 0) {
        int32_t rows = std::min(height, m_mapHeight);
        auto columns = static_cast<size_t>(std::min(width, m_mapWidth));
        // Row by row, since the strides may differ: 4 x 3 resized to 6 x 2 copies 2 rows of 4
        // words and leaves columns 4 and 5 zero.
        for (int32_t r = 0; r < rows; ++r)
            std::memcpy(cells + static_cast<int64_t>(r) * width,
                        m_pTiles + static_cast<int64_t>(r) * m_mapWidth, columns * sizeof(uint32_t));
    }
    // Cells inside the loaded game data are not a heap block of their own and must not reach
    // free().
    if (m_pTiles != nullptr && !MemoryInWad(m_pTiles)) free(m_pTiles);
    m_pTiles = cells;
    m_mapWidth = width;
    m_mapHeight = height;
}

void AdvanceTilemapFrame(CLayerTilemapElement* element, const CBackground* tileset, double fps) {
    // Left open by the format: without a rate, a frame length or frames the counter stands still.
    if (tileset == nullptr || !(fps > 0.0) || tileset->frameTime <= 0 || tileset->framesPerTile <= 0) return;
    // A frameTime of 100000 means 10 tile frames a second, so at 60 fps the counter moves by about
    // 0.167; with 4 frames, 3.9 wraps to about 0.067.
    double step = (1000000.0 / static_cast<double>(tileset->frameTime)) / fps;
    auto sum = static_cast<float>(static_cast<double>(element->m_frame) + step);
    element->m_frame = std::fmod(sum, static_cast<float>(tileset->framesPerTile));
}
