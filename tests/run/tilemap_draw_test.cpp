// Tilemap drawing on the headless context: the texture coordinates of each mirror, flip and
// rotate combination, the global mask clearing a bit, the window of cells inside the drawn area
// (and none for a map beside it), and tile indices outside the tileset's frame table skipped
// (the table is sized exactly, so a read past it is caught by the address sanitizer); and
// old-style tile slabs culled by their own position and drawn at the layer's offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runner/builtins/layer_element_builtins.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/tilemap_draw.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/run/room_draw.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

constexpr uint32_t M = kTileMirror, F = kTileFlip, R = kTileRotate;

class TilemapDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Four 8 x 8 squares in a row: red, green, blue, yellow.
        const uint32_t colours[4] = {Rgba(255, 0, 0), Rgba(0, 255, 0), Rgba(0, 0, 255), Rgba(255, 255, 0)};
        std::vector<uint32_t> pixels(32 * 8);
        for (int32_t i = 0; i < 32 * 8; ++i) pixels[static_cast<size_t>(i)] = colours[(i % 32) / 8];
        m_entry = {0, 0, 32, 8, 0, 0, 32, 8, 32, 8, static_cast<int16_t>(MakePage(pixels, 32, 8))};
        auto* tileset = new CBackground;
        tileset->entry = &m_entry;
        tileset->width = 32;
        tileset->height = 8;
        tileset->tileWidth = tileset->tileHeight = 8;
        tileset->columns = 4;
        tileset->framesPerTile = 1;
        tileset->tileCount = static_cast<int32_t>(m_frames.size());
        tileset->frameTable = m_frames.data();
        g_Backgrounds.items = {tileset};
        g_Backgrounds.names = {"ts"};
        m_element.m_backgroundIndex = 0;
        Graphics::Flush();
    }
    void TearDown() override {
        Graphics::Flush();
        Background_FreeAll();
        RenderTest::TearDown();
    }
    // Draws the cells as a map `width` wide without a layer; the vertices of the open batch.
    std::vector<Vertex24> Draw(std::vector<uint32_t>& cells, int32_t width, float x, float y, float left,
                               float top, float right, float bottom, const CLayer* layer = nullptr) {
        Graphics::Flush();
        m_element.m_pTiles = cells.data();
        m_element.m_mapWidth = width;
        m_element.m_mapHeight = static_cast<int32_t>(cells.size()) / width;
        DrawLayerTilemapElement(left, top, right, bottom, layer, &m_element, x, y, 3.0f);
        std::vector<Vertex24> vertices(Open24(), Open24() + g_Batch.currentVertexCount);
        Graphics::Flush();
        return vertices;
    }

    // Tile 1 shows image tile 1 (green: u 0.25 to 0.5), tile 2 image tile 2 (blue); count 3.
    std::vector<uint32_t> m_frames = {0, 1, 2};
    ZVTPageEntry m_entry{};
    CLayerTilemapElement m_element;
};

TEST_F(TilemapDrawTest, TheCornersOfEachMirrorFlipAndRotateCombination) {
    const float L = 0.25f, Rt = 0.5f, T = 0.0f, B = 1.0f;
    struct Case {
        uint32_t bits;
        float tl[2], tr[2], bl[2], br[2];
    };
    const Case cases[] = {
        {0, {L, T}, {Rt, T}, {L, B}, {Rt, B}},     {M, {Rt, T}, {L, T}, {Rt, B}, {L, B}},
        {F, {L, B}, {Rt, B}, {L, T}, {Rt, T}},     {M | F, {Rt, B}, {L, B}, {Rt, T}, {L, T}},
        {R, {L, B}, {L, T}, {Rt, B}, {Rt, T}},     {M | R, {Rt, B}, {Rt, T}, {L, B}, {L, T}},
        {F | R, {L, T}, {L, B}, {Rt, T}, {Rt, B}}, {M | F | R, {Rt, T}, {Rt, B}, {L, T}, {L, B}},
    };
    std::vector<uint32_t> cells;
    for (const Case& c : cases) cells.push_back(1 | c.bits);
    std::vector<Vertex24> v = Draw(cells, 8, 10.5f, 20.0f, 0, 0, 640, 480);
    ASSERT_EQ(v.size(), 48u);
    for (size_t i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        const Vertex24* q = &v[i * 6];
        SCOPED_TRACE(testing::Message() << "bits " << std::hex << c.bits);
        // Top-left, top-right, bottom-left, bottom-left, top-right, bottom-right.
        const float* corners[6] = {c.tl, c.tr, c.bl, c.bl, c.tr, c.br};
        const float xs[6] = {0, 8, 0, 0, 8, 8}, ys[6] = {0, 0, 8, 8, 0, 8};
        for (int k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(q[k].u, corners[k][0]) << k;
            EXPECT_FLOAT_EQ(q[k].v, corners[k][1]) << k;
            EXPECT_FLOAT_EQ(q[k].x, 10.5f + 8.0f * static_cast<float>(i) + xs[k]) << "the untruncated origin";
            EXPECT_FLOAT_EQ(q[k].y, 20.0f + ys[k]);
            EXPECT_FLOAT_EQ(q[k].z, 3.0f);
            EXPECT_EQ(q[k].colour, 0xFFFFFFFFu);
        }
    }
    // Without bit 30 in the global mask rotated cells draw unrotated.
    ScopedValue<uint32_t> mask{CLayerManager::g_State.tiledataMask, 0x3FFFFFFFu};
    std::vector<Vertex24> masked = Draw(cells, 8, 10.5f, 20.0f, 0, 0, 640, 480);
    ASSERT_EQ(masked.size(), 48u);
    for (size_t i = 4; i < 8; ++i)
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(masked[i * 6 + k].u, v[(i - 4) * 6 + k].u) << i;
            EXPECT_FLOAT_EQ(masked[i * 6 + k].v, v[(i - 4) * 6 + k].v) << i;
        }
}

TEST_F(TilemapDrawTest, OnlyCellsInsideTheAreaWithATileInTheTableAreDrawn) {
    // A 10 x 3 map; cell (column, row) holds tile 1 unless listed below.
    std::vector<uint32_t> cells(30, 1);
    cells[0 * 10 + 3] = 3;            // the tileset's tile count: past the table
    cells[1 * 10 + 4] = 0x7FFFF;      // the largest index
    cells[2 * 10 + 5] = M | F | R;    // empty, whatever its bits
    cells[2 * 10 + 6] = 0x80000 | 2;  // bit 19 is not part of the index: tile 2
    struct Case {
        const char* what;
        float x, y;
        float left, top, right, bottom;
        int32_t frame;
        size_t quads;
        float firstX;  // of the first quad
    };
    const Case cases[] = {
        // Origin -20.7 (truncated -20): columns (0 + 20) / 8 = 2 up to (40 + 20 + 8) / 8 = 8, all
        // three rows: 18 cells, of which two are past the table and one is empty.
        {"scrolled left", -20.7f, 0, 0, 0, 40, 16, 0, 15, -20.7f + 16},
        {"the whole map", 0, 0, 0, 0, 640, 480, 0, 27, 0},
        {"right of the view", 100, 0, 0, 0, 40, 16, 0, 0, 0},
        {"below the view", 0, 100, 0, 0, 640, 16, 0, 0, 0},
        {"a frame past the frames per tile", 0, 0, 0, 0, 640, 480, 1, 0, 0},
        {"a negative frame", 0, 0, 0, 0, 640, 480, -1, 0, 0},
    };
    for (const Case& c : cases) {
        m_element.m_frame = c.frame;
        std::vector<Vertex24> v = Draw(cells, 10, c.x, c.y, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(v.size(), c.quads * 6) << c.what;
        if (!v.empty()) {
            EXPECT_FLOAT_EQ(v[0].x, c.firstX) << c.what;
        }
    }
    m_element.m_frame = 0;
}

TEST_F(TilemapDrawTest, AGlobalMaskOfZeroEmptiesEveryMapButKeepsItsWords) {
    std::vector<uint32_t> cells = {1, 2, 1 | M, 2 | R};
    const std::vector<uint32_t> stored = cells;
    ScopedValue<uint32_t> mask{CLayerManager::g_State.tiledataMask, 0u};
    EXPECT_TRUE(Draw(cells, 4, 0, 0, 0, 0, 640, 480).empty());
    EXPECT_EQ(cells, stored);
}

TEST_F(TilemapDrawTest, ASingleTileIsDrawnAtItsFrameRemainderInTheDrawColour) {
    ScopedValue<uint32_t> colour{g_DrawColour.drawColour, 0x80FF0000u};
    // Two frames a tile: tile 1 shows image tiles 1, 2; tile 2 shows 3, 0 (nothing).
    m_frames = {0, 0, 1, 2, 3, 0};
    CBackground* tileset = Background_Data(0);
    tileset->framesPerTile = 2;
    tileset->tileCount = 3;
    tileset->frameTable = m_frames.data();
    struct Case {
        uint32_t word;
        int32_t frame;
        size_t vertices;
        float u;  // left edge of the quad's texture
    };
    const Case cases[] = {
        {1, 0, 6, 0.25f},
        {1, 3, 6, 0.5f},  // 3 % 2 = 1: image tile 2
        {2, 0, 6, 0.75f},
        {2, 1, 0, 0},   // image tile 0 draws nothing
        {1, -1, 0, 0},  // a negative remainder draws nothing
        {5, 0, 0, 0},
        {0x7FFFF | M, 0, 0, 0},      // past the tileset's tiles (and its table)
        {0x80000 | 1, 0, 6, 0.25f},  // bit 19 is not part of the index
    };
    for (const Case& c : cases) {
        Graphics::Flush();
        DrawTile(0, 0, 640, 480, tileset, c.word, c.frame, 30, 40, 5);
        std::vector<Vertex24> v(Open24(), Open24() + g_Batch.currentVertexCount);
        ASSERT_EQ(v.size(), c.vertices) << std::hex << c.word << " frame " << c.frame;
        if (v.empty()) continue;
        EXPECT_FLOAT_EQ(v[0].u, c.u);
        EXPECT_FLOAT_EQ(v[0].x, 30);
        EXPECT_FLOAT_EQ(v[5].x, 38);
        EXPECT_FLOAT_EQ(v[5].y, 48);
        EXPECT_FLOAT_EQ(v[0].z, 5);
        EXPECT_EQ(v[0].colour, 0x80FF0000u);
    }
    Graphics::Flush();
    ScopedValue<uint32_t> mask{CLayerManager::g_State.tiledataMask, 0x7FFFFFFEu};
    DrawTile(0, 0, 640, 480, tileset, 1, 0, 30, 40, 5);
    EXPECT_EQ(g_Batch.currentVertexCount, 0) << "the global mask applies";
}

TEST_F(TilemapDrawTest, DrawTilemapTakesItsPositionAndTheCallersDepthNotTheLayers) {
    // A map of the current room on a scrolled layer, at (50, 60) of its own.
    CRoom room;
    ScopedValue<CRoom*> current(g_RunnerState.runRoom, &room);
    CLayer* layer = CLayerManager::AddLayer(&room, 0, "Floor");
    layer->m_xoffset = 100;
    layer->m_yoffset = 200;
    std::vector<uint32_t> cells = {1, 2};
    auto* map = CLayerManager::GetNewTilemapElement();
    map->m_backgroundIndex = 0;
    map->m_x = 50;
    map->m_y = 60;
    map->m_mapWidth = 2;
    map->m_mapHeight = 1;
    map->m_pTiles = cells.data();
    int32_t id = CLayerManager::AddNewElement(&room, layer, map, false);
    ScopedValue<float> extents[4] = {{g_DeviceState.roomExtents[0], 0.0f},
                                     {g_DeviceState.roomExtents[1], 0.0f},
                                     {g_DeviceState.roomExtents[2], 640.0f},
                                     {g_DeviceState.roomExtents[3], 480.0f}};
    ScopedValue<float> depth{g_Transform3D.depth, 12.7f};
    struct Case {
        bool forced;
        float z;
    };
    for (const Case& c : {Case{false, 12.0f}, Case{true, -40.0f}}) {
        ScopedValue<bool> force{CLayerManager::g_State.forceDepth, c.forced};
        ScopedValue<float> forced{CLayerManager::g_State.forcedDepth, -40.0f};
        Graphics::Flush();
        RValue args[3] = {
            {{static_cast<double>(id)}, 0, VALUE_NUMBER}, {{8.0}, 0, VALUE_NUMBER}, {{4.0}, 0, VALUE_NUMBER}};
        RValue result{};
        F_DrawTilemap(result, nullptr, nullptr, 3, args);
        std::vector<Vertex24> v(Open24(), Open24() + g_Batch.currentVertexCount);
        ASSERT_EQ(v.size(), 12u) << "forced " << c.forced;
        EXPECT_FLOAT_EQ(v[0].x, 8.0f) << "the arguments, not the map's place or the layer's offset";
        EXPECT_FLOAT_EQ(v[0].y, 4.0f);
        EXPECT_FLOAT_EQ(v[6].x, 16.0f);
        EXPECT_FLOAT_EQ(v[0].z, c.z) << "the caller's depth (truncated) or the forced one";
    }
    Graphics::Flush();
    map->m_pTiles = nullptr;
    CLayerManager::RemoveElement(&room, layer, map, false);
}

TEST_F(TilemapDrawTest, ALayerPlacesTheMapAtItsOffsetAndTheDrawingDepthAndThePixelsShowTheTiles) {
    std::vector<uint32_t> cells = {1, 2, 3, 0x7FFFF};
    CLayer layer;
    layer.m_xoffset = 100;
    layer.m_yoffset = 50;
    m_element.m_x = 4;
    m_element.m_y = 2;
    ScopedValue<float> depth{g_Transform3D.depth, 7.0f};
    std::vector<Vertex24> v = Draw(cells, 4, 999, 999, 0, 0, 640, 480, &layer);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].x, 104.0f);
    EXPECT_FLOAT_EQ(v[0].y, 52.0f);
    EXPECT_FLOAT_EQ(v[0].z, 7.0f);
    // The same on screen: green, blue, then nothing for the two indices past the table.
    ClearScreen(Rgba(0, 0, 0));
    g_Transform3D.depth = 0.0f;
    m_element.m_pTiles = cells.data();
    DrawLayerTilemapElement(0, 0, 640, 480, &layer, &m_element, 0, 0, 0);
    EXPECT_EQ(PixelAt(108, 56), Rgba(0, 255, 0));
    EXPECT_EQ(PixelAt(116, 56), Rgba(0, 0, 255));
    EXPECT_EQ(PixelAt(124, 56), Rgba(0, 0, 0));
    EXPECT_EQ(PixelAt(132, 56), Rgba(0, 0, 0));
}

TEST_F(TilemapDrawTest, OldStyleTilesAreCulledByTheirOwnPositionAndDrawnAtTheLayerOffset) {
    auto* sprite = new CSprite();
    sprite->m_numFrames = 1;
    sprite->m_width = sprite->m_height = 8;
    sprite->m_frames =
        static_cast<ZVTPageEntry**>(MemoryManager::Alloc(sizeof(ZVTPageEntry*), __FILE__, __LINE__, true));
    sprite->m_frames[0] = &m_entry;
    int32_t index = Sprite_Add(sprite, "spr_tiles");
    sprite->m_index = index;
    struct Case {
        const char* what;
        float x, xscale;
        bool visible;
        int32_t sprite;
        bool drawn;
    };
    const Case cases[] = {
        {"inside the area", 10, 1, true, index, true},
        {"invisible", 20, 1, false, index, false},
        {"left of the area by its own position (the offset would bring it in)", -100, 1, true, index, false},
        {"a negative scale reaching back into the area", 70, -2, true, index, true},
        {"no such sprite", 30, 1, true, index + 1, false},
    };
    CTileSlab slab;
    for (const Case& c : cases) {
        RTile& tile = slab.tiles[slab.count++];
        tile.x = c.x;
        tile.y = 4;
        tile.index = c.sprite;
        tile.w = tile.h = 8;
        tile.xscale = c.xscale;
        tile.visible = c.visible;
    }
    CLayerOldTilemapElement element;
    element.m_Slabs.m_pFirst = element.m_Slabs.m_pLast = &slab;
    element.m_Slabs.m_Count = 1;
    CLayer layer;
    layer.m_xoffset = 100;
    layer.m_yoffset = 1;
    Graphics::Flush();
    DrawLayerOldTilemapElement({0, 0, 64, 64}, &layer, &element);
    std::vector<Vertex24> v(Open24(), Open24() + g_Batch.currentVertexCount);
    Graphics::Flush();
    element.m_Slabs = CTileSlabList();
    Sprite_Init();
    std::vector<float> lefts;
    for (size_t q = 0; q + 6 <= v.size(); q += 6)
        lefts.push_back(std::min({v[q].x, v[q + 1].x, v[q + 2].x, v[q + 5].x}));
    ASSERT_EQ(lefts.size(), 2u) << "the tiles inside the area";
    EXPECT_FLOAT_EQ(lefts[0], 110.0f) << cases[0].what;
    EXPECT_FLOAT_EQ(lefts[1], 154.0f) << cases[3].what;
    EXPECT_FLOAT_EQ(std::min(v[0].y, v[2].y), 5.0f);
}

}  // namespace
