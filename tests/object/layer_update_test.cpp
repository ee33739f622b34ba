// A room's per-step layer movement and its old-style tiles: layers scroll by their speeds,
// backgrounds and sprite elements animate per second or per frame and wrap once by their frame
// count, sequence-built sprites move their head and show the key under it, a deactivated
// instance's element stops the rest of its layer, tilemaps count their animation frames; the
// tile array adds with fresh ids, finds through its cache, sorts stably and works by depth.
#include <gtest/gtest.h>

#include <cmath>

#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/sprite_table.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/sequence_objects.h"

namespace {

// Builds a room with one fresh layer for each test, puts hand-made elements on it, runs one or
// more room steps and compares the fields with sums worked out by hand. Nothing is drawn: the
// tests set speeds and image indices directly, call UpdateLayers and read the same objects back.
// The tile and old-style background tests use only the room. The sprite, background and room
// tables, the frame rate and the runtime flag are global, so the fixture sets them up before a
// test and resets them afterwards.
class LayerUpdateTest : public instance_test::InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Sprite_Init();
        m_object = AddObject("oTest");
        Link();
        m_layer = CLayerManager::AddLayer(m_room, 0, "Scenery");
    }
    void TearDown() override {
        // The sequences are unhooked before Sprite_Init resets the table, so the reset meets no
        // sprite that still points at one. Empty slots come back as null and are passed over.
        for (int32_t i = 0; i < g_SpriteTable.length; ++i)
            if (CSprite* sprite = Sprite_Data(i); sprite != nullptr) sprite->m_sequence = nullptr;
        Sprite_Init();
        Background_FreeAll();
        InstanceTest::TearDown();
    }
    // With the default speed of 1 the element's own image speed is the whole rate, as the two
    // factors are multiplied.
    static int32_t AddSprite(int32_t frames, float speed = 1, int32_t speedType = SPRITE_SPEED_PER_SECOND) {
        auto* sprite = new CSprite();
        sprite->m_width = sprite->m_height = 8;
        sprite->m_numFrames = frames;
        sprite->m_playbackSpeed = speed;
        sprite->m_playbackSpeedType = speedType;
        return Sprite_Add(sprite, "sScenery");
    }
    // The cast is unchecked, so Element must be the class that GetNewElement makes for this kind.
    // Element cannot be deduced from the arguments and has to be named in each call.
    template <typename Element>
    Element* Add(int32_t kind) {
        auto* element = static_cast<Element*>(CLayerManager::GetNewElement(kind));
        CLayerManager::AddNewElement(m_room, m_layer, element, true);
        return element;
    }
    CLayerBackgroundElement* AddBackground(int32_t sprite, float index, float speed, int32_t speedType) {
        auto* element = Add<CLayerBackgroundElement>(LAYER_ELEMENT_BACKGROUND);
        // The element's background data is attached here and has to be in place before the next
        // UpdateLayers, which animates through it.
        element->m_pBackground = new CBackKF2;
        element->m_pBackground->index = sprite;
        element->m_pBackground->imageIndex = index;
        element->m_pBackground->imageSpeed = speed;
        element->m_pBackground->speedType = speedType;
        return element;
    }

    // Members are initialised before SetUp runs, so the layer is already added under the new
    // runtime. The old value comes back only when the fixture is destroyed, after TearDown.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};
    // At 60 steps a second, a speed of 1 frame per second adds 1/60 to an image index in each
    // step.
    ScopedValue<double> m_fps{g_GameTimer.m_frameRate, 60.0};
    int32_t m_object = -1;
    CLayer* m_layer = nullptr;
};

TEST_F(LayerUpdateTest, LayersScrollAndElementsAnimateAndWrapOnce) {
    m_layer->m_hspeed = 1.5f;
    m_layer->m_vspeed = -2;
    int32_t four = AddSprite(4);
    int32_t eight = AddSprite(8, 2);
    auto* perSecond = AddBackground(four, 3.99f, 1, 0);
    auto* perFrame = AddBackground(four, 1, 0.5f, 1);
    auto* backwards = Add<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE);
    backwards->m_spriteIndex = eight;
    // A speed of 0 leaves only the wrap to see: the index is below 0, so one frame count is added,
    // -0.5 + 8 = 7.5.
    backwards->m_imageIndex = -0.5f;
    backwards->m_imageSpeed = 0;
    auto* sprite = Add<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE);
    sprite->m_spriteIndex = eight;
    sprite->m_imageIndex = 7.9f;
    sprite->m_imageSpeed = 3;  // 3 x 2 frames a second
    auto* missing = Add<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE);
    // No sprite has index 99, so there is neither a playback speed to multiply by nor a frame
    // count to wrap at.
    missing->m_spriteIndex = 99;
    missing->m_imageIndex = 1;
    missing->m_speedType = 1;
    missing->m_imageSpeed = 0.25f;

    m_room->UpdateLayers();
    EXPECT_FLOAT_EQ(m_layer->m_xoffset, 1.5f);
    EXPECT_FLOAT_EQ(m_layer->m_yoffset, -2);
    EXPECT_NEAR(perSecond->m_pBackground->imageIndex, 3.99 + 1.0 / 60 - 4, 1e-5)
        << "3.99 goes past 4 and wraps";
    EXPECT_FLOAT_EQ(perFrame->m_pBackground->imageIndex, 1.5f);
    EXPECT_FLOAT_EQ(backwards->m_imageIndex, 7.5f);
    // 7.9 + 0.1 reaches 8 and wraps to about 0; the sum is made in floats, hence the tolerance.
    EXPECT_NEAR(sprite->m_imageIndex, 7.9 + 6.0 / 60 - 8, 1e-5);
    EXPECT_FLOAT_EQ(missing->m_imageIndex, 1.25f) << "no sprite: per frame it adds, nothing wraps";

    // The old runtime moves no layer.
    g_RunnerState.newRuntime = false;
    // A second scroll would have taken the offset to 3.
    m_room->UpdateLayers();
    EXPECT_FLOAT_EQ(m_layer->m_xoffset, 1.5f);
}

TEST_F(LayerUpdateTest, ADeactivatedInstanceStopsTheRestOfItsLayer) {
    auto* background = AddBackground(AddSprite(4), 0, 1, 1);
    CInstance* instance = nullptr;
    {
        // Placed without a layer of its own, then put on this one.
        ScopedValue<bool> oldRuntime(g_RunnerState.newRuntime, false);
        instance = Place(m_object);
    }
    CLayerManager::AddInstanceToLayer(m_room, m_layer, instance);
    // The instance's element must come before the background, although it was added later. Were it
    // behind, the background would be animated before the walk met the instance, and the test
    // would show nothing.
    ASSERT_EQ(m_layer->m_pFirstElement->m_type, LAYER_ELEMENT_INSTANCE);
    m_room->UpdateLayers();
    EXPECT_EQ(background->m_pBackground->imageIndex, 1.0f);
    instance->SetDeactivated(true);
    m_room->UpdateLayers();
    // A step that reached the background would have made this 2.
    EXPECT_EQ(background->m_pBackground->imageIndex, 1.0f) << "skipped behind the deactivated instance";
    EXPECT_EQ(m_layer->m_xoffset, 0.0f);
}

TEST_F(LayerUpdateTest, TilemapsCountTheirFramesByTheTilesetsFrameLength) {
    auto* tileset = new CBackground;
    tileset->framesPerTile = 4;
    tileset->frameTime = 100000;  // ten frames a second
    g_Backgrounds.items = {tileset};
    auto* tilemap = Add<CLayerTilemapElement>(LAYER_ELEMENT_TILEMAP);
    tilemap->m_backgroundIndex = 0;
    auto* orphan = Add<CLayerTilemapElement>(LAYER_ELEMENT_TILEMAP);
    orphan->m_backgroundIndex = 3;
    // A step now lasts 0.05 seconds and a tile frame 0.1, so each step adds half a frame.
    g_GameTimer.m_frameRate = 20;
    m_room->UpdateLayers();
    EXPECT_FLOAT_EQ(tilemap->m_frame, 0.5f);
    float highest = 0;
    // 40 steps add 20 frames, five full laps of the 4, so the wrap from 3.5 to 0 is passed several
    // times.
    for (int step = 0; step < 40; ++step) {
        m_room->UpdateLayers();
        highest = std::max(highest, tilemap->m_frame);
        ASSERT_GE(tilemap->m_frame, 0.0f);
        ASSERT_LT(tilemap->m_frame, 4.0f);
    }
    EXPECT_FLOAT_EQ(highest, 3.5f);
    EXPECT_EQ(orphan->m_frame, 0.0f) << "no tileset, no animation";
    tileset->frameTime = 0;
    float before = tilemap->m_frame;
    m_room->UpdateLayers();
    EXPECT_EQ(tilemap->m_frame, before) << "a frame length of 0 stands still";
}

TEST_F(LayerUpdateTest, ASequenceBuiltSpriteMovesItsHeadAndShowsTheKeyUnderIt) {
    // Four keys of 2 frames each showing images 5, 6, 7 and 8; the sequence loops over 8 frames.
    int32_t index = AddSprite(4, 30, SPRITE_SPEED_PER_FRAME);
    CSequence* sequence = sequence_objects::SpriteFramesSequence(
        {{0, 2, false, 5}, {2, 2, false, 6}, {4, 2, false, 7}, {6, 2, false, 8}}, 8);
    sequence->m_playbackMode = ePlayback_Loop;
    Sprite_Data(index)->m_sequence = sequence;
    auto* element = Add<CLayerSpriteElement>(LAYER_ELEMENT_SPRITE);
    element->m_spriteIndex = index;
    element->m_imageSpeed = 0.1f;  // 0.1 x 30 frames a step
    // The head moves 3 a step: 3, 6, then 9 - 8 = 1. Head 3 lies in the key covering 2 to 4 (image
    // 6); head 6 is exactly the start of the last key and already shows its image 8.
    const float heads[] = {3, 6, 1};
    const float images[] = {6, 8, 5};
    for (int step = 0; step < 3; ++step) {
        m_room->UpdateLayers();
        EXPECT_NEAR(element->m_sequencePos, heads[step], 1e-4) << step;
        EXPECT_EQ(element->m_imageIndex, images[step]) << step;
    }
    // A frames track without keys shows no frame.
    int32_t keyless = AddSprite(4, 30, SPRITE_SPEED_PER_FRAME);
    Sprite_Data(keyless)->m_sequence = sequence_objects::SpriteFramesSequence({}, 8);
    element->m_spriteIndex = keyless;
    m_room->UpdateLayers();
    EXPECT_EQ(element->m_imageIndex, -1);
}

TEST_F(LayerUpdateTest, TilesTakeFreshIdsAndAreFoundThroughTheCache) {
    ScopedValue<int32_t> maxTile(g_RoomTable.maxTileId, 100);
    RTile tile;
    tile.id = 7;
    EXPECT_EQ(m_room->AddTile(&tile), 0);
    // The caller's id of 7 is ignored: the tile takes the table's highest id plus one.
    EXPECT_EQ(m_room->m_Tiles[0].id, 101);
    EXPECT_EQ(g_RoomTable.maxTileId, 101);
    EXPECT_EQ(m_room->m_Tiles.capacity(), 10u);
    EXPECT_EQ(m_room->m_tileCache, 0);
    EXPECT_EQ(m_room->FindTile(101), 0);
    EXPECT_EQ(m_room->FindTile(7), -1);
    m_room->DeleteTile(5);
    EXPECT_EQ(m_room->m_Tiles.size(), 1u) << "an index past the end deletes nothing";
    m_room->DeleteTile(0);
    EXPECT_EQ(m_room->m_Tiles.capacity(), 0u) << "the emptied array is freed";
    EXPECT_EQ(m_room->m_tileCount, 0);
    for (int i = 0; i < 11; ++i) m_room->AddTile(&tile);
    EXPECT_EQ(m_room->m_Tiles.capacity(), 20u) << "growth by 10 tiles";
    // Ids are not reused after a deletion: 101 is gone, the eleven new tiles have 102 to 112, and
    // so 105 is at index 3.
    EXPECT_EQ(m_room->FindTile(105), 3);
    m_room->ClearTiles();
    // The cached index has to be dropped along with the tiles, or the next search would start from
    // a tile that no longer exists.
    EXPECT_EQ(m_room->m_tileCache, -1);
    EXPECT_EQ(m_room->FindTile(105), -1);
}

TEST_F(LayerUpdateTest, TilesSortByDepthLargestFirstKeepingTheOrderOfEquals) {
    for (float depth : {0.0f, 5.0f, 5.0f, 10.0f}) {
        RTile tile;
        tile.depth = depth;
        m_room->AddTile(&tile);
    }
    // The ids are read before sorting, since equal depths can be told apart only by id. The input
    // runs smallest first, so merely reversing it would swap the two fives and fail.
    const int32_t first5 = m_room->m_Tiles[1].id, second5 = m_room->m_Tiles[2].id;
    m_room->SortTiles();
    std::vector<float> depths;
    for (const RTile& t : m_room->m_Tiles) depths.push_back(t.depth);
    EXPECT_EQ(depths, (std::vector<float>{10, 5, 5, 0}));
    EXPECT_EQ(m_room->m_Tiles[1].id, first5);
    EXPECT_EQ(m_room->m_Tiles[2].id, second5);
}

TEST_F(LayerUpdateTest, TilesOfOneDepthAreShownHiddenMovedAndFoundUnderAPoint) {
    // Three 10 x 10 tiles at depth 3 (one mirrored leftwards), one at depth 4.
    struct Placed {
        float x, y, xscale, depth;
    };
    for (const Placed& p :
         {Placed{0, 0, 1, 3}, Placed{4, 4, 1, 3}, Placed{30, 0, -1, 3}, Placed{0, 0, 1, 4}}) {
        RTile tile;
        tile.x = p.x;
        tile.y = p.y;
        tile.w = tile.h = 10;
        tile.xscale = p.xscale;
        tile.depth = p.depth;
        m_room->AddTile(&tile);
    }
    // Both of the first two tiles cover (8, 8); their centres are (5, 5) and (9, 9). The depth-4
    // tile covers it too but is not considered.
    EXPECT_EQ(m_room->FindTileAtDepth(3, 8, 8), 1) << "nearest the centre (9, 9) of the second";
    EXPECT_EQ(m_room->FindTileAtDepth(3, 7, 7), 0) << "equally near both centres: the earlier";
    EXPECT_EQ(m_room->FindTileAtDepth(3, 25, 5), 2) << "a mirrored tile covers 20 to 30";
    EXPECT_EQ(m_room->FindTileAtDepth(3, 30, 5), -1) << "the right edge is outside";
    EXPECT_EQ(m_room->FindTileAtDepth(5, 1, 1), -1);

    m_room->HideTilesDepth(3);
    EXPECT_FALSE(m_room->m_Tiles[0].visible);
    EXPECT_TRUE(m_room->m_Tiles[3].visible);
    m_room->ShowTilesDepth(3);
    EXPECT_TRUE(m_room->m_Tiles[0].visible);
    m_room->ShiftTilesDepth(4, 2, -1);
    EXPECT_EQ(m_room->m_Tiles[3].x, 2);
    EXPECT_EQ(m_room->m_Tiles[3].y, -1);
    EXPECT_EQ(m_room->m_Tiles[0].x, 0);
    // The shifted tile, now covering 2 to 12 across and -1 to 9 down, joins depth 3. Three tiles
    // there then lie under (5, 5), and only the mirrored one at 20 to 30 is left.
    m_room->ChangeTilesDepth(4, 3);
    m_room->DeleteTilesAtDepth(3, 5, 5);
    ASSERT_EQ(m_room->m_Tiles.size(), 1u) << "every depth-3 tile under (5, 5) goes";
    EXPECT_EQ(m_room->m_Tiles[0].x, 30);
    m_room->DeleteTilesDepth(3);
    EXPECT_EQ(m_room->m_Tiles.capacity(), 0u);
}

TEST_F(LayerUpdateTest, OldStyleBackgroundsScrollByTheirSpeeds) {
    ASSERT_NE(m_room->m_pBackgrounds[3], nullptr);
    CBackKF& background = *m_room->m_pBackgrounds[3];
    background.x = 5;
    background.y = 0;
    background.hspeed = 2;
    background.vspeed = -0.5f;
    m_room->ScrollBackground();
    m_room->ScrollBackground();
    // Two calls add the speed twice: 5 + 2 x 2 = 9, and 0 - 2 x 0.5 = -1.
    EXPECT_EQ(background.x, 9);
    EXPECT_EQ(background.y, -1);
}

}  // namespace
