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
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/object_slots.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/scripts.h"
#include "runner/core/time_source.h"
#include "runner/core/variable_registry.h"
#include "runner/core/weak_ref.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/timeline.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/platform/view_input.h"
#include "runner/platform/virtual_keys.h"
#include "runner/render/graphics_display.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/event_phases.h"
#include "runner/run/game_start.h"
#include "runner/run/main_loop.h"
#include "runner/run/runner_startup.h"
#include "runner/run/startup_state.h"
#include "runner/sprite/sprite_table.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/posted_async_events.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"
#include "tools/gamedata_writer/sequence_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"

namespace {

// The handlers append here in the order they run, and the tests compare or search the lines. SetUp
// empties it, and tests clear it again after the start to look at later frames alone.
std::vector<std::string> g_trace;

// Writes the handler's name and the instance id, as in "Step:100001". A self that is no instance
// is written as -1.
void Trace(const char* what, ZVObjectBase* self) {
    CInstance* instance = AsInstance(self);
    g_trace.push_back(std::string(what) + ":" + std::to_string(instance != nullptr ? instance->i_id : -1));
}

// These values are the positions in the object list that WriteGame writes, so the order here and
// there must agree. Phases visit objects in index order, so moving A behind B would also change
// the expected traces.
enum : int32_t {
    OBJ_A,
    OBJ_B,        // child of A
    OBJ_KEEPER,   // persistent
    OBJ_BUTTON,   // has a sprite, mouse events
    OBJ_DEEP,     // nests events
    OBJ_TIMED,    // plays a timeline, hears of window resizes, cleans up
    OBJ_WATCHER,  // outside-view and boundary-view events
};
// Positions in the room list that WriteGame passes to the writer; the two must stay in step.
enum : int32_t {
    ROOM_FIRST,
    ROOM_SECOND,
    ROOM_THIRD,  // not in the room order: the Deep, Timed and Watcher instances
};
// Placed between 100001 and 100003, so it is still waiting for its creation when 100001 runs its
// Create event.
constexpr int32_t kVictim = 100002;

// Handlers, one code entry each.
void A_PreCreate(ZVObjectBase* self, ZVObjectBase*) {
    Trace("PreCreate", self);
}
void A_Create(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Create", self);
    // The first instance destroys one placed after it: that one is never created.
    if (CInstance* victim = CInstance::Find(kVictim); victim != nullptr && AsInstance(self)->i_id == 100001) {
        // The Destroy event runs within this call, so "Destroy:100002" directly follows
        // "Create:100001" in the trace. B inherits this handler and the victim can still be found
        // then, so without the test for 100001 it could be destroyed twice.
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
    // Starts from the object whose handler is running, not from the instance's own object. With a
    // grandchild, the instance's object would lead back to this same handler again and again. Here
    // the running object is B, its parent is A, and type and number still say Step 0.
    Perform_Event_Object(self, other, Object_Data(g_RunningEvent.objectIndex)->m_nParentIndex,
                         g_RunningEvent.eventType, g_RunningEvent.eventNumber);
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

// Nesting: the Step event catches what its nested user events raise and notes where it stands.
struct NestingNote {
    // Counted on entry to the handler, so the call that is refused for depth is not included.
    int chain = 0;  // user events run in the chain
    std::string error;
    // -1 means that nothing has been noted yet.
    int32_t depthAfter = -1, typeAfter = -1, numberAfter = -1, objectAfter = -1;
    bool thrown = false;  // the single throwing handler ran
};
NestingNote g_nesting;
// Called after the catch, so it records what the unwinding left behind and not what held during
// the nested event.
void NoteContext() {
    g_nesting.depthAfter = g_PerformEvent.eventNestingDepth;
    g_nesting.typeAfter = g_RunningEvent.eventType;
    g_nesting.numberAfter = g_RunningEvent.eventNumber;
    g_nesting.objectAfter = g_RunningEvent.objectIndex;
}
// Behaves differently from one step to the next: the first raises a single error from a nested
// event, later ones start the endless chain. The switch is the thrown flag, which the throwing
// handler sets.
void Deep_Step(ZVObjectBase* self, ZVObjectBase* other) {
    if (!g_nesting.thrown) {
        // A handler that throws: the script catches it, and its own event's context is back.
        try {
            // User event 11 leads to Deep_User1, which raises its error at once.
            Perform_Event_Object(self, other, OBJ_DEEP, EVENT_OTHER, 11);
        } catch (const ZVVQLException& exception) {
            g_nesting.error = ScriptErrorMessage(exception);
        }
        NoteContext();
        return;
    }
    try {
        // User event 10 raises itself again without end, so the exception caught here is the
        // runner's own recursion error.
        Perform_Event_Object(self, other, OBJ_DEEP, EVENT_OTHER, 10);
    } catch (const ZVVQLException& exception) {
        g_nesting.error = ScriptErrorMessage(exception);
    }
    NoteContext();
}
// Has no stopping condition of its own; the nesting limit ends it. The Step event is level 1 and
// 31 runs of this handler fill levels 2 to 32, so the call from the last one is refused.
void Deep_User0(ZVObjectBase* self, ZVObjectBase* other) {
    ++g_nesting.chain;
    Perform_Event_Object(self, other, OBJ_DEEP, EVENT_OTHER, 10);
}
void Deep_User1(ZVObjectBase*, ZVObjectBase*) {
    // Set before the error is raised, because nothing after ZVError runs. Without it each later
    // step would throw again and the chain would never start.
    g_nesting.thrown = true;
    ZVError("a handler gave up");
}
// Records the running context with the moment, as in "Moment10@1/100000:100007": step, timeline
// index, event type and instance. The joined string is a temporary that lives until Trace has
// returned.
void Timed_Moment(ZVObjectBase* self, ZVObjectBase*) {
    Trace(("Moment" + std::to_string(g_RunningEvent.eventNumber) + "@" +
           std::to_string(g_RunningEvent.objectIndex) + "/" + std::to_string(g_RunningEvent.eventType))
              .c_str(),
          self);
}
// A moment that moves the timeline itself.
void Timed_Jump(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Jump", self);
    // Writes the position while the timeline phase is in the middle of its pass. The phase must
    // notice this and keep 20 instead of adding the speed to it.
    AsInstance(self)->PathAndTimeline()->i_timelineposition = 20.0f;
}
void Timed_Resize(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Resize", self);
}
void Timed_CleanUp(ZVObjectBase* self, ZVObjectBase*) {
    Trace("CleanUp", self);
}
void Timed_BeginStep(ZVObjectBase* self, ZVObjectBase*) {
    Trace("Timed.BeginStep", self);
}
void Watcher_OutsideView(ZVObjectBase* self, ZVObjectBase*) {
    Trace("OutsideView0", self);
}
void Watcher_BoundaryView(ZVObjectBase* self, ZVObjectBase*) {
    Trace("BoundaryView0", self);
}

// The position in this table is the code index used throughout the game file: WriteGame writes one
// code entry per row in the same order, and events refer to rows through Code. Adding a handler
// takes a row here and an event or moment that names it.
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
    {"vql_Object_oDeep_Step_0", Deep_Step},
    {"vql_Object_oDeep_Other_10", Deep_User0},
    {"vql_Object_oDeep_Other_11", Deep_User1},
    {"vql_Timeline_tMoments_moment", Timed_Moment},
    {"vql_Timeline_tMoments_jump", Timed_Jump},
    {"vql_Object_oTimed_Draw_65", Timed_Resize},
    {"vql_Object_oTimed_CleanUp_0", Timed_CleanUp},
    {"vql_Object_oTimed_Step_1", Timed_BeginStep},
    {"vql_Object_oWatcher_Other_40", Watcher_OutsideView},
    {"vql_Object_oWatcher_Other_50", Watcher_BoundaryView},
};
constexpr int32_t kEntries = static_cast<int32_t>(sizeof(g_functions) / sizeof(g_functions[0]));
// Looks a handler up by its name, so rows can be moved without touching the events. A name that is
// not in the table gives -1, which goes into the game file as it is.
int32_t Code(const char* name) {
    for (int32_t i = 0; i < kEntries; ++i) {
        if (std::string(g_functions[i].pName) == name) return i;
    }
    return -1;
}

// Hands the runner the native functions in place of compiled scripts. It is registered in SetUp,
// before a game is loaded, because the loader has to find the handlers through it.
void FrameLoopInitLLVM(SLLVMVars* vars) {
    vars->nZVCode = kEntries;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

gamedata::ObjectEvent Event(int32_t type, int32_t subtype, const char* code) {
    return {type, subtype, Code(code)};
}

// What tests vary about the game. With the defaults, the first room is forgotten on leaving and
// runs at speed 30.
struct GameShape {
    bool firstRoomPersistent = false;
    int32_t roomSpeed = 30;
};

// Builds the complete game file in memory. The chunks refer to one another by index, so code,
// sprite, objects, timeline and rooms must agree on their numbering.
std::vector<uint8_t> WriteGame(const GameShape& shape) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 1;  // the old runtime: the rooms' speeds pace the frames
    // The third room is left out, so it is reached only when a test asks for it by number.
    header.roomOrder = {ROOM_FIRST, ROOM_SECOND};
    // Above the highest placed id, 100008.
    header.maxInstanceId = 100010;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(kEntries);
    for (int32_t i = 0; i < kEntries; ++i) {
        entries[i].name = g_functions[i].pName;
        // A minimal body, there because an entry needs one. What runs is the native function in
        // the same row of g_functions.
        entries[i].bytecode = {gamedata::kPushInstruction, 0};
    }
    gamedata::WriteCode(writer, entries, header.version);

    gamedata::SpriteRecord button;
    button.name = "sButton";
    // The mouse test relies on the 16 x 16 size and the animation test on the five frames.
    button.width = button.height = 16;
    button.frames = 5;
    button.collisionKind = 0;  // a plain box
    gamedata::WriteSprt(writer, {button});

    // One slot per value of the object enum; a new object needs the size raised as well.
    std::vector<gamedata::ObjectRecord> objects(7);
    objects[OBJ_A].name = "oA";
    // Type and subtype are the numbers the code names end in: (3, 1), (3, 0) and (3, 2) are Begin
    // Step, Step and End Step, and (7, n) are the Other events.
    objects[OBJ_A].events = {Event(14, 0, "vql_Object_oA_PreCreate_0"), Event(0, 0, "vql_Object_oA_Create_0"),
                             Event(1, 0, "vql_Object_oA_Destroy_0"),    Event(3, 1, "vql_Object_oA_Step_1"),
                             Event(3, 0, "vql_Object_oA_Step_0"),       Event(3, 2, "vql_Object_oA_Step_2"),
                             Event(7, 2, "vql_Object_oA_Other_2"),      Event(7, 4, "vql_Object_oA_Other_4"),
                             Event(7, 5, "vql_Object_oA_Other_5"),      Event(2, 0, "vql_Object_oA_Alarm_0")};
    objects[OBJ_B].name = "oB";
    objects[OBJ_B].parent = OBJ_A;
    // B defines Step alone. Its other events come from A, so instance 100003 also appears in the
    // trace under A's names, such as "BeginStep:100003".
    objects[OBJ_B].events = {Event(3, 0, "vql_Object_oB_Step_0")};
    objects[OBJ_KEEPER].name = "oKeeper";
    objects[OBJ_KEEPER].persistent = true;
    objects[OBJ_KEEPER].depth = -7;
    objects[OBJ_KEEPER].events = {Event(0, 0, "vql_Object_oKeeper_Create_0"),
                                  Event(7, 4, "vql_Object_oKeeper_Other_4")};
    objects[OBJ_BUTTON].name = "oButton";
    // Index of the one sprite written above. It gives the instance the box that the pointer is
    // tested against.
    objects[OBJ_BUTTON].sprite = 0;
    objects[OBJ_BUTTON].events = {
        Event(6, 10, "vql_Object_oButton_Mouse_10"), Event(6, 4, "vql_Object_oButton_Mouse_4"),
        Event(6, 53, "vql_Object_oButton_Mouse_53"), Event(7, 7, "vql_Object_oButton_Other_7")};
    objects[OBJ_DEEP].name = "oDeep";
    objects[OBJ_DEEP].events = {Event(3, 0, "vql_Object_oDeep_Step_0"),
                                Event(7, 10, "vql_Object_oDeep_Other_10"),
                                Event(7, 11, "vql_Object_oDeep_Other_11")};
    objects[OBJ_TIMED].name = "oTimed";
    objects[OBJ_TIMED].events = {Event(8, 65, "vql_Object_oTimed_Draw_65"),
                                 Event(12, 0, "vql_Object_oTimed_CleanUp_0"),
                                 Event(3, 1, "vql_Object_oTimed_Step_1")};
    objects[OBJ_WATCHER].name = "oWatcher";
    objects[OBJ_WATCHER].events = {Event(7, 40, "vql_Object_oWatcher_Other_40"),
                                   Event(7, 50, "vql_Object_oWatcher_Other_50")};
    gamedata::WriteObjt(writer, objects, header.version);
    // The timeline the timeline phase plays: moments at 0 and 10, and a jump at 12.
    gamedata::TimelineRecord moments;
    moments.name = "tMoments";
    // Pairs of step and code index, in rising order. Two moments share one handler, which tells
    // them apart by the running event number.
    moments.moments = {{0, Code("vql_Timeline_tMoments_moment")},
                       {10, Code("vql_Timeline_tMoments_moment")},
                       {12, Code("vql_Timeline_tMoments_jump")}};
    // The empty first slot keeps the timeline away from index 0, so a context that was merely left
    // at zero would not pass for the right one. Tests look the index up by name.
    gamedata::WriteTmln(writer, {std::nullopt, moments});

    gamedata::RoomRecord first;
    first.name = "rFirst";
    first.speed = shape.roomSpeed;
    first.persistent = shape.firstRoomPersistent;
    first.creationCode = Code("vql_Room_first_Create");
    // Each entry holds x, y, object and id. Instances are created in this order, which the
    // victim's fate depends on.
    first.instances = {
        {0, 0, OBJ_A, 100001}, {0, 0, OBJ_A, kVictim}, {0, 0, OBJ_B, 100003}, {32, 32, OBJ_KEEPER, 100004}};
    gamedata::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = 0;
    // Layers refer to instances by id, so an id here must also be in the room's own list above.
    instances.instances = {100001, kVictim, 100003};
    gamedata::RoomLayer keepers;
    keepers.name = "Keepers";
    keepers.id = 2;
    keepers.depth = -7;
    keepers.instances = {100004};
    first.layers = {instances, keepers};
    gamedata::RoomRecord second;
    second.name = "rSecond";
    // Drawn at (100, 100), its 16 x 16 sprite leaves the point (300, 108) well outside.
    second.instances = {{100, 100, OBJ_BUTTON, 100005}};
    gamedata::RoomLayer buttons;
    buttons.name = "Buttons";
    buttons.id = 1;
    buttons.depth = 50;
    buttons.instances = {100005};
    second.layers = {buttons};
    gamedata::RoomRecord third;
    third.name = "rThird";
    third.flags = 0x30001;  // views on
    third.views = {gamedata::RoomView{}};
    third.views[0].width = 100;
    third.views[0].height = 100;
    // The Watcher starts at the centre of the 100 x 100 view, so it raises no outside-view event
    // until a test moves it or turns the view.
    third.instances = {{50, 50, OBJ_DEEP, 100006}, {0, 0, OBJ_TIMED, 100007}, {50, 50, OBJ_WATCHER, 100008}};
    gamedata::WriteRoom(writer, {first, second, third});
    return writer.Finish();
}

class FrameLoopTest : public ::testing::Test {
protected:
    // Also called by tests that loop over cases, after TearDown, so it has to build a fresh state
    // from whatever the case before left.
    void SetUp() override {
        g_trace.clear();
        g_nesting = NestingNote{};
        // Must come before the load, which takes the handlers from it.
        SetInitLLVM(FrameLoopInitLLVM);
        g_RunnerState.newRoom = ROOM_NONE;
        g_RunnerState.running = false;
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/zv_frames_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        // Time stands still unless a test or the pacing moves it, so no test depends on the speed
        // of the machine. The clock counts microseconds and starts at one second.
        Timing_UseManualClock(true, 1000000);
    }
    void TearDown() override {
        {
            ConsoleRecording quiet;
            // Some tests have already ended the game, and others never started it, so the end runs
            // only when there is something to end.
            if (g_RunnerState.running || g_RunnerState.runRoom != nullptr) Run_EndGame();
            // The collected objects go as at the runner's end, so the next test starts with none.
            FreeAllObjects();
            // Runs after the global objects are forgotten, since what they still held would
            // survive the collection. The collector's thread is joined before the rooms and
            // instance tables it could look at are freed.
            DoFullGC();
            ResetGC();
            EndGCThread();
            Room_Free();
            FINALIZE_Instance_Class();
            Code_FreeEntries();
            FINALIZE_Object_Lists();
            FINALIZE_Runner_Form();
        }
        ZVFree(g_GamePaths.gameName);
        // A looping test ends with TearDown and SetUp, and the framework then calls TearDown once
        // more without a load in between. A pointer left here would be freed twice.
        g_GamePaths.gameName = nullptr;
        SetInitLLVM(nullptr);
        Timing_UseManualClock(false);
        g_RunnerState.newRoom = ROOM_NONE;
        g_RunnerState.running = false;
        // A button held down or a pointer position left by one test would otherwise raise mouse
        // events in the next.
        g_InputState = InputState{};
        View_Reset();
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
    }

    // Loads the game as the runner does and starts it (its first room begins).
    void Start(const GameShape& shape = {}) {
        ConsoleRecording quiet;
        // The three steps depend on one another: the file is read, the game values are prepared,
        // and then the first room starts. When this returns, the creation and room-start events
        // are already in the trace.
        ASSERT_TRUE(RunnerLoadGameFile(m_folder, WriteGame(shape))) << GameData_Error();
        ASSERT_TRUE(PrepareGame());
        ASSERT_TRUE(Run_Start());
    }
    // One call is one frame: the step's phases, then a requested room change, if there is one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) MainLoop_Process();
    }
    // Starts the game and goes to the third room.
    void StartInThirdRoom() {
        Start();
        // A room change is a request that the frame carries out at its end. The new room's
        // instances are therefore created but have not had a step when this helper returns, so a
        // test's first frame is their first step.
        g_RunnerState.newRoom = ROOM_THIRD;
        Frames(1);
        ASSERT_EQ(g_RunnerState.currentRoom, ROOM_THIRD);
        // Drops the first room's events and the third room's start, leaving the trace to the test.
        g_trace.clear();
    }

    std::string m_folder;
    // The loaded game's header switches the runtime; the next test starts as this one did.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime};
    // Frames are counted from the first room's start, as in a new process.
    ScopedValue<int32_t> m_frame{g_RunnerState.frame, 0};
};

using Trace_t = std::vector<std::string>;

// An instance gets PreCreate and Create together before the next one is created. Game Start, the
// room's creation code and Room Start follow once they all exist. The keeper has no Game Start
// handler, so it first shows its place in the active list at Room Start.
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
    // A phase finishes for all instances before the next begins. The alarm belongs to 100003
    // alone, and its Step gives two lines: B's own and then A's, reached from inside it.
    EXPECT_EQ(g_trace, (Trace_t{"BeginStep:100001", "BeginStep:100003", "Alarm0:100003", "Step:100001",
                                "B.Step:100003", "Step:100003", "EndStep:100001", "EndStep:100003"}))
        << "objects in index order, B's step reaching its parent's through the inherited call";
    EXPECT_EQ(g_RunnerState.frame, 1);
}

// A time-source callback: a builtin that traces its call.
void F_TraceTimeSource(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // A wrong or missing argument is traced as "?", so it shows up as a difference in the trace
    // instead of being lost.
    g_trace.push_back(argc > 0 && args[0].Kind() == VALUE_STRING ? RefString_Text(args[0].pRefString) : "?");
    RValue_SetUndefined(&result);
}

// Time sources run in their phase, after Begin Step and before the alarms; the global root counts
// the real time between frames, the game root the frames.
TEST_F(FrameLoopTest, TimeSourcesRunAfterBeginStepAndBeforeTheAlarms) {
    Start();
    Function_Add("trace_time_source", F_TraceTimeSource, -1, false);
    int32_t tracer = -1;
    // The callback is given as the function's index, so the builtin has to be added before it can
    // be looked up.
    ASSERT_TRUE(Code_Function_Find("trace_time_source", &tracer));
    ZVRValue callback(tracer);
    {
        // The sources keep copies; the arrays given are let go before the collector runs.
        ZVRValue frameArgs = test_values::Array({test_values::Str("Frame")});
        ZVRValue clockArgs = test_values::Array({test_values::Str("Clock")});
        TimeSourceConfig config;
        // One frame per period, and -1 repetitions keep the source going: it fires in each of the
        // eleven frames below.
        config.period = 1;
        config.units = eTimeSourceUnits_Frames;
        config.callback = &callback;
        config.args = &frameArgs;
        config.reps = -1;
        g_TimeSource.gameTimeSource->AddChild(config)->Start();
        // The same config is used again with another period, unit and argument list; callback and
        // repetitions stay as they were.
        config.period = 0.5;
        config.units = eTimeSourceUnits_Seconds;
        config.args = &clockArgs;
        g_TimeSource.globalTimeSource->AddChild(config)->Start();
    }

    g_trace.clear();
    CInstance::Find(100003)->i_timer[0] = 1;
    Frames(1);
    // "Clock" is missing here because half a second has not passed yet on the manual clock.
    EXPECT_EQ(g_trace,
              (Trace_t{"BeginStep:100001", "BeginStep:100003", "Frame", "Alarm0:100003", "Step:100001",
                       "B.Step:100003", "Step:100003", "EndStep:100001", "EndStep:100003"}));
    // A tenth of a second of the clock between frames: the half-second source fires twice in
    // ten frames, the frame source in every frame.
    g_trace.clear();
    for (int frame = 0; frame < 10; ++frame) {
        // Ten advances of 100000 microseconds make one second, which holds two periods of half a
        // second.
        Timing_AdvanceManualClock(100000);
        Frames(1);
    }
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Frame"), 10);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Clock"), 2);
    // The sources hang on global roots and call a traced function, so they are removed before the
    // game is taken down.
    TimeSources_Free();
}

TEST_F(FrameLoopTest, APersistentInstanceArrivesOnTheLayerOfTheSameNameWithoutASecondCreate) {
    Start();
    CInstance* keeper = CInstance::Find(100004);
    ASSERT_NE(keeper, nullptr);
    // Fixes the carried depth, so the value checked after the move is a known one.
    keeper->i_depth = -7.0f;
    g_trace.clear();
    // The first room still runs this whole frame before the switch, so its step events are in the
    // trace too. That is why the checks below search for lines and do not compare the full list.
    g_RunnerState.newRoom = ROOM_SECOND;
    Frames(1);
    EXPECT_EQ(g_RunnerState.currentRoom, ROOM_SECOND);
    // The same address proves that the object itself moved; a copy with the same id would fail.
    EXPECT_EQ(CInstance::Find(100004), keeper) << "carried, not made again";
    EXPECT_EQ(CInstance::Find(100001), nullptr) << "the first room was not persistent";
    CLayer* layer = CLayerManager::GetLayerFromID(g_RunnerState.runRoom, keeper->m_nLayerID);
    ASSERT_NE(layer, nullptr);
    // The second room was written with the layer "Buttons" alone, so this layer can only have been
    // made on the keeper's arrival.
    EXPECT_STREQ(layer->m_pName, "Keepers") << "a new layer of the carried name";
    EXPECT_EQ(layer->m_depth, -7);
    EXPECT_EQ(keeper->i_depth, -7.0f);
    int creates = 0;
    for (const std::string& line : g_trace) creates += line == "Keeper.Create:100004" ? 1 : 0;
    EXPECT_EQ(creates, 0);
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "Keeper.RoomStart:100004"), g_trace.end());
}

TEST_F(FrameLoopTest, RevisitingAPersistentRoomRunsRoomStartButNoCreateOrCreationCode) {
    // The first room is persistent in this game, so leaving it stores its instances instead of
    // destroying them.
    Start({true, 30});
    g_RunnerState.newRoom = ROOM_SECOND;
    Frames(1);
    // Forgets the first start, whose Create events would otherwise be found below.
    g_trace.clear();
    g_RunnerState.newRoom = ROOM_FIRST;
    Frames(1);
    EXPECT_EQ(g_RunnerState.currentRoom, ROOM_FIRST);
    for (const std::string& line : g_trace) {
        EXPECT_EQ(line.find("Create"), std::string::npos) << line;
    }
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "RoomStart:100001"), g_trace.end());
    EXPECT_NE(CInstance::Find(100003), nullptr) << "the kept room kept its instances";
}

TEST_F(FrameLoopTest, RestartStartsTheFirstRoomAgainAndEndStopsTheGame) {
    Start();
    // A marker: preparing the game values again would be expected to overwrite it.
    g_RunGlobals.score = 12;
    g_trace.clear();
    // Restart and end are special values of the same request field that room changes use, so they
    // too wait for the end of the frame.
    g_RunnerState.newRoom = ROOM_RESTARTGAME;
    Frames(1);
    EXPECT_TRUE(g_RunnerState.running);
    EXPECT_EQ(g_RunnerState.currentRoom, ROOM_FIRST);
    EXPECT_EQ(g_RunGlobals.score, 12) << "the game values are not prepared again";
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "RoomEnd:100001"), g_trace.end());
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "GameStart:100001"), g_trace.end());

    g_RunnerState.newRoom = ROOM_ENDGAME;
    EXPECT_EQ(MainLoop_Process(), 60);
    EXPECT_FALSE(g_RunnerState.running);
}

// A room's end lets go of every virtual key, so none acts in the next room; a restart announces
// the pads still connected ("gamepad discovered") to the game that starts again, once each.
TEST_F(FrameLoopTest, ARoomEndDeletesTheVirtualKeysAndARestartAnnouncesTheConnectedPads) {
    Start();
    IO_Init();
    // The slot stays in place after the key is deleted, so its flags can still be read through
    // this pointer in the next room.
    SVirtualKey* key = AllocateVirtualKey();
    ASSERT_NE(key, nullptr);
    *key = SVirtualKey{kVirtualKeyActive | kVirtualKeyVisible, key->index, 0, 0, 10, 10, 10, 10, {}, 65, 0};
    g_RunnerState.newRoom = ROOM_SECOND;
    Frames(1);
    ASSERT_EQ(g_RunnerState.currentRoom, ROOM_SECOND);
    EXPECT_EQ(key->flags, 0) << "deleted with the first room";

    {
        PostedAsyncEventCapture posted;
        // Slot 0 stays empty, slot 1 is connected and slot 2 has a pad that is not. One
        // announcement with index 1 is the sole right answer, and it shows that both other cases
        // are passed over.
        KFGamePad::SetGamePadCount(3);
        KFGamePad::ms_ppGamePads[1] = new KFGamePad(kGamepadButtonSlots, kGamepadAxes);
        KFGamePad::ms_ppGamePads[1]->SetConnected(true);
        KFGamePad::ms_ppGamePads[2] = new KFGamePad(kGamepadButtonSlots, kGamepadAxes);  // not connected
        // Setting up the pads may already have posted something. Clearing leaves just what the
        // restart posts.
        PostedAsyncEvents().clear();
        g_RunnerState.newRoom = ROOM_RESTARTGAME;
        Frames(1);
        EXPECT_EQ(g_RunnerState.currentRoom, ROOM_FIRST);
        ASSERT_EQ(PostedAsyncEvents().size(), 1u);
        const PostedAsyncEvent& event = PostedAsyncEvents()[0];
        ASSERT_EQ(event.entries.size(), 2u);
        EXPECT_EQ(event.entries[0].text, "gamepad discovered");
        EXPECT_EQ(event.entries[1].number, 1.0) << "the connected pad's index";
    }
    // The pad table is static, so its pointers are set to null after the delete. Deleting the
    // empty slots is harmless in C++.
    for (KFGamePad*& pad : KFGamePad::ms_ppGamePads) {
        delete pad;
        pad = nullptr;
    }
    KFGamePad::SetGamePadCount(0);
    IO_Quit();
}

TEST_F(FrameLoopTest, ARoomChangeRequestedInAPhaseSkipsTheLaterPhases) {
    Start();
    g_trace.clear();
    // Requested before the step: the step's first phase is gated, the rest are skipped.
    g_RunnerState.newRoom = ROOM_SECOND;
    // Calls the step directly, because MainLoop_Process would also carry out the room change and
    // add the events of both rooms to the trace.
    DoAStep();
    EXPECT_TRUE(g_trace.empty());
    // Withdraws the request before TearDown ends the game in the room it is in.
    g_RunnerState.newRoom = ROOM_NONE;
}

// A weak reference kept as a global object: its target is null once the collector freed it.
CWeakRef* Watch(ZVObjectBase* object) {
    CWeakRef* watch = new CWeakRef();
    // The link is made on both sides: the watch knows its target, and the target knows the watch
    // so that it can be cleared when the target is freed. Being a global object keeps the watch
    // itself from being collected.
    watch->SetReference(object);
    object->AddWeakReference(watch);
    AddGlobalObject(watch);
    return watch;
}

TEST_F(FrameLoopTest, EveryStepThatStaysInItsRoomEndsWithTheCollectorsStep) {
    Start();
    EXPECT_TRUE(GCThreadRunning()) << "started with the game data";
    // Nothing but the weak reference knows this object, so the next collection may free it.
    CWeakRef* garbage = Watch(JS_NewStandardObject());
    CInstance* destroyed = CInstance::Find(100003);
    ASSERT_NE(destroyed, nullptr);
    CWeakRef* instance = Watch(destroyed);
    // Marks the instance destroyed. It leaves the room at the end of a step that stays in the
    // room, not here.
    Command_Destroy(destroyed);

    // A room change pending at the end of the step: no collection.
    g_RunnerState.newRoom = ROOM_SECOND;
    // Reset so that a true value later can only come from a step below. The frame counter is
    // compared as well, which shows that the collector's step was not entered at all.
    g_GCScheduler.didGC = false;
    int32_t frame = g_GCScheduler.frame;
    DoAStep();
    EXPECT_FALSE(g_GCScheduler.didGC);
    EXPECT_EQ(g_GCScheduler.frame, frame);
    g_RunnerState.newRoom = ROOM_NONE;

    // The same state without the pending change: this step collects, and the unreferenced object
    // is gone after one pass.
    Frames(1);
    EXPECT_TRUE(g_GCScheduler.didGC);
    EXPECT_EQ(garbage->m_pRef, nullptr);
    EXPECT_EQ(CInstance::Find(100003), nullptr) << "removed from its room at the end of the step";
    EXPECT_NE(CInstance::Find(100001), nullptr);
    // Held by the object container while in the room, it stays a root of its generation until a
    // collection of an older generation finds it unreachable.
    EXPECT_NE(instance->m_pRef, nullptr);
    // Collects the older generation as well, and now the instance, which no room holds any more,
    // is found unreachable.
    DoGenerationalGC(1);
    EXPECT_EQ(instance->m_pRef, nullptr);
}

TEST_F(FrameLoopTest, QuittingFreesEveryObjectAndJoinsTheCollectorsThread) {
    // Objects of earlier tests in the same program are not this game's.
    std::vector<ZVObjectBase*> earlier;
    // Notes the occupied slots before the start. The table serves the whole process, so expecting
    // it to be empty at the end would make the result depend on the tests run before.
    for (int32_t slot = 0; slot < g_slotObjects.Capacity(); ++slot) {
        if (ZVObjectBase* object = g_slotObjects.Get(slot)) earlier.push_back(object);
    }
    Start();
    Frames(2);
    {
        // The runner's end: the game ends, then everything is finalised.
        ConsoleRecording quiet;
        // The game has to end first, while its rooms and objects still exist for the closing
        // events; Quit then finalises them.
        Run_EndGame();
        Quit();
    }
    EXPECT_FALSE(GCThreadRunning());
    // Capacity is read again because the table may have grown during the game. A slot passes if it
    // is empty or holds an object noted before the start.
    for (int32_t slot = 0; slot < g_slotObjects.Capacity(); ++slot) {
        ZVObjectBase* object = g_slotObjects.Get(slot);
        EXPECT_TRUE(object == nullptr || std::find(earlier.begin(), earlier.end(), object) != earlier.end())
            << "nothing of the game is reachable once the global objects are forgotten: slot " << slot;
    }
}

// The display can pace the game when the refresh is a suitable multiple of the speed: 60 / 30
// gives a swap interval of 2. 60 / 25 is 2.4, so that wait is slept instead. Speed 0 is raised to
// 1, and a full second per frame is slept as well.
TEST_F(FrameLoopTest, PacingFollowsTheSpeedAndTheDisplayRefresh) {
    struct Case {
        int32_t speed;
        double refresh;
        bool vsync;            // as display_reset asks
        int32_t swapInterval;  // 0: no matching (the wait is slept)
        int32_t roomSpeedAfter;
    };
    const Case cases[] = {
        {60, 60.0, true, 1, 60}, {30, 60.0, true, 2, 30},  {25, 60.0, true, 0, 25},
        {0, 60.0, true, 0, 1},   {60, 60.0, false, 1, 60}, {25, 60.0, false, 0, 25},
    };
    // Puts the sync setting back at the end of the test, since SetVSync is called for each case.
    ScopedValue<int32_t> sync(g_GraphicsView.sync);
    for (const Case& c : cases) {
        Start({false, c.speed});
        ScopedValue<double> refresh(g_FrameTiming.displayRefresh, c.refresh);
        Graphics::SetVSync(c.vsync);
        // Both values are cleared before each of the two frames, so the checks see the second
        // frame alone, after a complete wait.
        g_FrameTiming.syncInterval = 0;
        g_ManualClock.slept = 0;
        MainLoop_Process();  // the first frame may find its wait used up
        g_ManualClock.slept = 0;
        g_FrameTiming.syncInterval = 0;
        MainLoop_Process();
        EXPECT_EQ(g_RoomTable.live[ROOM_FIRST]->m_speed, c.roomSpeedAfter) << c.speed;
        if (c.swapInterval != 0) {
            EXPECT_EQ(g_FrameTiming.syncInterval, c.swapInterval) << c.speed << " vsync " << c.vsync;
            // Waiting for the display already takes up the frame's time. Sleeping on top of it
            // would halve the speed or worse.
            EXPECT_EQ(g_ManualClock.slept, 0) << c.speed;
        } else {
            EXPECT_EQ(g_FrameTiming.syncInterval, c.vsync ? 1 : 0)
                << c.speed << ": the least interval, vsync " << c.vsync;
            // At speed 25 this is 1000000 / 25 = 40000 microseconds, and at the raised speed 1 it
            // is 1000000.
            EXPECT_EQ(g_ManualClock.slept, 1000000 / c.roomSpeedAfter)
                << c.speed << ": the whole wait is slept";
        }
        // Each case needs a game of its own. Ending with SetUp keeps the calls in pairs, because
        // the framework calls TearDown after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLoopTest, TheImageIndexWrapsOnceAndRaisesAnimationEnd) {
    Start();
    g_RunnerState.newRoom = ROOM_SECOND;
    Frames(1);
    CInstance* button = CInstance::Find(100005);
    ASSERT_NE(button, nullptr);
    g_trace.clear();
    button->i_imageindex = 5.5f;  // 5 frames, speed 1
    Frames(1);
    // 5.5 plus the speed of 1 is 6.5, and taking off the five frames leaves 1.5. The fraction is
    // kept; a reset to 0 would make the animation jerk.
    EXPECT_FLOAT_EQ(button->i_imageindex, 1.5f);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "AnimationEnd:100005"), 1);
}

TEST_F(FrameLoopTest, MouseEnterFiresOnceAndButtonsReachOnlyTheInstanceUnderThePointer) {
    Start();
    g_RunnerState.newRoom = ROOM_SECOND;
    Frames(1);
    g_trace.clear();
    // The button's 16 x 16 box lies at (100, 100) - (116, 116).
    View_SetMousePosition(108, 108);
    // The pointer rests on the button for two frames. Enter belongs to the change from outside to
    // inside, so the second frame adds nothing.
    Frames(2);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Enter:100005"), 1);
    g_trace.clear();
    View_MouseDown(kMouseBitLeft);
    Frames(1);
    // The event for the instance under the pointer comes before the global one.
    EXPECT_EQ(g_trace, (Trace_t{"LeftPressed:100005", "GlobLeftPressed:100005"}));
    g_trace.clear();
    // A press is noticed as a change from up to down, so the button is released before it is
    // pressed again elsewhere.
    View_MouseUp(kMouseBitLeft);
    View_SetMousePosition(300, 108);  // nowhere near it
    View_MouseDown(kMouseBitLeft);
    Frames(1);
    EXPECT_EQ(g_trace, (Trace_t{"GlobLeftPressed:100005"})) << "the global event still comes";
}

TEST_F(FrameLoopTest, AFailedExtensionStartEndsTheStartInsteadOfRunningWithoutARoom) {
    // Replaces the extensions' start with one that fails; the real one is back when the test ends.
    // A lambda without captures converts to the plain function pointer needed here.
    ScopedValue<bool (*)()> initialize(g_ExtensionSteps.initialize, [] { return false; });
    ConsoleRecording quiet;
    // The steps of Start are written out because that helper demands that Run_Start succeeds.
    ASSERT_TRUE(RunnerLoadGameFile(m_folder, WriteGame({})));
    ASSERT_TRUE(PrepareGame());
    EXPECT_FALSE(Run_Start());
    EXPECT_FALSE(g_RunnerState.running);
    EXPECT_EQ(g_RunnerState.runRoom, nullptr);
}

// From inside a Step event a chain of 31 nested events runs and the 32nd nested call raises the
// recursion error; a script that catches what a handler raised finds its own event's context and
// nesting depth again.
TEST_F(FrameLoopTest, EventsNestThirtyTwoDeepAndAHandlerThatThrowsLeavesNoTrace) {
    StartInThirdRoom();
    // The Deep instance's first step, in which the nested handler throws.
    Frames(1);
    ASSERT_TRUE(g_nesting.thrown);
    EXPECT_EQ(g_nesting.error, "a handler gave up");
    EXPECT_EQ(g_nesting.depthAfter, 1) << "only the Step event itself";
    // The nested event was of type Other with number 11, so these values show that the Step's own
    // context was put back during the unwinding.
    EXPECT_EQ(g_nesting.typeAfter, EVENT_STEP);
    EXPECT_EQ(g_nesting.numberAfter, 0);
    EXPECT_EQ(g_nesting.objectAfter, OBJ_DEEP);

    // The thrown flag stays set, so this frame takes the other path and runs the chain.
    g_nesting.error.clear();
    Frames(1);
    EXPECT_EQ(g_nesting.chain, 31);
    EXPECT_EQ(g_nesting.error,
              "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
    EXPECT_EQ(g_nesting.depthAfter, 1);
    EXPECT_EQ(g_nesting.typeAfter, EVENT_STEP);
    EXPECT_EQ(g_nesting.objectAfter, OBJ_DEEP);
    EXPECT_EQ(g_PerformEvent.eventNestingDepth, 0) << "between frames";

    // A nesting level left over from the error before would use up part of the limit, and the
    // chain would come out shorter than 31.
    g_nesting.chain = 0;
    Frames(1);
    EXPECT_EQ(g_nesting.chain, 31) << "nothing leaked from the frames before";
}

// Timelines played on a hand-driven clock: the moments run as their steps are passed, under the
// timeline's context, with looping, a moment that moves the timeline, standing still, playing
// backwards, and a stopped timeline.
TEST_F(FrameLoopTest, TimelinesRunTheirMomentsAsTheirStepsArePassed) {
    // Positions are taken per pass. At speed 4 from 6, the first pass covers 6 to 10 without
    // reaching a moment; the second covers 10 to 14, runs steps 10 and 12, and stays at the 20
    // that the jump set. When looping, pass 13 runs the jump, so pass 14 starts over from 0 and
    // leaves 1.
    struct Case {
        const char* what;
        float previous, position, speed;
        bool loop;
        bool running;
        int frames;
        std::vector<std::string> moments;  // in order over all frames
        float positionAfter;
    };
    // Moments at steps 0 and 10, and at 12 one that moves the timeline to 20.
    const Case cases[] = {
        {"speed 1 from 0: step 0 on the first pass, step 10 on the eleventh",
         0,
         0,
         1,
         false,
         true,
         12,
         {"Moment0", "Moment10"},
         12},
        {"looping: past the last moment the position returns to 0",
         0,
         0,
         1,
         true,
         true,
         14,
         {"Moment0", "Moment10", "Jump", "Moment0"},
         1},
        {"speed 4: each pass runs the moments in [p, p + 4); a moment that moves the timeline stops the "
         "advance",
         6,
         6,
         4,
         false,
         true,
         2,
         {"Moment10", "Jump"},
         20},
        {"standing still: the moments passed over since the last pass",
         0,
         5,
         0,
         false,
         true,
         2,
         {"Moment0"},
         5},
        {"backwards: the moments in (p + v, p]", 11, 11, -1, false, true, 3, {"Moment10"}, 8},
        {"backwards over several: last first", 12, 12, -12, false, true, 1, {"Jump", "Moment10"}, 20},
        {"looping backwards: below 0 the position becomes the last step",
         0,
         0,
         -1,
         true,
         true,
         1,
         {"Moment0"},
         12},
        {"a stopped timeline runs nothing", 0, 0, 1, false, false, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartInThirdRoom();
        int32_t index = TimeLine_Find("tMoments");
        ASSERT_GE(index, 0) << "the game's timeline";
        CInstance* timed = CInstance::Find(100007);
        ASSERT_NE(timed, nullptr);
        CPathAndTimeline* state = timed->PathAndTimeline();
        state->i_timelineindex = index;
        // Both positions are set because the moments run depend on the two. With previous 0,
        // position 5 and speed 0, the first pass runs step 0 and the second finds nothing new.
        state->i_timelineprevposition = c.previous;
        state->i_timelineposition = c.position;
        state->i_timelinespeed = c.speed;
        if (c.running) timed->m_Instflags |= INSTANCE_TIMELINE_RUNNING;
        if (c.loop) timed->m_Instflags |= INSTANCE_TIMELINE_LOOP;
        Frames(c.frames);
        std::vector<std::string> moments;
        // Begin Step lines are in the trace as well and are left out here.
        // "Moment10@1/100000:100007" is cut at the @ and "Jump:100007" at the colon, which leaves
        // the names used in the table.
        for (const std::string& line : g_trace) {
            if (line.rfind("Moment", 0) == 0 || line.rfind("Jump", 0) == 0) {
                moments.push_back(line.substr(0, line.find(line[0] == 'J' ? ':' : '@')));
            }
        }
        // Compared as a list, so a moment run twice, left out or run in the wrong order fails.
        EXPECT_EQ(moments, c.moments);
        EXPECT_EQ(timed->PathAndTimeline()->i_timelineposition, c.positionAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(FrameLoopTest, AMomentRunsUnderItsTimelinesContextAfterTheBeginStep) {
    StartInThirdRoom();
    int32_t index = TimeLine_Find("tMoments");
    CInstance* timed = CInstance::Find(100007);
    timed->PathAndTimeline()->i_timelineindex = index;
    timed->m_Instflags |= INSTANCE_TIMELINE_RUNNING;
    Frames(1);
    // 100000 is the event type under which moments run, with the step as the event number. Step 0
    // is due on the first pass because the position starts there.
    std::string moment = "Moment0@" + std::to_string(index) + "/100000:100007";
    auto at = std::find(g_trace.begin(), g_trace.end(), moment);
    ASSERT_NE(at, g_trace.end()) << "the timeline's index as the object, type 100000, the step as the number";
    // A missing Begin Step line would give the end of the trace, which is not before the moment,
    // so its absence fails too.
    EXPECT_LT(std::find(g_trace.begin(), g_trace.end(), "Timed.BeginStep:100007"), at);
    int32_t type = g_RunningEvent.eventType, number = g_RunningEvent.eventNumber,
            object = g_RunningEvent.objectIndex;
    Frames(1);
    EXPECT_EQ(g_RunningEvent.eventType, type) << "each moment puts the context back";
    EXPECT_EQ(g_RunningEvent.eventNumber, number);
    EXPECT_EQ(g_RunningEvent.objectIndex, object);

    // Moments wait while a room change is pending, and a missing moment or timeline runs nothing.
    g_trace.clear();
    // Calls the moment directly while a change is pending. The request is withdrawn before a frame
    // could carry it out.
    g_RunnerState.newRoom = ROOM_FIRST;
    Perform_Event_TimeLine(timed, timed, index, 0);
    g_RunnerState.newRoom = ROOM_NONE;
    // The timeline has no moment at step 5, and no timeline follows this one in the game.
    Perform_Event_TimeLine(timed, timed, index, 5);
    Perform_Event_TimeLine(timed, timed, index + 1, 0);
    EXPECT_TRUE(g_trace.empty());
    // The same call as the first, now without a pending change. It shows that the silence above
    // came from the conditions and not from a call that never works.
    Perform_Event_TimeLine(timed, timed, index, 0);
    EXPECT_EQ(g_trace.size(), 1u);
}

// A window resize announced between frames raises Draw event 65 on every instance before the
// step's first phase.
TEST_F(FrameLoopTest, AResizeRaisesDrawSixtyFiveFirstInTheNextStep) {
    StartInThirdRoom();
    // Just announces the new size. The event waits for the next step, where it must come before
    // Begin Step, so it is checked as the first line of the trace.
    Run_ResizeEvent(800, 600);
    Frames(1);
    ASSERT_FALSE(g_trace.empty());
    EXPECT_EQ(g_trace.front(), "Resize:100007");
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Resize:100007"), 1);
    g_trace.clear();
    Frames(1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Resize:100007"), 0) << "announced once";
}

// A replacement step routine receives the default steps and runs them in its own order.
TEST_F(FrameLoopTest, AReplacementStepRoutineRunsTheStepsItChooses) {
    StartInThirdRoom();
    // Static, because the lambda becomes a plain function pointer and cannot capture it. It is
    // emptied first in case the test runs more than once in a process.
    static std::vector<std::string> calls;
    calls.clear();
    SetStepFunction([](DefaultSteps* steps) {
        calls.emplace_back(steps == GetDefaultSteps() ? "default steps" : "other steps");
        // Begin Step still appears once per frame with these two steps alone.
        steps->Begin();
        steps->Update();
    });
    Frames(2);
    // The routine is global, so it has to be removed or the frames of later tests would run
    // through it. Null brings the default order back.
    SetStepFunction(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"default steps", "default steps"}));
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Timed.BeginStep:100007"), 2);
    // The trace is not cleared, so the count rises from 2 to 3 while the list of calls stays at
    // two.
    Frames(1);
    EXPECT_EQ(calls.size(), 2u) << "removed again";
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "Timed.BeginStep:100007"), 3);
}

// With a room change pending a pass over the room runs nothing at all, Clean Up included.
TEST_F(FrameLoopTest, APendingRoomChangeHoldsBackEveryPassOverTheRoom) {
    StartInThirdRoom();
    g_RunnerState.newRoom = ROOM_FIRST;
    Perform_Event_All(EVENT_CLEANUP, 0);
    Perform_Event_All(EVENT_STEP, 1);
    EXPECT_TRUE(g_trace.empty());
    g_RunnerState.newRoom = ROOM_NONE;
    // The same pass as before the withdrawal, which now reaches the one instance with a Clean Up
    // handler.
    Perform_Event_All(EVENT_CLEANUP, 0);
    EXPECT_EQ(g_trace, (Trace_t{"CleanUp:100007"}));
}

// A turned view (old runtime): a point inside the view's bounding box but beyond an edge of the
// turned rectangle is outside the view.
TEST_F(FrameLoopTest, OutsideViewFollowsTheEdgesOfATurnedView) {
    // The view reaches 50 from its centre along its own axes. At 45 degrees, (2, 2) is about 68
    // from the centre along one axis and so outside, though the bounding box holds it. (50, 115)
    // is about 46 along both axes and inside, while (50, 125) is about 53 and outside.
    struct Case {
        float angle;
        float x, y;
        bool outside;
    };
    // View 0 covers (0, 0) - (100, 100), turned about (50, 50).
    const Case cases[] = {
        {0, 50, 50, false},   {0, 101, 50, true},  {0, 2, 2, false},  {45, 50, 50, false}, {45, 2, 2, true},
        {45, 50, 115, false}, {45, 50, 125, true}, {90, 2, 2, false}, {30, 97, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << ": " << c.x << "," << c.y);
        StartInThirdRoom();
        // Set on the running room's view, which the test's single frame then uses.
        g_RunnerState.runRoom->m_pViews[0]->angle = c.angle;
        CInstance* watcher = CInstance::Find(100008);
        // The Watcher has no sprite, so its position is the point being tested.
        watcher->i_x = c.x;
        watcher->i_y = c.y;
        Frames(1);
        // Counts this one event by name, because a Watcher near an edge may raise the boundary
        // event in the same frame.
        EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "OutsideView0:100008"), c.outside ? 1 : 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
