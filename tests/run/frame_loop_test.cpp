// A writer-built game run headless frame by frame with a hand-driven clock: rooms with layers
// and placed instances whose handlers append to a trace, room switches with persistent
// instances, restart and end, the frame pacing and image animation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/time_source.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/platform/view_input.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_start.h"
#include "runner/run/main_loop.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/sprite_chunk.h"

namespace {

std::vector<std::string> g_trace;

void Trace(const char* what, ZVObjectBase* self) {
    CInstance* instance = AsInstance(self);
    g_trace.push_back(std::string(what) + ":" + std::to_string(instance != nullptr ? instance->i_id : -1));
}

enum : int32_t {
    OBJ_A,
    OBJ_B,       // child of A
    OBJ_KEEPER,  // persistent
    OBJ_BUTTON,  // has a sprite, mouse events
};
enum : int32_t {
    ROOM_FIRST,
    ROOM_SECOND,
};
constexpr int32_t kVictim = 100002;

// Handlers, one code entry each.
void A_PreCreate(ZVObjectBase* self, ZVObjectBase*) {
    Trace("PreCreate", self);
}
void A_Create(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Create", self);
    // The first instance destroys one placed after it: that one is never created.
    if (CInstance* victim = CInstance::Find(kVictim); victim != nullptr && AsInstance(self)->i_id == 100001) {
        Command_Destroy(victim);
    }
}
void A_Destroy(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Destroy", self);
}
void A_BeginStep(ZVObjectBase* self, ZVObjectBase*) {
    Trace("BeginStep", self);
}
void A_Step(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Step", self);
}
void A_EndStep(ZVObjectBase* self, ZVObjectBase*) {
    Trace("EndStep", self);
}
void A_GameStart(ZVObjectBase* self, ZVObjectBase*) {
    Trace("GameStart", self);
}
void A_RoomStart(ZVObjectBase* self, ZVObjectBase*) {
    Trace("RoomStart", self);
}
void A_RoomEnd(ZVObjectBase* self, ZVObjectBase*) {
    Trace("RoomEnd", self);
}
void A_Alarm0(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Alarm0", self);
}
void Room_Creation(ZVObjectBase*, ZVObjectBase*) {
    g_trace.push_back("RoomCreationCode");
}
// B's own Step calls the inherited one (event_inherited).
void B_Step(ZVObjectBase* self, ZVObjectBase* other) {
    Trace("B.Step", self);
    Perform_Event_Object(self, other, Object_Data(Current_Object)->m_nParentIndex, Current_Event_Type,
                         Current_Event_Number);
}
void Keeper_Create(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Keeper.Create", self);
}
void Keeper_RoomStart(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Keeper.RoomStart", self);
}
void Button_Enter(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Enter", self);
}
void Button_LeftPressed(ZVObjectBase* self, ZVObjectBase*) {
    Trace("LeftPressed", self);
}
void Button_GlobalLeftPressed(ZVObjectBase* self, ZVObjectBase*) {
    Trace("GlobLeftPressed", self);
}
void Button_AnimationEnd(ZVObjectBase* self, ZVObjectBase*) {
    Trace("AnimationEnd", self);
}

SZVCodeFunc g_functions[] = {
    {"vql_Object_oA_PreCreate_0", A_PreCreate},
    {"vql_Object_oA_Create_0", A_Create},
    {"vql_Object_oA_Destroy_0", A_Destroy},
    {"vql_Object_oA_Step_1", A_BeginStep},
    {"vql_Object_oA_Step_0", A_Step},
    {"vql_Object_oA_Step_2", A_EndStep},
    {"vql_Object_oA_Other_2", A_GameStart},
    {"vql_Object_oA_Other_4", A_RoomStart},
    {"vql_Object_oA_Other_5", A_RoomEnd},
    {"vql_Object_oA_Alarm_0", A_Alarm0},
    {"vql_Room_first_Create", Room_Creation},
    {"vql_Object_oB_Step_0", B_Step},
    {"vql_Object_oKeeper_Create_0", Keeper_Create},
    {"vql_Object_oKeeper_Other_4", Keeper_RoomStart},
    {"vql_Object_oButton_Mouse_10", Button_Enter},
    {"vql_Object_oButton_Mouse_4", Button_LeftPressed},
    {"vql_Object_oButton_Mouse_53", Button_GlobalLeftPressed},
    {"vql_Object_oButton_Other_7", Button_AnimationEnd},
};
constexpr int32_t kEntries = static_cast<int32_t>(sizeof(g_functions) / sizeof(g_functions[0]));
int32_t Code(const char* name) {
    for (int32_t i = 0; i < kEntries; ++i) {
        if (std::string(g_functions[i].pName) == name) return i;
    }
    return -1;
}

void FrameLoopInitLLVM(SLLVMVars* vars) {
    vars->nZVCode = kEntries;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

gamedata::ObjectEvent Event(int32_t type, int32_t subtype, const char* code) {
    return {type, subtype, Code(code)};
}

struct GameShape {
    bool firstRoomPersistent = false;
    int32_t roomSpeed = 30;
};

std::vector<uint8_t> WriteGame(const GameShape& shape) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 1;  // the old runtime: the rooms' speeds pace the frames
    header.roomOrder = {ROOM_FIRST, ROOM_SECOND};
    header.maxInstanceId = 100010;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(kEntries);
    for (int32_t i = 0; i < kEntries; ++i) {
        entries[i].name = g_functions[i].pName;
        entries[i].bytecode = {gamedata::kPushInstruction, 0};
    }
    gamedata::WriteCode(writer, entries, header.version);

    gamedata::SpriteRecord button;
    button.name = "sButton";
    button.width = button.height = 16;
    button.frames = 5;
    button.collisionKind = 0;  // a plain box
    gamedata::WriteSprt(writer, {button});

    std::vector<gamedata::ObjectRecord> objects(4);
    objects[OBJ_A].name = "oA";
    objects[OBJ_A].events = {Event(14, 0, "vql_Object_oA_PreCreate_0"), Event(0, 0, "vql_Object_oA_Create_0"),
                             Event(1, 0, "vql_Object_oA_Destroy_0"),    Event(3, 1, "vql_Object_oA_Step_1"),
                             Event(3, 0, "vql_Object_oA_Step_0"),       Event(3, 2, "vql_Object_oA_Step_2"),
                             Event(7, 2, "vql_Object_oA_Other_2"),      Event(7, 4, "vql_Object_oA_Other_4"),
                             Event(7, 5, "vql_Object_oA_Other_5"),      Event(2, 0, "vql_Object_oA_Alarm_0")};
    objects[OBJ_B].name = "oB";
    objects[OBJ_B].parent = OBJ_A;
    objects[OBJ_B].events = {Event(3, 0, "vql_Object_oB_Step_0")};
    objects[OBJ_KEEPER].name = "oKeeper";
    objects[OBJ_KEEPER].persistent = true;
    objects[OBJ_KEEPER].depth = -7;
    objects[OBJ_KEEPER].events = {Event(0, 0, "vql_Object_oKeeper_Create_0"),
                                  Event(7, 4, "vql_Object_oKeeper_Other_4")};
    objects[OBJ_BUTTON].name = "oButton";
    objects[OBJ_BUTTON].sprite = 0;
    objects[OBJ_BUTTON].events = {
        Event(6, 10, "vql_Object_oButton_Mouse_10"), Event(6, 4, "vql_Object_oButton_Mouse_4"),
        Event(6, 53, "vql_Object_oButton_Mouse_53"), Event(7, 7, "vql_Object_oButton_Other_7")};
    gamedata::WriteObjt(writer, objects, header.version);

    gamedata::RoomRecord first;
    first.name = "rFirst";
    first.speed = shape.roomSpeed;
    first.persistent = shape.firstRoomPersistent;
    first.creationCode = Code("vql_Room_first_Create");
    first.instances = {
        {0, 0, OBJ_A, 100001}, {0, 0, OBJ_A, kVictim}, {0, 0, OBJ_B, 100003}, {32, 32, OBJ_KEEPER, 100004}};
    gamedata::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = 0;
    instances.instances = {100001, kVictim, 100003};
    gamedata::RoomLayer keepers;
    keepers.name = "Keepers";
    keepers.id = 2;
    keepers.depth = -7;
    keepers.instances = {100004};
    first.layers = {instances, keepers};
    gamedata::RoomRecord second;
    second.name = "rSecond";
    second.instances = {{100, 100, OBJ_BUTTON, 100005}};
    gamedata::RoomLayer buttons;
    buttons.name = "Buttons";
    buttons.id = 1;
    buttons.depth = 50;
    buttons.instances = {100005};
    second.layers = {buttons};
    gamedata::WriteRoom(writer, {first, second});
    return writer.Finish();
}

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        SetInitLLVM(FrameLoopInitLLVM);
        New_Room = ROOM_NONE;
        Run_Running = false;
        char pattern[] = "/tmp/zv_frames_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        Timing_UseManualClock(true, 1000000);
    }
    void TearDown() override {
        {
            ConsoleRecording quiet;
            if (Run_Running || Run_Room != nullptr) Run_EndGame();
            Room_Free();
            FINALIZE_Instance_Class();
            Code_FreeEntries();
            FINALIZE_Object_Lists();
            FINALIZE_Runner_Form();
        }
        ZVFree(g_pGameName);
        g_pGameName = nullptr;
        SetInitLLVM(nullptr);
        Timing_UseManualClock(false);
        New_Room = ROOM_NONE;
        Run_Running = false;
        g_InputState = InputState{};
        View_Reset();
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    // Loads the game as the runner does and starts it (its first room begins).
    void Start(const GameShape& shape = {}) {
        std::string path = m_folder + "/game.ios";
        std::vector<uint8_t> bytes = WriteGame(shape);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ZVFree(g_pGameName);
        g_pGameName = ZVStrDup(path.c_str());
        ConsoleRecording quiet;
        ASSERT_TRUE(RunnerLoadGame() && GetResolution(g_pGameFileBuffer, g_GameFileLength) &&
                    LoadGameData(g_pGameFileBuffer, g_GameFileLength))
            << GameData_Error();
        ASSERT_TRUE(PrepareGame());
        ASSERT_TRUE(Run_Start());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) MainLoop_Process();
    }

    std::string m_folder;
};

using Trace_t = std::vector<std::string>;

TEST_F(FrameLoopTest, TheFirstRoomStartsInCreationOrderThenEachFrameRunsItsPhasesInOrder) {
    Start();
    EXPECT_EQ(g_trace, (Trace_t{"PreCreate:100001", "Create:100001", "Destroy:100002", "PreCreate:100003",
                                "Create:100003", "Keeper.Create:100004", "GameStart:100001",
                                "GameStart:100003", "RoomCreationCode", "Keeper.RoomStart:100004",
                                "RoomStart:100001", "RoomStart:100003"}))
        << "the victim gets no PreCreate or Create; the keeper (depth -7) is first in the active list";
    EXPECT_EQ(CInstance::Find(kVictim), nullptr) << "removed once the room has started";

    g_trace.clear();
    CInstance::Find(100003)->i_timer[0] = 1;  // fires on the next alarm phase
    Frames(1);
    EXPECT_EQ(g_trace, (Trace_t{"BeginStep:100001", "BeginStep:100003", "Alarm0:100003", "Step:100001",
                                "B.Step:100003", "Step:100003", "EndStep:100001", "EndStep:100003"}))
        << "objects in index order, B's step reaching its parent's through the inherited call";
    EXPECT_EQ(g_GlobalGameFrame, 1);
}

// A time-source callback: a builtin that traces its call.
void F_TraceTimeSource(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    g_trace.push_back(argc > 0 && args[0].Kind() == VALUE_STRING ? RefString_Text(args[0].pRefString) : "?");
    RValue_SetUndefined(&result);
}

// Time sources run in their phase, after Begin Step and before the alarms; the global root counts
// the real time between frames, the game root the frames.
TEST_F(FrameLoopTest, TimeSourcesRunAfterBeginStepAndBeforeTheAlarms) {
    Start();
    Function_Add("trace_time_source", F_TraceTimeSource, -1, false);
    int32_t tracer = -1;
    ASSERT_TRUE(Code_Function_Find("trace_time_source", &tracer));
    ZVRValue callback(tracer);
    ZVRValue frameArgs = test_values::Array({test_values::Str("Frame")});
    ZVRValue clockArgs = test_values::Array({test_values::Str("Clock")});
    TimeSourceConfig config;
    config.period = 1;
    config.units = eTimeSourceUnits_Frames;
    config.callback = &callback;
    config.args = &frameArgs;
    config.reps = -1;
    g_GameTimeSource->AddChild(config)->Start();
    config.period = 0.5;
    config.units = eTimeSourceUnits_Seconds;
    config.args = &clockArgs;
    g_GlobalTimeSource->AddChild(config)->Start();

    g_trace.clear();
    CInstance::Find(100003)->i_timer[0] = 1;
    Frames(1);
    EXPECT_EQ(g_trace,
              (Trace_t{"BeginStep:100001", "BeginStep:100003", "Frame", "Alarm0:100003", "Step:100001",
                       "B.Step:100003", "Step:100003", "EndStep:100001", "EndStep:100003"}));
    // A tenth of a second of the clock between frames: the half-second source fires twice in
    // ten frames, the frame source in every frame.
    g_trace.clear();
    for (int frame = 0; frame < 10; ++frame) {
        Timing_AdvanceManualClock(100000);
        Frames(1);
    }
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Frame"), 10);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Clock"), 2);
    TimeSources_Free();
}

TEST_F(FrameLoopTest, APersistentInstanceArrivesOnTheLayerOfTheSameNameWithoutASecondCreate) {
    Start();
    CInstance* keeper = CInstance::Find(100004);
    ASSERT_NE(keeper, nullptr);
    keeper->i_depth = -7.0f;
    g_trace.clear();
    New_Room = ROOM_SECOND;
    Frames(1);
    EXPECT_EQ(Current_Room, ROOM_SECOND);
    EXPECT_EQ(CInstance::Find(100004), keeper) << "carried, not made again";
    EXPECT_EQ(CInstance::Find(100001), nullptr) << "the first room was not persistent";
    CLayer* layer = CLayerManager::GetLayerFromID(Run_Room, keeper->m_nLayerID);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->m_pName, "Keepers") << "a new layer of the carried name";
    EXPECT_EQ(layer->m_depth, -7);
    EXPECT_EQ(keeper->i_depth, -7.0f);
    int creates = 0;
    for (const std::string& line : g_trace) creates += line == "Keeper.Create:100004" ? 1 : 0;
    EXPECT_EQ(creates, 0);
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "Keeper.RoomStart:100004"), g_trace.end());
}

TEST_F(FrameLoopTest, RevisitingAPersistentRoomRunsRoomStartButNoCreateOrCreationCode) {
    Start({true, 30});
    New_Room = ROOM_SECOND;
    Frames(1);
    g_trace.clear();
    New_Room = ROOM_FIRST;
    Frames(1);
    EXPECT_EQ(Current_Room, ROOM_FIRST);
    for (const std::string& line : g_trace) {
        EXPECT_EQ(line.find("Create"), std::string::npos) << line;
    }
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "RoomStart:100001"), g_trace.end());
    EXPECT_NE(CInstance::Find(100003), nullptr) << "the kept room kept its instances";
}

TEST_F(FrameLoopTest, RestartStartsTheFirstRoomAgainAndEndStopsTheGame) {
    Start();
    Score = 12;
    g_trace.clear();
    New_Room = ROOM_RESTARTGAME;
    Frames(1);
    EXPECT_TRUE(Run_Running);
    EXPECT_EQ(Current_Room, ROOM_FIRST);
    EXPECT_EQ(Score, 12) << "the game values are not prepared again";
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "RoomEnd:100001"), g_trace.end());
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "GameStart:100001"), g_trace.end());

    New_Room = ROOM_ENDGAME;
    EXPECT_EQ(MainLoop_Process(), 60);
    EXPECT_FALSE(Run_Running);
}

TEST_F(FrameLoopTest, ARoomChangeRequestedInAPhaseSkipsTheLaterPhases) {
    Start();
    g_trace.clear();
    // Requested before the step: the step's first phase is gated, the rest are skipped.
    New_Room = ROOM_SECOND;
    DoAStep();
    EXPECT_TRUE(g_trace.empty());
    New_Room = ROOM_NONE;
}

TEST_F(FrameLoopTest, PacingFollowsTheSpeedAndTheDisplayRefresh) {
    struct Case {
        int32_t speed;
        double refresh;
        int32_t swapInterval;  // 0: no matching (the wait is slept)
        int32_t roomSpeedAfter;
    };
    const Case cases[] = {{60, 60.0, 1, 60}, {30, 60.0, 2, 30}, {25, 60.0, 0, 25}, {0, 60.0, 0, 1}};
    for (const Case& c : cases) {
        Start({false, c.speed});
        ScopedValue<double> refresh(g_DisplayRefresh, c.refresh);
        g_SyncInterval = 0;
        g_ManualClock.slept = 0;
        MainLoop_Process();  // the first frame may find its wait used up
        g_ManualClock.slept = 0;
        g_SyncInterval = 0;
        MainLoop_Process();
        EXPECT_EQ(Run_Room_List[ROOM_FIRST]->m_speed, c.roomSpeedAfter) << c.speed;
        if (c.swapInterval != 0) {
            EXPECT_EQ(g_SyncInterval, c.swapInterval) << c.speed;
            EXPECT_EQ(g_ManualClock.slept, 0) << c.speed;
        } else {
            EXPECT_EQ(g_SyncInterval, g_Sync) << c.speed;
            EXPECT_EQ(g_ManualClock.slept, 1000000 / c.roomSpeedAfter)
                << c.speed << ": the whole wait is slept";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLoopTest, TheImageIndexWrapsOnceAndRaisesAnimationEnd) {
    Start();
    New_Room = ROOM_SECOND;
    Frames(1);
    CInstance* button = CInstance::Find(100005);
    ASSERT_NE(button, nullptr);
    g_trace.clear();
    button->i_imageindex = 5.5f;  // 5 frames, speed 1
    Frames(1);
    EXPECT_FLOAT_EQ(button->i_imageindex, 1.5f);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "AnimationEnd:100005"), 1);
}

TEST_F(FrameLoopTest, MouseEnterFiresOnceAndButtonsReachOnlyTheInstanceUnderThePointer) {
    Start();
    New_Room = ROOM_SECOND;
    Frames(1);
    g_trace.clear();
    // The button's 16 x 16 box lies at (100, 100) - (116, 116).
    View_SetMousePosition(108, 108);
    Frames(2);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Enter:100005"), 1);
    g_trace.clear();
    View_MouseDown(kMouseBitLeft);
    Frames(1);
    EXPECT_EQ(g_trace, (Trace_t{"LeftPressed:100005", "GlobLeftPressed:100005"}));
    g_trace.clear();
    View_MouseUp(kMouseBitLeft);
    View_SetMousePosition(300, 108);  // nowhere near it
    View_MouseDown(kMouseBitLeft);
    Frames(1);
    EXPECT_EQ(g_trace, (Trace_t{"GlobLeftPressed:100005"})) << "the global event still comes";
}

TEST_F(FrameLoopTest, AFailedExtensionStartEndsTheStartInsteadOfRunningWithoutARoom) {
    ScopedValue<bool (*)()> initialize(g_ExtensionSteps.initialize, [] { return false; });
    std::string path = m_folder + "/game.ios";
    std::vector<uint8_t> bytes = WriteGame({});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ZVFree(g_pGameName);
    g_pGameName = ZVStrDup(path.c_str());
    ConsoleRecording quiet;
    ASSERT_TRUE(RunnerLoadGame() && GetResolution(g_pGameFileBuffer, g_GameFileLength) &&
                LoadGameData(g_pGameFileBuffer, g_GameFileLength));
    ASSERT_TRUE(PrepareGame());
    EXPECT_FALSE(Run_Start());
    EXPECT_FALSE(Run_Running);
    EXPECT_EQ(Run_Room, nullptr);
}

}  // namespace
