/*
 * Takes a loaded game from preparation through its start to its end. PrepareGame runs its steps in
 * a fixed order and stops at the first failure. Run_Start then sets the running flag, calls
 * StartGame and seeds the frame timing, and Run_EndGame tears down the rooms and shared state. The
 * stages share g_RunnerState, whose newRoom picks the first room, and g_RoomTable, which owns the
 * live rooms. Extension steps go through a replaceable table of function pointers.
 */
#include "runner/run/game_start.h"

#include "runner/audio/audio_chunks.h"
#include "runner/audio/audio_engine.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/profiler.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/time_source.h"
#include "runner/draw/effects.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/object_definition.h"
#include "runner/object/persistent_instances.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_order.h"
#include "runner/object/timeline.h"
#include "runner/platform/console.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "runner/run/extensions.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"
#include "runner/run/header_chunk.h"
#include "runner/run/main_loop.h"
#include "runner/run/options_chunk.h"
#include "runner/run/room_switch.h"
#include "runner/run/script_run.h"
#include "runner/sequence/sequence_chunks.h"

ExtensionSteps g_ExtensionSteps{Extension_Prepare, Extension_Initialize, Extension_Finalize};

namespace {
// An empty entry counts as success, so a step can be left out of the table.
bool RunStep(bool (*step)()) {
    return step == nullptr || step();
}
bool Fail(const char* message) {
    ShowFatalMessage(message);
    return false;
}
}  // namespace

bool PrepareGame() {
    // Checked before anything else because Game_Prepare takes the game speed from the header.
    if (g_GameHeader.payload == nullptr) return Fail(kNoHeaderMessage);
    Audio_Init();
    Game_Prepare();
    init_csol->Output("Extension_Prepare() \n");
    if (!RunStep(g_ExtensionSteps.prepare)) return Fail(kExtensionsPrepareFailedMessage);
    init_csol->Output("Script_Prepare() \n");
    if (!Script_Prepare()) return Fail(kScriptsFailedMessage);
    init_csol->Output("TimeLine_Prepare() \n");
    if (!TimeLine_Prepare()) return Fail(kTimelinesFailedMessage);
    init_csol->Output("Object_Prepare() \n");
    if (!Object_Prepare()) return Fail(kObjectsFailedMessage);
    init_csol->Output("Room_Prepare() \n");
    if (!Room_Prepare()) return Fail(kRoomsFailedMessage);
    if (Room_First() < 0) return Fail(kNoRoomMessage);
    if (!Sequence_Prepare()) return Fail(kSequencesFailedMessage);
    init_csol->Output("InitGraphics() \n");
    Audio_Prepare();
    init_csol->Output("Finished PrepareGame() \n");
    return true;
}

void Game_Prepare() {
    // Without newRuntime the draw colour and game speed keep their current values; the resets
    // below run either way.
    if (g_RunnerState.newRuntime) {
        g_DrawColour.drawColour = g_DrawColour.initialDrawColour;
        g_GameTimer.SetFrameRate(g_GameHeader.gameSpeed);
    }
    g_RunGlobals.score = 0;
    g_RunGlobals.lives = -1;
    g_RunGlobals.cursorSprite = -1;
    g_RunGlobals.cursorSubimage = 0;
    g_RunnerState.transitionKind = 0;
}

bool StartGame() {
    g_EffectsManager.Init();
    Create_Object_Lists();
    if (!RunStep(g_ExtensionSteps.initialize)) {
        // A game without its first room cannot run: the start fails as a whole, leaving nothing
        // of itself behind.
        g_RunnerState.running = false;
        g_EffectsManager.Clean();
        return Fail(kExtensionsStartFailedMessage);
    }
    int32_t rooms = Room_Number();
    // Slots past the room count are deleted before the resize drops their pointers. With 5 live
    // slots and 3 rooms, slots 3 and 4 are deleted; with 2 slots the loop does nothing and the
    // resize adds a null one.
    for (size_t i = static_cast<size_t>(rooms); i < g_RoomTable.live.size(); ++i) delete g_RoomTable.live[i];
    g_RoomTable.live.resize(static_cast<size_t>(rooms), nullptr);
    PersistentCarry_Reset(0);
    // A room number already chosen is kept; just these two values fall back to the first room.
    if (g_RunnerState.newRoom == ROOM_NONE || g_RunnerState.newRoom == ROOM_RESTARTGAME)
        g_RunnerState.newRoom = Room_First();
    StartRoom(g_RunnerState.newRoom, true);
    // Read again after StartRoom: a value of 0 or more here switches rooms before the main loop is
    // entered.
    if (g_RunnerState.newRoom >= 0) SwitchRoom(g_RunnerState.newRoom);
    return true;
}

bool Run_Start() {
    if (!g_RunnerState.running) {
        // Every build profiles when asked: the report is what "-profiledump" is for.
        g_Profiler.Init(g_CommandLineOptions.profileDumpFile, g_CommandLineOptions.profileDumpFile != nullptr
                                                                  ? g_CommandLineOptions.profileDumpInterval
                                                                  : 0);
        TimeSources_Init();
        // Set before StartGame, which clears it again if the extensions fail. A call made with the
        // flag already set skips the start and reseeds the timing.
        g_RunnerState.running = true;
        if (!StartGame()) return false;
    }
    g_RunGlobals.paused = false;
    // The game data's pages, decoding since the load, are not waited for here: each is uploaded
    // at its first bind or in a later frame's pass of the load manager, whichever comes first.
    g_FrameTiming.curtime = g_FrameTiming.lasttime = g_FrameTiming.lastfpstime = Timing_Time();
    g_MainLoop.Fps = 0;
    g_FrameTiming.newfps = 0;
    ProcessMessages();
    rel_csol->Output("**********************************.\n");
    rel_csol->Output("Entering main loop.\n");
    rel_csol->Output("**********************************.\n");
    // Read afresh after the pending messages are handled, so that work is not charged to the first
    // step.
    g_FrameTiming.lastStepTime = Timing_Time();
    return true;
}

void Run_EndGame() {
    Audio_StopAll(true);
    // Must come before the loop below, while the rooms still exist.
    EndRoom(true);
    for (CRoom*& room : g_RoomTable.live) {
        delete room;
        room = nullptr;
    }
    g_RoomTable.live.clear();
    Run_Room_Set(nullptr);
    if (!RunStep(g_ExtensionSteps.finalize)) return;
    GR_Text_ResetToDefault();
    g_EffectsManager.Clean();
    DoGenerationalGC(GC_GENERATIONS - 1);
    IO_Clear();
}
