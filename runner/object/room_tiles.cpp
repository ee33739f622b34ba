// The old-style tile array of a live room (room.h).
#include <algorithm>
#include <cfloat>

#include "runner/object/room.h"
#include "runner/object/room_chunks.h"

namespace {

// Capacity is raised by this many tiles at a time, so a full array of 20 makes space for 30.
constexpr size_t kTileGrowth = 10;

// Whether the point lies in the tile's rectangle (negative scales flip it).
bool TileUnder(const RTile& tile, float x, float y) {
    // A tile at x 100, 16 wide with scale -1, has its other edge at 84 and covers 84 up to but not
    // including 100.
    float x2 = tile.x + static_cast<float>(tile.w) * tile.xscale;
    float y2 = tile.y + static_cast<float>(tile.h) * tile.yscale;
    float left = std::min(tile.x, x2), right = std::max(tile.x, x2);
    float top = std::min(tile.y, y2), bottom = std::max(tile.y, y2);
    // Right and bottom edges are excluded, so a point on the border of two adjoining tiles belongs
    // to one of them.
    return left <= x && x < right && top <= y && y < bottom;
}

}  // namespace

// The tile must not lie in m_Tiles itself, since the reserve can move the array before the copy is
// made. The copy gets a new id, one above the highest so far, whatever id the source had.
int32_t CRoom::AddTile(const RTile* tile) {
    if (m_Tiles.size() == m_Tiles.capacity()) m_Tiles.reserve(m_Tiles.capacity() + kTileGrowth);
    m_Tiles.push_back(*tile);
    m_Tiles.back().id = ++g_RoomTable.maxTileId;
    m_tileCount = static_cast<int32_t>(m_Tiles.size());
    m_tileCache = m_tileCount - 1;
    return m_tileCache;
}

int32_t CRoom::FindTile(int32_t id) {
    // The cached index is only a hint: deleting or sorting can leave it out of date, so both range
    // and id are checked before use.
    if (m_tileCache >= 0 && m_tileCache < static_cast<int32_t>(m_Tiles.size()) &&
        m_Tiles[static_cast<size_t>(m_tileCache)].id == id)
        return m_tileCache;
    for (size_t i = 0; i < m_Tiles.size(); ++i) {
        if (m_Tiles[i].id == id) {
            m_tileCache = static_cast<int32_t>(i);
            return m_tileCache;
        }
    }
    return -1;
}

void CRoom::ClearTiles() {
    // Swapping with an empty vector also releases the memory, which clear would keep.
    std::vector<RTile>().swap(m_Tiles);
    m_tileCount = 0;
    m_tileCache = -1;
}

void CRoom::DeleteTile(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(m_Tiles.size())) return;
    m_Tiles.erase(m_Tiles.begin() + index);
    m_tileCount = static_cast<int32_t>(m_Tiles.size());
    if (m_Tiles.empty()) std::vector<RTile>().swap(m_Tiles);
}

// Puts the greatest depth first: 10, 30, 20 becomes 30, 20, 10.
void CRoom::SortTiles() {
    if (std::is_sorted(m_Tiles.begin(), m_Tiles.end(),
                       [](const RTile& a, const RTile& b) { return a.depth > b.depth; }))
        return;
    // Insertion sort: stable, and quick on the nearly sorted arrays rooms keep.
    for (size_t i = 1; i < m_Tiles.size(); ++i) {
        RTile tile = m_Tiles[i];
        size_t j = i;
        // The strict comparison stops at an equal depth, which keeps such tiles in their existing
        // order.
        for (; j > 0 && m_Tiles[j - 1].depth < tile.depth; --j) m_Tiles[j] = m_Tiles[j - 1];
        m_Tiles[j] = tile;
    }
}

void CRoom::HideTilesDepth(float depth) {
    // Depths are matched exactly, here and in the methods below, without a tolerance.
    for (RTile& tile : m_Tiles)
        if (tile.depth == depth) tile.visible = false;
}

void CRoom::ShowTilesDepth(float depth) {
    for (RTile& tile : m_Tiles)
        if (tile.depth == depth) tile.visible = true;
}

void CRoom::ShiftTilesDepth(float depth, float dx, float dy) {
    for (RTile& tile : m_Tiles) {
        if (tile.depth != depth) continue;
        tile.x += dx;
        tile.y += dy;
    }
}

void CRoom::ChangeTilesDepth(float from, float to) {
    for (RTile& tile : m_Tiles)
        if (tile.depth == from) tile.depth = to;
}

void CRoom::DeleteTilesDepth(float depth) {
    std::erase_if(m_Tiles, [depth](const RTile& tile) { return tile.depth == depth; });
    m_tileCount = static_cast<int32_t>(m_Tiles.size());
    if (m_Tiles.empty()) std::vector<RTile>().swap(m_Tiles);
}

void CRoom::DeleteTilesAtDepth(float depth, float x, float y) {
    std::erase_if(m_Tiles, [&](const RTile& tile) { return tile.depth == depth && TileUnder(tile, x, y); });
    m_tileCount = static_cast<int32_t>(m_Tiles.size());
    if (m_Tiles.empty()) std::vector<RTile>().swap(m_Tiles);
}

// Of the tiles at this depth under the point, picks the one whose centre is nearest; on a tie the
// earlier tile stays. Returns an index, not an id, or -1.
int32_t CRoom::FindTileAtDepth(float depth, float x, float y) {
    int32_t found = -1;
    float nearest = FLT_MAX;
    for (size_t i = 0; i < m_Tiles.size(); ++i) {
        const RTile& tile = m_Tiles[i];
        if (tile.depth != depth || !TileUnder(tile, x, y)) continue;
        float cx = tile.x + static_cast<float>(tile.w) * tile.xscale * 0.5f - x;
        float cy = tile.y + static_cast<float>(tile.h) * tile.yscale * 0.5f - y;
        // The squared distance is enough for comparing and saves the root.
        float distance = cx * cx + cy * cy;
        if (distance < nearest) {
            nearest = distance;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}
