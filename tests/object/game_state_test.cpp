// The game-state save: an instance's record, a room's part (views, tiles, layers and their
// elements, the two instance lists), the whole state written and queued for the next step, and
// hostile saves (cut short, negative or huge counts, unknown marks, names and objects that do not
// exist) refused with a console line, leaving the game as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/object/game_state.h"
#include "runner/object/layer_manager.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_commands.h"
#include "runner/object/room_serialise.h"
#include "runner/render/camera_manager.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/file_areas.h"
#include "tests/support/object_runtime.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using instance_test::InstanceTest;

// The bytes of a buffer from its start to its cursor.
std::vector<uint8_t> Written(const IBuffer& buffer) {
    // The cursor marks the end of what was written. After a rewind and a second write, older bytes
    // may remain beyond it, and they are left out here.
    return std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_Tell);
}

// A fixed buffer holding the bytes, cursor at the start.
struct BytesBuffer {
    // The buffer is created with at least one byte, because a save cut to length 0 is also loaded
    // through such bytes; the size is corrected below.
    explicit BytesBuffer(const std::vector<uint8_t>& bytes)
        : buffer(static_cast<int32_t>(bytes.size() > 0 ? bytes.size() : 1), eBuffer_Format_Fixed, 1) {
        if (!bytes.empty()) memcpy(buffer.m_pData, bytes.data(), bytes.size());
        // Size is set to the real byte count, so reading stops there: empty input gives size 0
        // although one byte was allocated.
        buffer.m_Size = static_cast<int32_t>(bytes.size());
    }
    Buffer_Standard buffer;
};

int32_t S32At(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    // Copied byte by byte because the words of a save follow texts of varying length and need not
    // be aligned. The caller must make sure that four bytes exist at the offset.
    memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Sets up a game with one object, three variable names and a single live room, then saves and
// loads it in several ways. A successful load replaces the current room, so a test that loads must
// set m_room to g_RunnerState.runRoom before it uses m_room again. Load and SaveState work on
// plain bytes, which lets a test alter a save between the two.
class GameStateTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        m_object = AddObject("oTest");
        Link();
        Code_Variable_Init(0, 4, 0);
        // The position in m_slots follows this list: 0 is hp, 1 is label and 2 is bag. The tests
        // address the slots by these positions.
        for (const char* name : {"hp", "label", "bag"}) m_slots.push_back(Code_Variable_Find_Set(name, 0, 0));
        // The current room is slot 0 of the live rooms, a copy of template room 0.
        Room_Add();
        // The live table and m_room hold the same pointer, so a room must not be deleted through
        // both; TearDown checks for this.
        g_RoomTable.live.assign(1, m_room);
        g_RunnerState.currentRoom = 0;
        m_room->m_index = 0;
        m_layer = CLayerManager::AddLayer(m_room, 0, "Instances");
    }
    void TearDown() override {
        // The load may have replaced the fixture's room: the current one is the fixture's to
        // delete, the others are deleted here.
        m_room = g_RunnerState.runRoom;
        for (CRoom* room : g_RoomTable.live) {
            if (room != m_room) delete room;
        }
        // Emptied before Room_Init runs, so that no pointer to a room deleted just above is left
        // in the table.
        g_RoomTable.live.clear();
        Room_Init();
        // A load that a failed test left waiting would otherwise be applied in the next one, and
        // its buffer is about to be freed.
        g_GameStateQueue = GameStateQueue{};
        for (int32_t index : m_buffers) FreeIBuffer(index);
        // The captions a load made new go; the start-up ones come back.
        SetRunCaption(g_RunGlobals.scoreCaption, nullptr);
        SetRunCaption(g_RunGlobals.livesCaption, nullptr);
        // The caption is passed as a reference string, so a temporary value is made to create one
        // and is freed once the caption has been set.
        RValue health;
        RValue_SetUndefined(&health);
        ZVSetString(&health, "Health: ");
        SetRunCaption(g_RunGlobals.healthCaption, health.pRefString);
        FREE_RValue(&health);
        InstanceTest::TearDown();
    }

    CInstance* PlaceWithVariables(float x, float y) {
        CInstance* instance = m_room->AddInstance(x, y, m_layer, m_object);
        // Just hp and label get values; bag stays unset, so a record made from this instance holds
        // a number and a text.
        instance->SetVar(m_slots[0], test_values::Num(12.5));
        instance->SetVar(m_slots[1], test_values::Str("brass key"));
        return instance;
    }
    // Buffers made here are recorded in m_buffers and freed by TearDown. A test that frees one
    // itself must take it out of the vector.
    int32_t NewBuffer() {
        m_buffers.push_back(CreateBuffer(1024, eBuffer_Format_Grow, 1));
        return m_buffers.back();
    }
    std::vector<uint8_t> SaveState() {
        Buffer_Standard buffer(1024, eBuffer_Format_Grow, 1);
        // Writes the state directly, without the save command, so no script buffer is involved and
        // the bytes can be altered freely.
        EXPECT_TRUE(GameState_Write(&buffer));
        return Written(buffer);
    }
    // Queues the bytes from a script buffer and applies them as the next step does.
    bool Load(const std::vector<uint8_t>& bytes) {
        int32_t index = NewBuffer();
        IBuffer* buffer = GetIBuffer(index);
        buffer->Write(bytes.data(), 1, bytes.size());
        // Queueing is expected to succeed even for damaged bytes, since the contents are judged
        // when the load is applied. The return value below is therefore the verdict on the save.
        EXPECT_TRUE(Command_LoadGame(index));
        return Check_LoadGameState();
    }

    int32_t m_object = -1;
    std::vector<int32_t> m_slots;
    std::vector<int32_t> m_buffers;
    CLayer* m_layer = nullptr;
    // The tests assign these globals without putting them back by hand, and TearDown does not do
    // it either; it is left to these members.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};
    ScopedValue<int32_t> m_score{g_RunGlobals.score}, m_lives{g_RunGlobals.lives};
    ScopedValue<double> m_health{g_RunGlobals.health};
    ScopedValue<int32_t> m_maxTileId{g_RoomTable.maxTileId};
};

TEST_F(GameStateTest, AnInstanceRecordRoundTripsItsStateAndVariables) {
    CInstance* saved = PlaceWithVariables(30.25f, 40.5f);
    // The fields get values that differ from one another, so a field read from a neighbour's place
    // in the record would not match.
    saved->i_imagescalex = 2;
    saved->i_timer[3] = 17;
    saved->i_depth = -7;
    saved->m_Instflags |= INSTANCE_PERSISTENT;
    Buffer_Standard buffer(256, eBuffer_Format_Grow, 1);
    saved->Serialise(&buffer);
    BytesBuffer in(Written(buffer));
    // Starts at the origin with the dummy object, so the position and object index checked below
    // must have come from the record.
    CInstance loaded(0, 0, 0, g_ObjectRegistry.dummyObjectIndex, false);
    ASSERT_TRUE(loaded.DeSerialise(&in.buffer, false));
    EXPECT_EQ(loaded.i_id, saved->i_id);
    EXPECT_EQ(loaded.i_objectindex, m_object);
    EXPECT_EQ(loaded.i_x, 30.25f);
    EXPECT_EQ(loaded.i_y, 40.5f);
    EXPECT_EQ(loaded.i_imagescalex, 2.0f);
    EXPECT_EQ(loaded.i_timer[3], 17);
    EXPECT_EQ(loaded.i_depth, -7.0f);
    EXPECT_EQ(loaded.m_nLayerID, m_layer->m_id);
    EXPECT_NE(loaded.m_Instflags & INSTANCE_PERSISTENT, 0u);
    EXPECT_EQ(loaded.m_pPathAndTimeline, nullptr) << "no record was saved";
    EXPECT_EQ(test_values::TextOf(*loaded.InternalReadZVVar(m_slots[1])), "brass key");
    EXPECT_EQ(loaded.InternalReadZVVar(m_slots[0])->val, 12.5);
    EXPECT_EQ(in.buffer.m_Tell, in.buffer.m_Size) << "the whole record read";
}

TEST_F(GameStateTest, AnInstanceWithoutVariablesWritesCountZeroAndPathPositionsLoadWithinOne) {
    CInstance* plain = m_room->AddInstance(0, 0, m_layer, m_object);
    Buffer_Standard buffer(256, eBuffer_Format_Grow, 1);
    plain->Serialise(&buffer);
    std::vector<uint8_t> bytes = Written(buffer);
    // With no variables set, the count is the last word, so the final four bytes of the record can
    // be read without knowing its full layout.
    EXPECT_EQ(S32At(bytes, bytes.size() - 4), 0) << "the variable count ends the record";

    plain->m_pPathAndTimeline = new CPathAndTimeline();
    // Both values lie outside 0 to 1 on purpose: on loading, 1.3 comes down to 1 and -0.5 comes up
    // to 0.
    plain->m_pPathAndTimeline->i_pathposition = 1.3f;
    plain->m_pPathAndTimeline->i_pathpositionprevious = -0.5f;
    // Rewound so that the second record starts at offset 0 in place of the first one, not behind
    // it.
    buffer.Seek(eBuffer_Start, 0);
    plain->Serialise(&buffer);
    BytesBuffer in(Written(buffer));
    CInstance loaded(0, 0, 0, g_ObjectRegistry.dummyObjectIndex, false);
    ASSERT_TRUE(loaded.DeSerialise(&in.buffer, false));
    ASSERT_NE(loaded.m_pPathAndTimeline, nullptr);
    EXPECT_EQ(loaded.m_pPathAndTimeline->i_pathposition, 1.0f);
    EXPECT_EQ(loaded.m_pPathAndTimeline->i_pathpositionprevious, 0.0f);
}

TEST_F(GameStateTest, AnEmptyRoomWritesItsSettingsBackgroundsViewsAndFourZeros) {
    CRoom empty;
    Buffer_Standard buffer(256, eBuffer_Format_Grow, 1);
    empty.Serialise(&buffer);
    // Caption "" (1), six settings, code "" (1), 8 x 13 background words, the view flag,
    // 8 x 17 view words, then tiles, layers, active and deactivated counts.
    const size_t expected = 1 + 6 * 4 + 1 + 8 * 13 * 4 + 4 + 8 * 17 * 4 + 4 * 4;
    std::vector<uint8_t> bytes = Written(buffer);
    ASSERT_EQ(bytes.size(), expected);
    // The sum above is 1 + 24 + 1 + 416 + 4 + 544 + 16 = 1006 bytes, so the four counts sit at
    // offsets 990, 994, 998 and 1002.
    for (size_t i = expected - 16; i < expected; i += 4) EXPECT_EQ(S32At(bytes, i), 0);
}

TEST_F(GameStateTest, ARoomPartKeepsViewsTilesAndLayerElements) {
    // A view position is kept as a whole number: 100.75 comes back as 100 in the check below.
    m_room->m_pViews[0]->xview = 100.75f;
    m_room->m_Tiles = {RTile(), RTile()};
    m_room->m_Tiles[0].id = 5;
    m_room->m_Tiles[1].id = 9;
    // The count is kept apart from the vector, so it has to be set by hand when the tiles are
    // assigned directly.
    m_room->m_tileCount = 2;
    g_RoomTable.maxTileId = 10000123;
    CLayer* tiles = CLayerManager::AddLayer(m_room, 50, "Tiles");
    CLayerTilemapElement* map = CLayerManager::GetNewTilemapElement();
    // One cell has its top bit set, to check that the full 32 bits survive and no sign or flag is
    // lost.
    static uint32_t cells[6] = {1, 2, 0x80000005u, 4, 5, 6};
    map->m_mapWidth = 3;
    map->m_mapHeight = 2;
    // The element gets a heap block of its own, because the static array must not reach code that
    // frees an element's cells.
    map->m_pTiles = static_cast<uint32_t*>(malloc(sizeof(cells)));
    memcpy(map->m_pTiles, cells, sizeof(cells));
    CLayerManager::AddNewElement(m_room, tiles, map, false);
    CLayerSpriteElement* sprite = CLayerManager::GetNewSpriteElement();
    sprite->m_imageBlend = 0xFFFFFFFFu;
    CLayerManager::AddNewElement(m_room, tiles, sprite, false);
    PlaceWithVariables(1, 2);

    Buffer_Standard buffer(1024, eBuffer_Format_Grow, 1);
    m_room->Serialise(&buffer);
    const std::vector<uint8_t> bytes = Written(buffer);
    // The tilemap's six cell words: their bytes follow each other in the saved part.
    std::vector<uint8_t> cellBytes(reinterpret_cast<const uint8_t*>(cells),
                                   reinterpret_cast<const uint8_t*>(cells) + sizeof(cells));
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), cellBytes.begin(), cellBytes.end()), bytes.end());

    BytesBuffer in(bytes);
    CRoom* loaded = Room_DeSerialiseNew(&in.buffer, 3);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_pViews[0]->xview, 100.0f);
    ASSERT_EQ(loaded->m_tileCount, 2);
    EXPECT_EQ(loaded->m_Tiles[0].id, 5);
    EXPECT_EQ(loaded->m_Tiles[1].id, 9);
    // The loaded tiles have ids 5 and 9, and these must not pull the highest known id down.
    EXPECT_EQ(g_RoomTable.maxTileId, 10000123);
    CLayer* loadedTiles = CLayerManager::GetLayerFromName(loaded, "Tiles");
    ASSERT_NE(loadedTiles, nullptr);
    EXPECT_EQ(loadedTiles->m_depth, 50);
    EXPECT_EQ(loadedTiles->m_id, tiles->m_id);
    ASSERT_EQ(loadedTiles->m_numElements, 2);
    CLayerElementBase* first = loadedTiles->m_pFirstElement;
    CLayerElementBase* second = first->m_pNext;
    EXPECT_EQ(first->m_type, tiles->m_pFirstElement->m_type) << "the elements keep their order";
    // The two elements are told apart by type, so these lines do not depend on which comes first;
    // the check above covers the order.
    auto* loadedMap =
        static_cast<CLayerTilemapElement*>(first->m_type == LAYER_ELEMENT_TILEMAP ? first : second);
    auto* loadedSprite =
        static_cast<CLayerSpriteElement*>(first->m_type == LAYER_ELEMENT_SPRITE ? first : second);
    // Stops the test before the map's fields are read if neither element was a tilemap, since the
    // cast itself checks nothing.
    ASSERT_EQ(loadedMap->m_type, LAYER_ELEMENT_TILEMAP);
    ASSERT_EQ(loadedMap->m_mapWidth, 3);
    ASSERT_EQ(loadedMap->m_mapHeight, 2);
    EXPECT_EQ(std::vector<uint32_t>(loadedMap->m_pTiles, loadedMap->m_pTiles + 6),
              std::vector<uint32_t>(cells, cells + 6));
    EXPECT_EQ(loadedSprite->m_imageBlend, 0xFFFFFFFFu);
    EXPECT_EQ(loaded->m_Active.m_Count, 1);
    EXPECT_EQ(CInstance::Find(loaded->m_Active.m_pFirst->i_id), m_room->m_Active.m_pFirst)
        << "a room that is not the current one leaves the id table alone";
    // The saved instance may have been on a layer, but in a room that is not current the flag
    // stays clear; the full load further down expects it to be set.
    EXPECT_EQ(loaded->m_Active.m_pFirst->m_Instflags & INSTANCE_ON_LAYER, 0u);
    // This room was never put into the live table, so TearDown would not find it. Its instances
    // are cleared first and then the room is deleted.
    loaded->ClearInstances();
    delete loaded;
}

TEST_F(GameStateTest, ARoomUsingPhysicsCannotBeSaved) {
    m_room->m_physicsEnabled = true;
    int32_t index = NewBuffer();
    EXPECT_EQ(CaptureScriptError([&] { Command_SaveGame(index); }),
              "ERROR: game_save unavailable for rooms using physics");
    EXPECT_EQ(GetIBuffer(index)->m_Tell, 0) << "nothing written";
    // Just the flag was raised, with nothing of physics set up in this test, so it is lowered
    // before TearDown handles the room.
    m_room->m_physicsEnabled = false;
}

TEST_F(GameStateTest, SaveThenLoadRestoresTheGameAtTheNextStep) {
    g_RunGlobals.score = 120;
    g_RunGlobals.lives = 3;
    g_RunGlobals.health = 42.125;
    SetRunCaption(g_RunGlobals.livesCaption, nullptr);
    CInstance* kept = PlaceWithVariables(64, 32);
    // The ids are copied because the load replaces the room, after which the instance has to be
    // looked up again by id.
    const int32_t keptId = kept->i_id;
    const int32_t layerId = m_layer->m_id;
    int32_t saved = NewBuffer();
    ASSERT_TRUE(Command_SaveGame(saved));

    g_RunGlobals.score = 0;
    g_RunGlobals.lives = 1;
    g_RunGlobals.health = 1;
    kept->i_x = 999;
    // An extra instance that is not in the save: a count of 1 after loading shows that the room
    // was replaced and not merged.
    m_room->AddInstance(5, 5, m_layer, m_object);
    // Saving moved the cursor on, so the buffer is rewound to the start of the state before it is
    // queued.
    GetIBuffer(saved)->Seek(eBuffer_Start, 0);
    ASSERT_TRUE(Command_LoadGame(saved));
    EXPECT_EQ(g_RunGlobals.score, 0) << "nothing changes before the step";
    ASSERT_TRUE(Check_LoadGameState());
    EXPECT_EQ(g_RunGlobals.score, 120);
    EXPECT_EQ(g_RunGlobals.lives, 3);
    EXPECT_EQ(g_RunGlobals.health, 42.125);
    EXPECT_STREQ(RefString_Text(g_RunGlobals.livesCaption), "")
        << "an empty caption comes back as an empty text";
    EXPECT_EQ(Get_SaveGameVersion(), 852);
    ASSERT_NE(g_RunnerState.runRoom, nullptr);
    EXPECT_NE(g_RunnerState.runRoom, m_room) << "a fresh room";
    // From here on m_room must be the new room.
    m_room = g_RunnerState.runRoom;
    ASSERT_EQ(g_RunnerState.runRoom->m_Active.m_Count, 1);
    CInstance* back = CInstance::Find(keptId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->i_x, 64.0f);
    EXPECT_NE(back->m_Instflags & INSTANCE_ON_LAYER, 0u) << "on its layer again";
    EXPECT_EQ(CLayerManager::GetLayerIDForInstance(g_RunnerState.runRoom, keptId), layerId);
    EXPECT_EQ(test_values::TextOf(*back->InternalReadZVVar(m_slots[1])), "brass key");
    EXPECT_EQ(Object_Data(m_object)->m_Instances.m_Count, 1) << "the object lists hold the loaded instance";
}

TEST_F(GameStateTest, QueuedLoadsTheLaterBufferWinsAndADeletedBufferLoadsNothing) {
    g_RunGlobals.score = 1;
    int32_t first = NewBuffer();
    Command_SaveGame(first);
    g_RunGlobals.score = 2;
    int32_t second = NewBuffer();
    Command_SaveGame(second);
    g_RunGlobals.score = 3;
    GetIBuffer(first)->Seek(eBuffer_Start, 0);
    GetIBuffer(second)->Seek(eBuffer_Start, 0);
    EXPECT_TRUE(Command_LoadGame(first));
    EXPECT_TRUE(Command_LoadGame(second));
    // A queued buffer holds one reference. Queueing the second drops the first back to 0, so a
    // script can free the first without touching the waiting load.
    EXPECT_EQ(GetIBuffer(first)->m_RefCount, 0) << "the earlier buffer is let go";
    EXPECT_EQ(GetIBuffer(second)->m_RefCount, 1);
    ASSERT_TRUE(Check_LoadGameState());
    m_room = g_RunnerState.runRoom;
    EXPECT_EQ(g_RunGlobals.score, 2);
    EXPECT_EQ(GetIBuffer(second)->m_RefCount, 0);

    // Capturing starts after the successful load, so the text compared at the end holds the lines
    // of the two failures alone.
    ConsoleCapture capture;
    g_RunGlobals.score = 7;
    EXPECT_TRUE(Command_LoadGame(first));
    // Freed while still queued: the load was accepted above and fails when it is applied. Index
    // 999 below is turned down at once, because there is no such buffer to queue.
    FreeIBuffer(first);
    // The first buffer made is the first entry, and it must go before TearDown frees it a second
    // time.
    m_buffers.erase(m_buffers.begin());
    EXPECT_FALSE(Check_LoadGameState());
    EXPECT_EQ(g_RunGlobals.score, 7);
    EXPECT_FALSE(Command_LoadGame(999));
    EXPECT_EQ(capture.console.text, "WARNING: Game load failed, buffer " + std::to_string(first) +
                                        " was deleted\nWARNING: No buffer available for 999\n");
}

TEST_F(GameStateTest, SaveFilesInTheSaveAreaLoadAtTheNextStepOneAtATime) {
    FileAreas areas;
    std::filesystem::create_directories(areas.save);
    PlaceWithVariables(3, 4);
    g_RunGlobals.score = 9;
    Command_SaveGame("slot1.dat");
    ASSERT_TRUE(std::filesystem::exists(areas.save + "/slot1.dat"));
    g_RunGlobals.score = 10;
    Command_SaveGame("slot2.dat");
    // Different from both saves, 9 in slot1 and 10 in slot2, so the final score tells which file
    // was loaded.
    g_RunGlobals.score = 0;
    ConsoleCapture capture;
    Command_LoadGame("slot1.dat");
    Command_LoadGame("slot2.dat");  // ignored: a file load waits
    // The index is noted now because the load frees this buffer, and the test asks for it again
    // afterwards.
    int32_t waiting = g_GameStateQueue.fileBuffer;
    ASSERT_GE(waiting, 0);
    EXPECT_FALSE(Command_LoadGame(NewBuffer())) << "a buffer load is ignored too";
    // A file load is still waiting, yet this call reports a file that was not found and not a busy
    // queue, so the name is looked at first. The same goes for the null name.
    Command_LoadGame("missing.dat");
    Command_LoadGame(static_cast<const char*>(nullptr));
    ASSERT_TRUE(Check_LoadGameState());
    m_room = g_RunnerState.runRoom;
    EXPECT_EQ(g_RunGlobals.score, 9);
    EXPECT_EQ(GetIBuffer(waiting), nullptr) << "the file's buffer is freed after the load";
    EXPECT_EQ(capture.console.text,
              "WARNING: Load game being ignored due to load game already queued\n"
              "WARNING: Load game being ignored due to load game already queued\n"
              "WARNING: Game load failed, " +
                  areas.game +
                  "/missing.dat not found\n"
                  "WARNING: Game load failed, null filename passed\n");
}

// A game with a global variable and a camera: both come back with the rooms.
class GameStateGlobalsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        g_VarNamesGlobal.SetLength(1);
        // The name has to be in the table before its slot is looked up, and the count is set
        // before the global objects and variables are created.
        g_VarNamesGlobal.SetPointer(0, Code_Variable_Name_Copy("g_lantern"));
        m_global = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "g_lantern");
        g_GlobalVariables.globalVariables = 1;
        CreateGlobalObjects(16);
        Variable_Global_Init();
    }
    void TearDown() override {
        // The globals are freed first, while the state that the base fixture tears down is still
        // there.
        Variable_Global_Free();
        GameStateTest::TearDown();
    }
    ZVRValue Global() {
        ZVRValue value;
        Variable_Global_GetVar(m_global, ARRAY_INDEX_NO_INDEX, &value);
        return value;
    }
    // Takes the value by copy because the setter wants a pointer to something it can address,
    // which a temporary would not give the caller.
    void SetGlobal(ZVRValue value) { Variable_Global_SetVar(m_global, ARRAY_INDEX_NO_INDEX, &value); }

    int32_t m_global = -1;
    SavedGlobalRoots m_roots;
    ScopedValue<ZVObjectBase*> m_scopeHead{g_GlobalVariables.scopeHead};
    ScopedValue<int32_t> m_globalCount{g_GlobalVariables.globalVariables};
};

TEST_F(GameStateGlobalsTest, GlobalsAndCamerasComeBackWithTheRooms) {
    SetGlobal(test_values::Str("lit"));
    CCamera* camera = g_CM.CreateCamera();
    ASSERT_NE(camera, nullptr);
    const int32_t cameraId = camera->GetID();
    camera->SetViewX(123.5f);
    const std::vector<uint8_t> saved = SaveState();
    // The global and the camera are changed after saving, so the values found after the load must
    // come from the save and not be left over.
    SetGlobal(test_values::Num(0));
    camera->SetViewX(0);
    ASSERT_TRUE(Load(saved));
    m_room = g_RunnerState.runRoom;
    EXPECT_EQ(test_values::TextOf(Global()), "lit");
    ASSERT_NE(g_CM.GetCamera(cameraId), nullptr);
    EXPECT_EQ(g_CM.GetCamera(cameraId)->GetViewX(), 123.5f);
    // The camera belongs to the global manager and not to the room, so it would stay for later
    // tests. It is removed by id, since the load may have replaced the object.
    g_CM.DestroyCamera(cameraId);
}

// Every hostile form is refused with a console line and leaves score, rooms and instances as
// they were.
TEST_F(GameStateTest, HostileSavesAreRefusedAndLeaveTheGameAsItWas) {
    CInstance* kept = PlaceWithVariables(8, 8);
    g_RunGlobals.score = 55;
    const std::vector<uint8_t> good = SaveState();
    // Offsets in the saved state: the version, and (found by search) the room slot count that
    // follows the camera block, and the instance's object index.
    struct Patch {
        // One case overwrites a single 4-byte word of a good save at the given offset; the text
        // names the case in a failure.
        const char* what;
        size_t offset;
        int32_t value;
    };
    const size_t roomCountAt = [&] {
        // The room slot count 1, then room_maxid and room_maxtileid, then the present flag 1 and
        // the room's empty caption.
        for (size_t i = 0; i + 17 <= good.size(); ++i) {
            if (S32At(good, i) == 1 && S32At(good, i + 4) == g_RoomTable.maxId &&
                S32At(good, i + 8) == g_RoomTable.maxTileId && S32At(good, i + 12) == 1)
                return i;
        }
        return size_t{0};
    }();
    ASSERT_GT(roomCountAt, 0u);
    const size_t idAt = [&] {
        for (size_t i = roomCountAt; i + 12 <= good.size(); ++i) {
            // An instance record starts with its id, a flag word and its object index, hence the
            // offsets 0, 4 and 8. Matching two of these words makes a chance hit unlikely.
            if (S32At(good, i) == kept->i_id && S32At(good, i + 8) == m_object) return i;
        }
        return size_t{0};
    }();
    ASSERT_GT(idAt, 0u);
    const Patch patches[] = {
        {"a version other than 852", 0, 853},
        {"a negative room count", roomCountAt, -1},
        {"a huge room count", roomCountAt, 0x7FFFFFFF},
        {"a present flag that is neither 0 nor 1", roomCountAt + 12, 2},
        {"a negative instance id", idAt, -5},
        {"an instance of no object", idAt + 8, 4444},
        {"an instance variable slot of no name", good.size() - 0, 0},  // filled in below
    };
    // The last variable's slot: the record's variables end the room part; find the "hp" slot.
    size_t slotAt = 0;
    for (size_t i = idAt; i + 4 <= good.size(); ++i) {
        if (S32At(good, i) == m_slots[0]) {
            slotAt = i;
            break;
        }
    }
    ASSERT_GT(slotAt, 0u);
    for (Patch patch : patches) {
        SCOPED_TRACE(patch.what);
        // An offset equal to the size marks the case whose place was not known when the table was
        // written. It is swapped for the variable slot here, before the copy below could write
        // past the end.
        if (patch.offset == good.size()) patch = {patch.what, slotAt, 99999};
        std::vector<uint8_t> bad = good;
        memcpy(bad.data() + patch.offset, &patch.value, 4);
        // The save holds 55, so a score still at 56 shows that a refused load did not apply even
        // its early parts.
        g_RunGlobals.score = 56;
        ConsoleCapture capture;
        EXPECT_FALSE(Load(bad));
        EXPECT_EQ(g_RunGlobals.score, 56);
        EXPECT_EQ(g_RunnerState.runRoom, m_room);
        EXPECT_EQ(CInstance::Find(kept->i_id), kept);
        EXPECT_EQ(m_room->m_Active.m_Count, 1);
        EXPECT_NE(capture.console.text.find("refused"), std::string::npos) << capture.console.text;
    }
    // Cut anywhere, the save is refused the same way.
    for (size_t length = 0; length < good.size(); length += std::max<size_t>(1, good.size() / 97)) {
        SCOPED_TRACE(length);
        ConsoleCapture capture;
        EXPECT_FALSE(Load(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(length))));
        EXPECT_EQ(g_RunnerState.runRoom, m_room);
        EXPECT_EQ(m_room->m_Active.m_Count, 1);
        EXPECT_FALSE(capture.console.text.empty());
    }
    // Also shows that the refused loads did not leave the queue blocked.
    EXPECT_TRUE(Load(good)) << "the good save still loads";
    m_room = g_RunnerState.runRoom;
    EXPECT_EQ(g_RunGlobals.score, 55);

    // A flag word that puts the active instance on the deactivated list and in the collision
    // tree: the list it is read into decides, and the room can take it down again.
    std::vector<uint8_t> flagged = good;
    const uint32_t listFlags =
        INSTANCE_ON_DEACTIVATED_LIST | INSTANCE_IN_COLLISION_TREE | INSTANCE_PROVISIONALLY_DEAD;
    uint32_t flags = 0;
    memcpy(&flags, flagged.data() + idAt + 4, 4);
    flags |= listFlags;
    memcpy(flagged.data() + idAt + 4, &flags, 4);
    // These flags do not make the save invalid: it loads, and the list the record was stored in
    // outweighs what the flags say.
    ASSERT_TRUE(Load(flagged));
    m_room = g_RunnerState.runRoom;
    ASSERT_EQ(m_room->m_Active.m_Count, 1);
    EXPECT_EQ(
        m_room->m_Active.m_pFirst->m_Instflags & (INSTANCE_ON_DEACTIVATED_LIST | INSTANCE_PROVISIONALLY_DEAD),
        0u);
    // Loading once more takes down the room whose instance came with a collision tree flag from
    // the save, which must work without a matching entry in the tree.
    EXPECT_TRUE(Load(good));
    m_room = g_RunnerState.runRoom;
    EXPECT_EQ(m_room->m_Active.m_Count, 1);
}

}  // namespace
