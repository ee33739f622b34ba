// The room chunk read through the load pass, and the layer manager working on the rooms it
// builds: the flags word and the parts it says are present, the instance list that is recorded
// as absent when empty, physics, the eight-entry limits, empty slots, damaged offsets and counts
// refused with a message, layer order among equal depths, dynamic layers moved onto others,
// layer records of every type with their effect descriptions, and legacy tiles laid out in slabs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/code_entry.h"
#include "runner/core/runner_state.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_names.h"
#include "runner/object/room_order.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/file_bytes.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"

namespace {

using gamedata::RoomLayer;
using gamedata::RoomRecord;

// Writes a game data file of two chunks, the header first and then the rooms. When payload is
// given it receives the file offset of the ROOM payload, where the word at payload + 4 + 4 * i
// holds the offset of room i's record. The damage tests start from that word to find what they
// overwrite.
std::vector<uint8_t> RoomFile(const std::vector<RoomRecord>& rooms, uint32_t* payload = nullptr,
                              std::vector<int32_t> order = {}) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.roomOrder = std::move(order);
    gamedata::WriteGen8(writer, header);
    gamedata::WriteRoom(writer, rooms);
    std::vector<uint8_t> file = writer.Finish();
    // The dereference needs the chunk to exist, which holds because WriteRoom ran just above.
    if (payload != nullptr) *payload = *writer.PayloadOffset("ROOM");
    return file;
}

// Copies the word out instead of casting the pointer, so the offset need not be aligned. There is
// no bounds check: the caller must pass an offset with four bytes left behind it.
uint32_t WordAt(const uint8_t* file, uint32_t at) {
    uint32_t word;
    memcpy(&word, file + at, sizeof(word));
    return word;
}
// The type stays at the default of RoomLayer, which loads as an instance layer. Tests that want
// another kind start from this and overwrite type afterwards.
RoomLayer InstanceLayer(const char* name, int32_t id, int32_t depth, std::vector<int32_t> instances = {}) {
    RoomLayer layer;
    layer.name = name;
    layer.id = id;
    layer.depth = depth;
    layer.instances = std::move(instances);
    return layer;
}

// Follows the forward links, so the result also shows whether insertions and moves left the list
// properly chained. A layer without a name appears as "<dynamic>", which keeps its position
// visible in a comparison.
std::vector<std::string> LayerNames(CRoom* room) {
    std::vector<std::string> names;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext)
        names.emplace_back(layer->m_pName != nullptr ? layer->m_pName : "<dynamic>");
    return names;
}

// Element names (or, for unnamed elements, kind and id) of a layer in draw order.
std::vector<std::string> DrawOrder(const CLayer* layer) {
    // A name wins over the kind. The cast to a tile element further down is valid only because
    // m_type has been tested first, and the tile's x then serves as its number, so a tile at x 1
    // reads "tile1".
    std::vector<std::string> order;
    for (const CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
        if (e->m_pName != nullptr) {
            order.emplace_back(e->m_pName);
        } else if (e->m_type == LAYER_ELEMENT_TILE) {
            order.push_back("tile" +
                            std::to_string(static_cast<int>(static_cast<const CLayerTileElement*>(e)->m_x)));
        } else {
            order.push_back("kind" + std::to_string(e->m_type) + "#" + std::to_string(e->m_id));
        }
    }
    return order;
}

class RoomReaderTest : public GameDataTest {};

// Each record is given the same single layer, so a layer count of 0 can only come from the flags.
// In 0x20004 the 4 switches the display clearing off, which is on without it, while 0x20000 admits
// the layers. In 0x30001 the 1 enables the views, and the value is again large enough for layers.
TEST_F(RoomReaderTest, TheFlagsWordSetsTheViewFlagsAndSaysWhetherLayersFollow) {
    struct Case {
        uint32_t flags;
        bool views, clearViews, clearDisplay;
        int32_t layers;
    };
    const Case cases[] = {
        {0, false, false, true, 0},
        {3, true, true, true, 0},  // below 0x20000: the layer offset is not read
        {0x20004, false, false, false, 1},
        {0x30001, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        RoomRecord room;
        room.flags = c.flags;
        room.layers = {InstanceLayer("Instances", 1, 0)};
        LoadOutcome outcome = Load(RoomFile({room}));
        // Stops the test here on a failed load, since the checks below dereference the room.
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        CRoom* loaded = Room_Data(0);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->m_enableViews, c.views);
        EXPECT_EQ(loaded->m_clearViewBackground, c.clearViews);
        EXPECT_EQ(loaded->m_clearDisplayBuffer, c.clearDisplay);
        EXPECT_EQ(CLayerManager::GetNumLayersInRoom(loaded), c.layers);
    }
}

// Loads three slots, the middle one empty, and checks that the values of the first record arrive
// in the room, that the empty slot still occupies its index, and that a room without instances is
// marked as such in the loaded bytes.
TEST_F(RoomReaderTest, SettingsViewsPhysicsAndInstanceRecords) {
    RoomRecord room;
    room.name = "rMain";
    room.caption = "The main room";
    room.width = 800;
    room.height = 600;
    room.speed = 45;
    room.persistent = true;
    room.colour = 0x123456;
    room.showColour = false;
    room.physics = true;
    room.gravityX = -1.5f;
    room.gravityY = 9.8f;
    room.pixelsToMetres = 0.25f;
    room.views.resize(9);  // one more than a room has
    // Gives each view its own x, 0 to 80, so a view read from the wrong position shows. The loop
    // over kRoomViews below expects 10 * i, and the ninth entry must not disturb the ones before
    // it.
    for (size_t i = 0; i < room.views.size(); ++i) room.views[i].x = static_cast<int32_t>(i) * 10;
    // The first two values are the position, the fourth is the instance id and the last is the
    // creation code index, with -1 for no code.
    room.instances = {{16, 24, 0, 100001, -1}, {32, 48, 0, 100002, 3}};
    RoomRecord empty;
    // An absent room still takes a slot: Room_Number counts 3 slots while CountRooms finds 2
    // rooms, and rBare keeps index 2 instead of moving up to 1.
    empty.present = false;
    RoomRecord bare;
    bare.name = "rBare";
    ASSERT_TRUE(Load(RoomFile({room, empty, bare})).loadPass);

    EXPECT_EQ(Room_Number(), 3);
    EXPECT_EQ(CountRooms(), 2);
    EXPECT_FALSE(Room_Exists(1));
    EXPECT_EQ(Room_Data(1), nullptr);
    EXPECT_STREQ(Room_Name(1), "<undefined>");
    EXPECT_STREQ(Room_Name(2), "rBare");
    EXPECT_EQ(Room_Find("rBare"), 2);

    CRoom* loaded = Room_Data(0);
    EXPECT_STREQ(loaded->m_pCaption, "The main room");
    EXPECT_EQ(loaded->m_width, 800);
    EXPECT_EQ(loaded->m_height, 600);
    EXPECT_EQ(loaded->m_speed, 45);
    EXPECT_TRUE(loaded->m_persistent);
    EXPECT_EQ(loaded->m_colour, 0x123456u);
    EXPECT_FALSE(loaded->m_showColour);
    EXPECT_TRUE(loaded->m_physicsEnabled);
    // Gravity is kept as an integer, so -1.5 becomes -1 and 9.8 becomes 9. The pixel scale stays a
    // float, and 0.25 has an exact binary form, which allows the exact comparison below.
    EXPECT_EQ(loaded->m_physicsGravityX, -1) << "truncated toward zero";
    EXPECT_EQ(loaded->m_physicsGravityY, 9);
    EXPECT_EQ(loaded->m_physicsPixToMeters, 0.25f);
    for (int32_t i = 0; i < kRoomViews; ++i) EXPECT_EQ(loaded->m_pViews[i]->xview, 10.0f * i) << i;

    const CRoomRecordList* records = loaded->InstanceRecords();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->records.size(), 2u);
    // The record is copied into a local because the list holds pointers to raw records, and a copy
    // asks nothing of their alignment.
    SRoomInstanceRecord second;
    memcpy(&second, records->records[1], sizeof(second));
    EXPECT_EQ(second.id, 100002);
    EXPECT_EQ(second.x, 32);
    // The code indices became code entries: none for -1, one bound to code index 3.
    SRoomInstanceRecord first;
    memcpy(&first, records->records[0], sizeof(first));
    // After loading, creationCode is no longer the index from the file but a value that
    // Code_GetEntry resolves. Comparing it directly with -1 or 3 would be wrong.
    EXPECT_EQ(Code_GetEntry(first.creationCode), nullptr);
    ASSERT_NE(Code_GetEntry(second.creationCode), nullptr);
    EXPECT_EQ(Code_GetEntry(second.creationCode)->i_CodeIndex, 3);

    // A room without instances keeps no list, and its record says so from now on.
    CRoom* without = Room_Data(2);
    EXPECT_EQ(without->InstanceRecords(), nullptr);
    // The file is built a second time just to learn where the ROOM payload lies. The same rooms
    // give the same layout, so the offset also fits the bytes that are already loaded.
    uint32_t payload = 0;
    RoomFile({room, empty, bare}, &payload);
    // Skips the first word of the payload and the offsets of rooms 0 and 1, which leads to the
    // record of room 2.
    uint32_t record = WordAt(Loaded(), payload + 4 + 2 * 4);
    // The word at 0x30 is the offset of the instance list. It is read from the loaded bytes, not
    // from the fresh file, because the loader itself puts the 0 there.
    EXPECT_EQ(WordAt(Loaded(), record + 0x30), 0u);
}

// Navigation follows the positions in the header's list, not the room indices: with {3, 1, 4} the
// room after 3 is 1 and the room after that is 4. Rooms 0 and 2 exist but are not in the list.
TEST_F(RoomReaderTest, TheRoomOrderOfTheHeaderLeadsFromRoomToRoom) {
    std::vector<RoomRecord> rooms(5);
    ASSERT_TRUE(Load(RoomFile(rooms, nullptr, {3, 1, 4})).loadPass);
    EXPECT_EQ(Room_First(), 3);
    EXPECT_EQ(Room_Last(), 4);
    EXPECT_EQ(Room_Next(3), 1);
    EXPECT_EQ(Room_Next(1), 4);
    EXPECT_EQ(Room_Previous(4), 1);
    EXPECT_EQ(Room_Previous(1), 3);

    // Loading again replaces the earlier order, so nothing of {3, 1, 4} may remain.
    ASSERT_TRUE(Load(RoomFile(rooms, nullptr, {2})).loadPass);
    EXPECT_EQ(Room_First(), 2);
    EXPECT_EQ(Room_Next(2), -1) << "one entry leads nowhere";
    EXPECT_EQ(Room_Previous(2), -1);

    // Rooms added at run time take the next indices and their own names.
    int32_t added = Room_Add();
    // Indices 0 to 4 are taken by the loaded rooms, so the new one is 5, and the number in its
    // name is that index.
    EXPECT_EQ(added, 5);
    EXPECT_STREQ(Room_Name(added), "__newroom5");
    // A failed duplication uses up no index: the next copy is 6, and the total is 5 loaded rooms
    // plus 2.
    EXPECT_EQ(Room_Duplicate(-1), -1);
    int32_t copy = Room_Duplicate(0);
    // The copy is named after its own index and does not take over the name of room 0.
    EXPECT_EQ(copy, 6);
    EXPECT_STREQ(Room_Name(copy), "__newroom6");
    EXPECT_EQ(Room_Number(), 7);
}

// A gravity beyond the integers (damaged data) is read as a defined value.
TEST_F(RoomReaderTest, AGravityBeyondTheIntegersIsReadAsTheSmallestInteger) {
    RoomRecord room;
    room.physics = true;
    room.gravityX = 1e20f;
    room.gravityY = -1e20f;
    ASSERT_TRUE(Load(RoomFile({room})).loadPass);
    EXPECT_EQ(Room_Data(0)->m_physicsGravityX, INT32_MIN);
    EXPECT_EQ(Room_Data(0)->m_physicsGravityY, INT32_MIN);
}

// Each damage refuses the chunk with a message naming what lies outside the file.
TEST_F(RoomReaderTest, DamagedOffsetsAreRefused) {
    // The value cannot be mistaken for a field of the record, whose offsets in the table below
    // reach only 0x58.
    constexpr uint32_t kRoomOffset = UINT32_MAX;  // the chunk's offset of the room record
    struct Case {
        const char* what;
        uint32_t field;  // the word of the room record set past the end of the file
        const char* message;
    };
    const Case cases[] = {
        {"a room offset past the end", kRoomOffset, "lies outside the file"},
        {"a name past the end", 0x00, "room name"},
        {"a caption past the end", 0x04, "room caption"},
        {"a view list past the end", 0x2C, "room view list"},
        {"an instance list past the end", 0x30, "room instance list"},
        {"a tile list past the end", 0x34, "room tile list"},
        {"a layer list past the end", 0x58, "layer list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRecord room;
        // The room has one instance and one layer, so the lists whose offsets are damaged are
        // really there in the intact file.
        room.layers = {InstanceLayer("Instances", 1, 0, {100001})};
        room.instances = {{0, 0, 0, 100001}};
        uint32_t payload = 0;
        std::vector<uint8_t> file = RoomFile({room}, &payload);
        uint32_t record = WordAt(file.data(), payload + 4);
        // Damages exactly one word after the file is complete: either the chunk's own offset of
        // the room or one field inside the record. The new value lies 64 bytes past the end, so a
        // file of 1000 bytes would get 1064.
        PutFileWord(file, c.field == kRoomOffset ? payload + 4 : record + c.field,
                    static_cast<uint32_t>(file.size()) + 64);
        LoadOutcome outcome = Load(file);
        EXPECT_FALSE(outcome.loadPass);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
    }
}

// Here the offsets of the lists are sound and the damage sits one level deeper, in a count, a
// record offset or a size. The expected text tells which check has refused the file, so a refusal
// for some other reason does not pass.
TEST_F(RoomReaderTest, DamagedCountsAndLayerRecordsAreRefused) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The second
        // argument is the file offset of the room record.
        void (*damage)(std::vector<uint8_t>& file, uint32_t record);
        const char* message;
    };
    const Case cases[] = {
        {"an instance count past the end",
         [](std::vector<uint8_t>& file, uint32_t record) {
             // The first word of the list is its count. With 4 bytes an entry, 0x20000000 entries
             // would need 0x80000000 bytes, which no longer fits a signed 32-bit size, so the
             // check must not be fooled by overflow.
             PutFileWord(file, WordAt(file.data(), record + 0x30), 0x20000000u);
         },
         "elements of 4 bytes do not fit"},
        {"an instance record offset past the end",
         [](std::vector<uint8_t>& file, uint32_t record) {
             // The record begins inside the file but has just 8 bytes left, fewer than it needs. A
             // check of the start offset alone would let it through.
             PutFileWord(file, WordAt(file.data(), record + 0x30) + 4,
                         static_cast<uint32_t>(file.size()) - 8);
         },
         "room instance"},
        {"a layer count past the end",
         [](std::vector<uint8_t>& file, uint32_t record) {
             PutFileWord(file, WordAt(file.data(), record + 0x58), 0x10000000u);
         },
         "elements of 4 bytes do not fit"},
        {"a layer record offset past the end",
         [](std::vector<uint8_t>& file, uint32_t record) {
             // As with the instance record, the offset itself is inside the file and the end of
             // the record is not.
             PutFileWord(file, WordAt(file.data(), record + 0x58) + 4,
                         static_cast<uint32_t>(file.size()) - 8);
         },
         "layer record"},
        {"a tilemap larger than the file",
         [](std::vector<uint8_t>& file, uint32_t record) {
             // The second layer is the tilemap: its width at 0x30 + 4 of its record.
             uint32_t layer = WordAt(file.data(), WordAt(file.data(), record + 0x58) + 8);
             // With the height of 2 set below, this makes 0x10000 * 2 = 131072 cells, far more
             // than so small a file can hold.
             PutFileWord(file, layer + 0x34, 0x10000);
         },
         "tilemap of"},
        {"an effect parameter count past the end",
         [](std::vector<uint8_t>& file, uint32_t record) {
             // The entry at + 4 is the first layer, the one given an effect type below. At 12
             // bytes each, 0x0FFFFFFF parameters come to 0xBFFFFFF4 bytes, a product that stays
             // within 32 unsigned bits but is negative when taken as signed.
             uint32_t layer = WordAt(file.data(), WordAt(file.data(), record + 0x58) + 4);
             PutFileWord(file, layer + 0x2C, 0x0FFFFFFFu);
         },
         "elements of 12 bytes do not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRecord room;
        room.instances = {{0, 0, 0, 100001}};
        RoomLayer instances = InstanceLayer("Instances", 1, 0, {100001});
        instances.effectType = "_filter_tint";
        RoomLayer tilemap = InstanceLayer("Tiles", 2, 10);
        tilemap.type = 4;
        tilemap.tilemapWidth = 2;
        tilemap.tilemapHeight = 2;
        room.layers = {instances, tilemap};
        uint32_t payload = 0;
        std::vector<uint8_t> file = RoomFile({room}, &payload);
        // The damage is done after the writer has laid the file out, so the other offsets stay
        // correct and the loader gets as far as the damaged word.
        c.damage(file, WordAt(file.data(), payload + 4));
        LoadOutcome outcome = Load(file);
        EXPECT_FALSE(outcome.loadPass);
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
    }
}

// The ids are deliberately out of step with the order of arrival. Back has id 3 and AlsoBack id 2
// at the same depth, so sorting ties by id would swap them and fail the first comparison.
TEST_F(RoomReaderTest, LayersOfEqualDepthKeepTheOrderInWhichTheyCame) {
    RoomRecord room;
    room.layers = {InstanceLayer("Back", 3, 10), InstanceLayer("Front", 1, 0),
                   InstanceLayer("AlsoBack", 2, 10)};
    ASSERT_TRUE(Load(RoomFile({room})).loadPass);
    CRoom* loaded = Room_Data(0);
    EXPECT_EQ(LayerNames(loaded), (std::vector<std::string>{"Front", "Back", "AlsoBack"}));
    // The watermark has to reach the highest id loaded, here 3, or a layer added later could
    // receive an id already in use. A higher value is accepted because the check needs no exact
    // number.
    EXPECT_GE(CLayerManager::g_State.layerIdWatermark, 3);

    CLayer* added = CLayerManager::AddLayer(loaded, 10, "Added");
    EXPECT_GT(added->m_id, 3) << "run-time ids stay above the ids of the game data";
    CLayerManager::AddLayer(loaded, 10, "AddedLast");
    CLayerManager::AddLayer(loaded, 5, "Between");
    EXPECT_EQ(LayerNames(loaded),
              (std::vector<std::string>{"Front", "Between", "Back", "AlsoBack", "Added", "AddedLast"}));
    EXPECT_EQ(CLayerManager::GetLayerWithDepth(loaded, 10, false),
              CLayerManager::GetLayerFromName(loaded, "back"))
        << "the first layer of that depth; names compare without case";

    // Moved further back a layer lands after those already there, further forward before them.
    CLayerManager::ChangeLayerDepth(loaded, CLayerManager::GetLayerFromName(loaded, "Front"), 10, false);
    EXPECT_EQ(LayerNames(loaded),
              (std::vector<std::string>{"Between", "Back", "AlsoBack", "Added", "AddedLast", "Front"}));
    CLayerManager::ChangeLayerDepth(loaded, CLayerManager::GetLayerFromName(loaded, "AddedLast"), 5, false);
    EXPECT_EQ(LayerNames(loaded),
              (std::vector<std::string>{"AddedLast", "Between", "Back", "AlsoBack", "Added", "Front"}));
}

// Runs the same move with and without merging on one room. A merge carries the elements over to
// the layer already at that depth and removes the emptied one; without it both layers stay, side
// by side.
TEST_F(RoomReaderTest, ADynamicLayerMovedOntoAnotherMergesIntoItWhenAsked) {
    RoomRecord room;
    room.layers = {InstanceLayer("Instances", 1, 0)};
    ASSERT_TRUE(Load(RoomFile({room})).loadPass);
    CRoom* loaded = Room_Data(0);
    // Returns element ids instead of pointers, so that the test can look the elements up again
    // after the move, whichever layer then holds them.
    auto sprites = [&](CLayer* layer, int count) {
        std::vector<int32_t> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(
                CLayerManager::AddNewElement(loaded, layer, CLayerManager::GetNewSpriteElement(), false));
        }
        return ids;
    };
    for (bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        CLayer* moving = CLayerManager::AddDynamicLayer(loaded, 100);
        CLayer* staying = CLayerManager::AddDynamicLayer(loaded, 110);
        std::vector<int32_t> moved = sprites(moving, 2);
        std::vector<int32_t> kept = sprites(staying, 1);
        // The ids are saved before the move because merging removes the moving layer, after which
        // its pointer must not be read.
        int32_t movingId = moving->m_id, stayingId = staying->m_id;
        CLayerManager::ChangeLayerDepth(loaded, moving, 110, merge);
        if (merge) {
            EXPECT_EQ(CLayerManager::GetLayerFromID(loaded, movingId), nullptr) << "merged away";
            // The 2 moved sprites join the 1 that was there.
            EXPECT_EQ(staying->m_numElements, 3);
        } else {
            EXPECT_EQ(moving->m_depth, 110);
            EXPECT_EQ(moving->m_pPrev, staying) << "after the layer already at that depth";
            EXPECT_EQ(staying->m_numElements, 1);
        }
        for (int32_t id : moved) {
            // The lookup over the whole room also reports the layer in which it found the element,
            // which tells the two outcomes apart.
            CLayer* holder = nullptr;
            ASSERT_NE(CLayerManager::GetElementFromID(loaded, id, &holder), nullptr) << "ids kept";
            EXPECT_EQ(holder->m_id, merge ? stayingId : movingId);
        }
        EXPECT_NE(CLayerManager::GetElementFromID(staying, kept[0]), nullptr);
        // A layer that is not dynamic is never merged into.
        CLayerManager::RemoveLayer(loaded, stayingId);
        // After a merge the moving layer is already gone. In the other pass it has to be removed
        // too, so that no leftover at depth 110 affects what follows.
        if (!merge) CLayerManager::RemoveLayer(loaded, movingId);
    }
    CLayer* fixed = CLayerManager::AddLayer(loaded, 200, "Fixed");
    CLayer* dynamic = CLayerManager::AddDynamicLayer(loaded, 190);
    // Merging is requested, but the target was made with AddLayer and is not dynamic. The moved
    // layer therefore survives and is placed behind it, like any layer moved further back.
    CLayerManager::ChangeLayerDepth(loaded, dynamic, 200, true);
    EXPECT_EQ(CLayerManager::GetLayerFromID(loaded, dynamic->m_id), dynamic);
    EXPECT_EQ(dynamic->m_pPrev, fixed);
}

// One room holds a background, an asset, two tilemap layers and an instance layer, to show which
// elements each type builds and in what order they end up.
TEST_F(RoomReaderTest, LayerRecordsOfEachTypeBuildTheirElements) {
    RoomRecord room;
    RoomLayer background = InstanceLayer("Sky", 1, 100);
    background.type = 1;
    background.backgroundSprite = 7;
    RoomLayer assets = InstanceLayer("Assets", 2, 50);
    assets.type = 3;
    assets.tiles = 2;
    assets.sprites = 2;
    assets.sequences = 1;
    RoomLayer tilemap = InstanceLayer("Map", 3, 40);
    tilemap.type = 4;
    tilemap.tileset = 2;
    tilemap.tilemapWidth = 3;
    tilemap.tilemapHeight = 2;
    RoomLayer noTilemap = InstanceLayer("NoMap", 4, 30);
    noTilemap.type = 4;
    // A tilemap layer without a tileset still becomes a layer, but gets no element.
    noTilemap.tileset = -1;
    RoomLayer instances = InstanceLayer("Instances", 5, 0, {100001, 100002});
    room.layers = {background, assets, tilemap, noTilemap, instances};
    ASSERT_TRUE(Load(RoomFile({room})).loadPass);
    CRoom* loaded = Room_Data(0);

    CLayer* sky = CLayerManager::GetLayerFromName(loaded, "Sky");
    // Must hold before the cast below, which relies on there being a first element.
    ASSERT_EQ(sky->m_numElements, 1);
    auto* back = static_cast<CLayerBackgroundElement*>(sky->m_pFirstElement);
    EXPECT_EQ(back->m_type, LAYER_ELEMENT_BACKGROUND);
    EXPECT_EQ(back->m_pBackground->index, 7);
    EXPECT_EQ(back->m_pBackground->blend, 0x00FF00);
    EXPECT_FLOAT_EQ(back->m_pBackground->alpha, 1.0f);
    EXPECT_STREQ(back->m_pName, "Sky");

    // Each new element goes to the front: the last built is drawn first.
    EXPECT_EQ(DrawOrder(CLayerManager::GetLayerFromName(loaded, "Assets")),
              (std::vector<std::string>{"sequence0", "sprite1", "sprite0", "tile1", "tile0"}));

    CLayer* map = CLayerManager::GetLayerFromName(loaded, "Map");
    ASSERT_EQ(map->m_numElements, 1);
    auto* cells = static_cast<CLayerTilemapElement*>(map->m_pFirstElement);
    EXPECT_EQ(cells->m_backgroundIndex, 2);
    EXPECT_EQ(cells->m_mapWidth, 3);
    // The last of the 3 * 2 cells. The writer numbers the cells, so cell 5 holds 5.
    EXPECT_EQ(cells->m_pTiles[5], 5u);
    // The element points into the loaded game data and owns no copy of the cells, so it is usable
    // only as long as that data stays loaded.
    EXPECT_TRUE(MemoryInWad(cells->m_pTiles)) << "used in place";
    EXPECT_EQ(CLayerManager::GetLayerFromName(loaded, "NoMap")->m_numElements, 0);

    CLayer* holder = CLayerManager::GetLayerFromName(loaded, "Instances");
    EXPECT_EQ(CLayerManager::GetLayerIDForInstance(loaded, 100002), holder->m_id)
        << "an instance element names its id before the instance exists";
    EXPECT_EQ(static_cast<CLayerInstanceElement*>(holder->m_pFirstElement)->m_instanceID, 100002);
}

// Entries of the same name become one parameter with several values, in the order in which the
// names first appear. The kind of the first entry kept decides the value type for the whole group.
TEST_F(RoomReaderTest, EffectDescriptionsGroupEntriesOfOneNameAndKeepEveryValue) {
    using gamedata::RoomEffectParam;
    RoomLayer effect = InstanceLayer("Effect", 1, 0);
    effect.type = 6;
    effect.effectType = "_filter_colourise";
    // Each entry is a kind, a name and a value. Leaving out g_Texture and g_Empty gives the order
    // g_Intensity, g_Colour, g_Name, g_Mixed, and the indices 0 to 3 used below depend on it.
    effect.effectParams = {
        {0, "g_Intensity", "0.5"},      {0, "g_Intensity", "0.25"},   {0, "g_Intensity", "2"},
        {2, "g_Texture", "sprite.png"}, {1, "g_Colour", "#FF000080"}, {2, "g_Name", "red"},
        {0, "g_Name", "2.5"},                                    // a text parameter keeps the number as text
        {0, "g_Mixed", "1.5"},          {2, "g_Mixed", "blue"},  // a number parameter takes the text's value
        {0, "g_Empty", std::nullopt},
    };
    RoomLayer tinted = InstanceLayer("Tinted", 2, 5);
    // An effect named on an ordinary layer applies to that layer alone, in contrast to the layer
    // of type 6 above.
    tinted.effectType = "_filter_tint";
    RoomRecord room;
    room.layers = {effect, tinted};
    ASSERT_TRUE(Load(RoomFile({room})).loadPass);
    CRoom* loaded = Room_Data(0);

    const CLayerEffectInfo* info = CLayerManager::GetLayerFromName(loaded, "Effect")->m_pEffectInfo;
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->m_pName, "_filter_colourise");
    EXPECT_FALSE(info->m_bAffectsSingleLayerOnly) << "an effect layer";
    ASSERT_EQ(info->m_numParams, 4) << "the .png entry and the entry without a value are left out";
    const CLayerEffectParam& intensity = info->m_pParams[0];
    EXPECT_STREQ(intensity.name, "g_Intensity");
    EXPECT_EQ(intensity.type, 1);
    EXPECT_EQ(std::vector<float>(intensity.floats, intensity.floats + intensity.count),
              (std::vector<float>{0.5f, 0.25f, 2.0f}));
    const CLayerEffectParam& colour = info->m_pParams[1];
    ASSERT_EQ(colour.count, 4);
    // The colour text is taken apart in pairs of digits and each is divided by 255. The last pair,
    // 80, ends up first as about 0.502, and the leading FF ends up last as 1.0.
    EXPECT_FLOAT_EQ(colour.floats[0], 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(colour.floats[1], 0.0f);
    EXPECT_FLOAT_EQ(colour.floats[2], 0.0f);
    EXPECT_FLOAT_EQ(colour.floats[3], 0xFF / 255.0f);
    const CLayerEffectParam& name = info->m_pParams[2];
    EXPECT_EQ(name.type, 4);
    ASSERT_EQ(name.count, 2);
    EXPECT_STREQ(name.texts[0], "red");
    EXPECT_STREQ(name.texts[1], "2.5");
    const CLayerEffectParam& mixed = info->m_pParams[3];
    EXPECT_EQ(mixed.type, 1);
    // The entry "blue" still counts as a value although the parameter holds numbers. What number
    // it yields is not checked here.
    ASSERT_EQ(mixed.count, 2);
    EXPECT_EQ(mixed.floats[0], 1.5f);
    EXPECT_EQ(mixed.texts, nullptr) << "nothing kept beside the numbers (it would leak)";

    const CLayerEffectInfo* single = CLayerManager::GetLayerFromName(loaded, "Tinted")->m_pEffectInfo;
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->m_bAffectsSingleLayerOnly);
    EXPECT_EQ(single->m_numParams, 0);

    // A copy of the room copies the descriptions deeply.
    CRoom copy;
    copy.Assign(loaded, false, false);
    const CLayerEffectInfo* copied = CLayerManager::GetLayerFromName(&copy, "Effect")->m_pEffectInfo;
    // If the two rooms shared a description, releasing one of them would leave the other with a
    // dangling pointer. The texts inside are compared by address below for the same reason.
    ASSERT_NE(copied, info);
    EXPECT_STREQ(copied->m_pParams[2].texts[1], "2.5");
    EXPECT_NE(copied->m_pParams[2].texts[1], name.texts[1]);
}

TEST_F(RoomReaderTest, EffectParameterKindsMapToValueTypes) {
    struct Case {
        int32_t kind, type, size, values;
    };
    // Kind 1 stands out: a single entry in the file yields four values, which is why g_Colour has
    // a count of 4 in the test above.
    const Case cases[] = {{0, 1, 4, 1}, {1, 1, 4, 4}, {2, 4, 8, 1}};
    for (const Case& c : cases) {
        // Starting from -1, a value the function is not expected to give, shows that both outputs
        // were really written.
        int32_t size = -1, values = -1;
        EXPECT_EQ(CLayerManager::ConvertFileEffectParamType(c.kind, &size, &values), c.type) << c.kind;
        EXPECT_EQ(size, c.size) << c.kind;
        EXPECT_EQ(values, c.values) << c.kind;
        int32_t untouched = -1;
        CLayerManager::ConvertFileEffectParamType(c.kind, &untouched, nullptr);
        EXPECT_EQ(untouched, -1) << "outputs are written only when both are given";
    }
}

// A legacy tile list is laid out in slabs of 32 when its element gets its run-time data, the
// slabs go back to the pool when the data is cleaned, and a copy of the room copies both.
TEST_F(RoomReaderTest, LegacyTilesAreLaidOutInSlabsOfThirtyTwo) {
    RoomRecord room;
    room.layers = {InstanceLayer("Tiles", 1, 1000)};
    ASSERT_TRUE(Load(RoomFile({room})).loadPass);
    CRoom* loaded = Room_Data(0);
    CLayer* layer = CLayerManager::GetLayerFromName(loaded, "Tiles");

    std::vector<SRoomTileRecord> records(40);
    // Position and id differ from tile to tile, so a tile that lands in the wrong slab or place is
    // noticed. The other fields are the same throughout.
    for (int32_t i = 0; i < 40; ++i) {
        records[static_cast<size_t>(i)] = {i * 16,       8,    3,    0,          16, 16, 16, 1000,
                                           10000000 + i, 1.0f, 2.0f, 0x80FF0000u};
    }
    CLayerOldTilemapElement* tiles = CLayerManager::GetNewOldTilemapElement();
    tiles->SetTiles(records.data(), 40);
    // With true as the last argument the run-time data is built while the element is being added,
    // so the slabs can be examined straight away.
    int32_t id = CLayerManager::AddNewElement(loaded, layer, tiles, true);
    ASSERT_TRUE(tiles->m_bRuntimeDataInitialised);
    // 40 tiles fill one slab of 32 and leave 8 for a second.
    ASSERT_EQ(tiles->m_Slabs.m_Count, 2);
    EXPECT_EQ(tiles->m_numTiles, 40);
    EXPECT_EQ(tiles->m_Slabs.m_pFirst->count, 32);
    const CTileSlab* second = tiles->m_Slabs.m_pFirst->m_pNext;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->count, 8);
    const RTile& tile = second->tiles[1];  // tile 33
    EXPECT_EQ(tile.x, 33.0f * 16);
    EXPECT_EQ(tile.y, 8.0f);
    EXPECT_EQ(tile.depth, 1000.0f);
    EXPECT_EQ(tile.id, 10000033);
    EXPECT_EQ(tile.yscale, 2.0f);
    // The packed colour 0x80FF0000 is split: the low 24 bits become the blend 0xFF0000, and the
    // top byte 0x80, 128, becomes the alpha.
    EXPECT_EQ(tile.blend, 0xFF0000);
    EXPECT_FLOAT_EQ(tile.alpha, 128 / 255.0f);
    EXPECT_TRUE(tile.visible);

    CRoom copy;
    copy.Assign(loaded, false, false);
    // A copied element keeps its id, so the id from the loaded room finds its counterpart in the
    // copy.
    auto* copied = static_cast<CLayerOldTilemapElement*>(CLayerManager::GetElementFromID(&copy, id));
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->m_bRuntimeDataInitialised) << "copied slabs are laid out already";
    ASSERT_EQ(copied->m_Slabs.m_Count, 2);
    // The copy has slabs of its own. Cleaning the original below hands back its slabs and must not
    // take tiles away from the copy.
    EXPECT_NE(copied->m_Slabs.m_pFirst, tiles->m_Slabs.m_pFirst);
    EXPECT_EQ(copied->m_Slabs.m_pFirst->m_pNext->tiles[1].x, 33.0f * 16);
    EXPECT_EQ(copied->m_numListTiles, 40);

    CLayerManager::CleanElementRuntimeData(loaded, tiles);
    EXPECT_FALSE(tiles->m_bRuntimeDataInitialised);
    EXPECT_EQ(tiles->m_Slabs.m_Count, 0);
    EXPECT_EQ(CLayerManager::GetTilesFromPool(0).m_Count, 0);
    // Asking for 33 tiles rounds up to two whole slabs, while asking for none gives an empty list.
    CTileSlabList reused = CLayerManager::GetTilesFromPool(33);
    EXPECT_EQ(reused.m_Count, 2);
    EXPECT_EQ(reused.m_pFirst->count, 0) << "slabs come back cleared";
    // The test holds these slabs itself, since no element has taken them over, so it must give
    // them back.
    CLayerManager::ReturnTilesToPool(reused);
    // Removal has to work on an element whose run-time data has already been cleaned.
    CLayerManager::RemoveElement(loaded, id, false, false);
    EXPECT_EQ(CLayerManager::GetElementFromID(loaded, id), nullptr);
}

}  // namespace
