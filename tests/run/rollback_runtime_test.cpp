// The rollback step and the builtins that start games: what a frame runs before the game starts,
// while the session makes the game wait and once it runs (every frame twice in a sync test), the
// guards on managed instances, script errors raised inside the session's calls back, the player
// instances, preferences and inputs scripts read, and the refusals of the builtins.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/run_globals.h"
#include "runner/core/script_ref.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/platform/view_input.h"
#include "runner/rollback/backend_p2p.h"
#include "runner/run/main_loop.h"
#include "runner/run/rollback_builtins.h"
#include "runner/run/rollback_input.h"
#include "tests/rollback/rollback_test_game.h"
#include "tests/support/recording_console.h"
#include "tests/support/rollback_game.h"
#include "tests/support/script_runtime.h"

namespace {

using rollback_game::g_onDraw;
using rollback_game::g_onStep;
using rollback_game::g_seen;
using rollback_game::RollbackGameTest;
using rollback_game::VarA;
using namespace Rollback;

class RollbackStepTest : public RollbackGameTest {
protected:
    void SetUp() override {
        RollbackGameTest::SetUp();
        Timing_UseManualClock(true, 1000000);
        // The fixture's instances are not rooted as a loaded game's are: no collection runs at the
        // end of the frames here.
        g_GCScheduler.doGC = false;
        m_plain = Place("oPlain");
    }
    void TearDown() override {
        Timing_UseManualClock(false);
        g_InputState = InputState{};
        View_Reset();
        RollbackGameTest::TearDown();
    }
    void Frame() {
        Multiplayer_Step(GetDefaultSteps());
        Timing_AdvanceManualClock(16667);
    }
    int Count(const char* what) const {
        return static_cast<int>(std::count(g_seen.begin(), g_seen.end(), what));
    }

    CInstance* m_plain = nullptr;
    ConsoleCapture m_console;
};

TEST_F(RollbackStepTest, BuiltinsBeforeAnyGameAndRefusedGames) {
    EXPECT_EQ(multiplayerVars.mode, MODE_NO_GAME);
    int32_t id = Variable_BuiltIn_Find("rollback_confirmed_frame");
    RValue frame{};
    ASSERT_TRUE(Variable_GetBuiltIn_Direct(nullptr, id, 0, &frame));
    EXPECT_EQ(frame.Kind(), VALUE_INT64);
    EXPECT_EQ(frame.val64, -1);

    EXPECT_EQ(CaptureScriptError([&] { Call("rollback_create_game", {Number(5)}); }),
              "rollback_create_game, number of players set to 5 but must be in the range 1 to 4.");
    reset_game_state();
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("rollback_create_game", {Number(2), Number(0)});
              }),
              "Online multiplayer rollback games are only supported on the browser game target.");
    EXPECT_EQ(multiplayer, nullptr);
    EXPECT_EQ(CaptureScriptError([&] { Call("rollback_get_input", {}); }),
              "Do not read player input before the game has started. Call to rollback_get_input().");
    // The setup builtins refuse once a game was created; the same player object is accepted.
    EXPECT_EQ(CaptureScriptError([&] { Call("rollback_use_manual_start", {}); }),
              "rollback_use_manual_start must be called before rollback_create_game and rollback_join_game.");
    reset_game_state();
    Call("rollback_define_player", {Number(ObjectIndex("oPlayer"))});
    Call("rollback_create_game", {Number(1), Number(0)});
    EXPECT_EQ(multiplayerVars.mode, MODE_SINGLE_PLAYER);
    EXPECT_EQ(CaptureScriptError([&] { Call("rollback_define_player", {Number(ObjectIndex("oPlayer"))}); }),
              "<no error>");
    EXPECT_EQ(CaptureScriptError([&] { Call("rollback_define_player", {Number(ObjectIndex("oManaged"))}); }),
              "rollback_define_player must be called before rollback_create_game and rollback_join_game.");
}

TEST_F(RollbackStepTest, SyncTestRunsEveryFrameTwice) {
    Call("rollback_define_player", {Number(ObjectIndex("oPlayer"))});
    Call("rollback_create_game", {Number(2)});
    ASSERT_EQ(multiplayerVars.mode, MODE_SYNC_TEST);
    EXPECT_TRUE(GetInRollbackMultiplayer());
    Frame();
    ASSERT_TRUE(multiplayerVars.game_running);
    // The start: two player instances created (the Create events), then the start event.
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].rfind("Create ", 0), 0u);
    EXPECT_EQ(g_seen[1].rfind("Create ", 0), 0u);
    EXPECT_EQ(g_seen[2], "Other77 0");
    EXPECT_EQ(Count("Step"), 2);
    EXPECT_EQ(multiplayerVars.current_frame, 1);
    for (int frame = 0; frame < 20; ++frame) Frame();
    EXPECT_EQ(Count("Step"), 42);
    EXPECT_EQ(Count("Draw"), 21);  // drawn once per runner frame
    EXPECT_EQ(multiplayerVars.current_frame, 21);
    EXPECT_EQ(m_console.console.text.find("Checksum for frame"), std::string::npos);
    // The player instances carry what scripts read of their player.
    CInstance* local = CInstance::Find(multiplayerVars.player_instances[0]);
    ASSERT_NE(local, nullptr);
    EXPECT_STREQ(RefString_Text(local->FindValue("player_name")->pRefString), "player 0");
    EXPECT_EQ(local->FindValue("player_local")->val, 1.0);
    EXPECT_STREQ(RefString_Text(local->FindValue("player_type")->pRefString), "User");
    // Leaving: the next frame puts the runner's own frame back.
    Call("rollback_leave_game", {});
    Frame();
    EXPECT_EQ(multiplayer, nullptr);
    EXPECT_EQ(g_StepControl.stepFunction, nullptr);
    EXPECT_FALSE(GetInRollbackMultiplayer());
}

TEST_F(RollbackStepTest, FrameBeforeTheSleepTargetRunsBeginIdleAndEndOnly) {
    Call("rollback_create_game", {Number(1), Number(0)});
    Frame();
    ASSERT_TRUE(multiplayerVars.game_running);
    g_seen.clear();
    const int32_t drawn = g_RunGlobals.cursorSubimage;
    const int64_t begun = g_FrameTiming.lastStepTime;
    g_TimeSync.timesync_sleep_until = Timing_Time() + 50000;
    Frame();
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(g_RunGlobals.cursorSubimage, drawn);
    EXPECT_NE(g_FrameTiming.lastStepTime, begun);
    EXPECT_EQ(multiplayerVars.current_frame, 1);
    Timing_AdvanceManualClock(50000);
    Frame();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Step", "Draw"}));
    EXPECT_EQ(g_TimeSync.timesync_sleep_until, 0);
    EXPECT_EQ(multiplayerVars.current_frame, 2);
}

TEST_F(RollbackStepTest, ManagedInstancesAreGuardedBeforeTheStartAndWhileDrawing) {
    Call("rollback_use_manual_start", {});
    Call("rollback_create_game", {Number(1), Number(0)});
    std::string stepError, drawError;
    g_onStep = [&](ZVObjectBase*) {
        stepError = CaptureScriptError(
            [&] { Command_Create_Depth(ObjectIndex("oManaged"), 0, 0, 0, nullptr, nullptr); });
    };
    g_onDraw = [&](ZVObjectBase*) {
        drawError = CaptureScriptError(
            [&] { Command_Create_Depth(ObjectIndex("oManaged"), 0, 0, 0, nullptr, nullptr); });
    };
    Frame();
    EXPECT_FALSE(multiplayerVars.game_running);  // waits for rollback_start_game
    EXPECT_EQ(
        stepError,
        "Unable to create managed object during draw or destroy event and before the rollback start event. "
        "Managed object can't be changed before the game has started");
    EXPECT_EQ(
        drawError,
        "Unable to create managed object during draw or destroy event and before the rollback start event. "
        "Managed object can't be changed during the draw event");
    Call("rollback_start_game", {});
    stepError.clear();
    Frame();
    EXPECT_TRUE(multiplayerVars.game_running);
    EXPECT_EQ(stepError, "<no error>");
    EXPECT_EQ(g_RollbackRunnerState.managedObjectGuard, 0);
}

// A load the session asks for while it checks a frame fails with a script error: the session
// finishes its call, then the error is raised.
TEST_F(RollbackStepTest, ScriptErrorInsideTheSessionsCallIsRaisedAfterItReturns) {
    Call("rollback_create_game", {Number(2)});
    CInstance* made = nullptr;
    bool deleted = false;
    g_onStep = [&](ZVObjectBase*) {
        if (multiplayerVars.current_frame == 1)
            made = Command_Create_Depth(ObjectIndex("oManaged"), 0, 0, 0, nullptr, nullptr);
        // Gone without a trace in frame 2, before the session loads the state that holds it.
        if (multiplayerVars.current_frame == 2 && !deleted) {
            m_room->DeleteInstance(made, true);
            deleted = true;
        }
    };
    Frame();
    Frame();
    EXPECT_EQ(CaptureScriptError([&] { Frame(); }),
              "Trying to resurrect an instance which has been deleted!");
    g_onStep = nullptr;
    EXPECT_FALSE(g_RollbackRunnerState.randomSeedGuard);  // the ordinary generator is back
    EXPECT_EQ(g_RollbackRunnerState.managedObjectGuard, 0);
    Frame();
    EXPECT_TRUE(multiplayerVars.game_running);
}

TEST_F(RollbackStepTest, InputsScriptsRead) {
    Call("rollback_create_game", {Number(1), Number(0)});
    Frame();
    View_KeyDown(32, 0);  // "space" of the default definition
    RValue input{};
    g_onStep = [&](ZVObjectBase* self) {
        input = Call("rollback_get_input", {Number(0)}, self);
        EXPECT_EQ(
            CaptureScriptError([&] { Call("rollback_get_input", {}, self); }),
            "Could not find player_id on this instance, you need to pass it in to rollback_get_input().");
        RValue info = Call("rollback_get_info", {Number(0)}, self);
        EXPECT_STREQ(RefString_Text(info.pObj->FindValue("player_name")->pRefString), "player 0");
    };
    Frame();
    ASSERT_EQ(input.Kind(), VALUE_STRUCT);
    EXPECT_EQ(input.pObj->FindValue("space")->val, 1.0);
    EXPECT_EQ(input.pObj->FindValue("space_pressed")->val, 1.0);
    EXPECT_EQ(input.pObj->FindValue("up")->val, 0.0);
}

TEST_F(RollbackStepTest, PlayerPreferencesTravelThroughTheSession) {
    ZVObjectBase* prefs = Struct();
    Set(prefs, VarA(), Text("red"));
    Call("rollback_use_player_prefs", {StructValue(prefs)});
    Call("rollback_define_player", {Number(ObjectIndex("oPlayer"))});
    Call("rollback_create_game", {Number(2)});
    // The preferences reached the session (event 1014 for each player) before the game runs.
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), "Other78 1014"), g_seen.end());
    Call("rollback_start_game", {});
    Frame();
    ASSERT_TRUE(multiplayerVars.game_running);
    RValue got = Call("rollback_get_player_prefs", {Number(1)});
    ASSERT_EQ(got.Kind(), VALUE_STRUCT);
    ASSERT_NE(got.pObj, prefs);
    EXPECT_STREQ(RefString_Text(Get(got.pObj, VarA())->pRefString), "red");
    CInstance* player = CInstance::Find(multiplayerVars.player_instances[1]);
    ASSERT_NE(player, nullptr);
    const RValue* held = player->FindValue("player_prefs");
    ASSERT_EQ(held->Kind(), VALUE_STRUCT);
    EXPECT_STREQ(RefString_Text(Get(held->pObj, VarA())->pRefString), "red");
    EXPECT_EQ(CaptureScriptError([&] { Call("rollback_set_player_prefs", {Number(1)}); }),
              "rollback_set_player_prefs has to be called before rollback_start_game.");
}

}  // namespace

namespace {

// A game between this runner and a second peer in the same process (the rollback library's test
// game), over UDP on 127.0.0.1.
class OnlineGameTest : public RollbackStepTest {
protected:
    void SetUp() override {
        RollbackStepTest::SetUp();
        m_peer.session = &m_session;
        Call("rollback_define_player", {Number(ObjectIndex("oPlayer"))});
        m_session.start(&m_peer, "peer", 2, kInputSize, 0, 0, false, false);
        const uint16_t peerPort = static_cast<Peer2PeerBackend*>(m_session.backend())->LocalPort();
        ASSERT_EQ(StartOnlineGame(2, 0,
                                  [peerPort](Session& session, SessionListener* listener, int inputSize) {
                                      session.start(listener, "peer", 2, inputSize, 0, 0, false, false);
                                      AddPlayer(session, 1, PLAYER_LOCAL, 0);
                                      AddPlayer(session, 2, PLAYER_REMOTE, peerPort);
                                      return RESULT_OK;
                                  }),
                  RESULT_OK);
        ASSERT_EQ(GetInputSize(), kInputSize);
        const uint16_t ourPort = static_cast<Peer2PeerBackend*>(multiplayer->backend())->LocalPort();
        AddPlayer(m_session, 1, PLAYER_REMOTE, ourPort);
        m_handle = AddPlayer(m_session, 2, PLAYER_LOCAL, 0);
    }
    static int AddPlayer(Session& session, int number, int32_t type, uint16_t port) {
        Player player;
        player.player_num = number;
        player.type = type;
        player.ip_address = htonl(INADDR_LOOPBACK);
        player.port = port;
        int handle = -1;
        session.add_player(player, handle);
        return handle;
    }
    // One frame of the other peer, while it plays.
    void PeerFrame() {
        m_session.idle();
        if (!m_peer.Saw(EVENT_GAME_RUNNING)) return;
        uint8_t input[kInputSize] = {};
        if (m_session.add_local_input(m_handle, input, kInputSize) == RESULT_OK) m_peer.RunFrame();
    }
    // Frames of both (the other peer while `peerPlays`) until the condition holds; false when it
    // does not within a bound of frames.
    bool Until(const std::function<bool()>& condition, bool peerPlays = true) {
        for (int frame = 0; frame < 20000; ++frame) {
            if (condition()) return true;
            Frame();
            if (peerPlays) PeerFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    static constexpr int kInputSize = 2;  // the default definition's twelve keys
    rollback_test::TestGame m_peer{2, kInputSize};
    Session m_session;
    int m_handle = -1;
};

TEST_F(OnlineGameTest, RoomChangeWaitsForTheOtherPeer) {
    ASSERT_TRUE(Until([&] { return multiplayerVars.game_running && multiplayerVars.current_frame >= 10; }));
    // The session's events reached the scripts, then the start.
    for (const char* seen : {"Other78 1000", "Other78 1002", "Other77 0"})
        EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), seen), g_seen.end()) << seen;
    EXPECT_EQ(multiplayerVars.player_instances.size(), 2u);

    // The other peer stops: frames it has not confirmed cannot change the room.
    const int peerFrames = m_peer.state.frame;
    int64_t refusedAt = -1;
    g_onStep = [&](ZVObjectBase*) {
        if (multiplayerVars.current_frame > peerFrames + 3 && refusedAt < 0) {
            refusedAt = multiplayerVars.current_frame;
            g_RunnerState.newRoom = 0;
        }
    };
    ASSERT_TRUE(Until([&] { return refusedAt >= 0; }, false));
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_NONE);
    EXPECT_EQ(multiplayerVars.current_frame, refusedAt);  // the frame was not counted
    EXPECT_NE(m_console.console.text.find("Failed sync_on_frame: " + std::to_string(refusedAt) +
                                          ", skip changing rooms to 0 and rerun the frame.\n"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(OnlineGameTest, APeerThatGoesSilentIsDisconnected) {
    ASSERT_TRUE(Until([&] { return multiplayerVars.game_running && multiplayerVars.current_frame >= 5; }));
    multiplayer->set_disconnect_notify_start(20);
    multiplayer->set_disconnect_timeout(60);
    const int32_t remote = multiplayerVars.player_instances.at(1);
    ASSERT_NE(CInstance::Find(remote), nullptr);
    ASSERT_TRUE(Until([&] { return multiplayerVars.player_instances.count(1) == 0; }, false));
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), "Other78 1006"), g_seen.end());  // interrupted first
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), "Other78 1004"), g_seen.end());
    EXPECT_EQ(multiplayerVars.player_infos.at(1).status, "DISCONNECTED");
    // Its instance went under the rollback rules: destroyed for good once the frame is confirmed.
    CInstance* instance = CInstance::Find(remote);
    EXPECT_TRUE(instance == nullptr ||
                (instance->m_Instflags & (INSTANCE_PROVISIONALLY_DEAD | INSTANCE_MARKED)) != 0);
    EXPECT_NE(m_console.console.text.find("Disconnected from player 1.\n"), std::string::npos);
}

}  // namespace
