// Room and game requests: they only set the pending room, refuse to step past the ends of the
// room order, and give way to a game that is ending; the game-end scripts run once.
#include <string>
#include <vector>

#include "runner/core/script_chunks.h"
#include "runner/net/debug_tags.h"
#include "runner/object/room_chunks.h"
#include "runner/object/room_commands.h"
#include "runner/run/header_chunk.h"
#include "tests/object/instance_fixture.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/scoped_value.h"

namespace instance_test {
namespace {

// Drives the room and game builtins through Call and checks what they leave in g_RunnerState,
// g_Errors, the debug tags and the console. SetUp builds a room order of 4, 2, 7 with room 2
// current, and each test then sets the current or pending room it needs before making a request.
// The main loop never runs here, so a request shows up as a value in newRoom while currentRoom
// stays put. Runner state is global, so scoped values and TearDown have to put it back for the
// next test.
class RoomRequestTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        // Room 2 sits in the middle, so it has a neighbour on both sides, while 4 and 7 are the
        // two ends.
        const int32_t order[] = {4, 2, 7};
        Room_LoadOrder(reinterpret_cast<const uint8_t*>(order), 3);
        // The rooms of the order exist; room 3 does not.
        for (int32_t i = 0; i < 8; ++i) Room_Add();
        delete g_RoomTable.rooms[3];
        // The slot has to be nulled after the delete, or the table would keep a dangling pointer.
        // Index 3 stays inside the table of eight, so looking it up meets an empty slot rather
        // than a range limit.
        g_RoomTable.rooms[3] = nullptr;
        g_RunnerState.currentRoom = 2;
    }
    void TearDown() override {
        Room_Init();
        InstanceTest::TearDown();
    }
    // Starts at 5 so that a reset to 0 by a room request is visible.
    ScopedValue<int32_t> m_transitionKind{g_RunnerState.transitionKind, 5};
    ScopedValue<int> m_returnCode{g_Errors.returnCode, 0};
};

TEST_F(RoomRequestTest, RequestsOnlySetThePendingRoom) {
    struct Case {
        const char* builtin;
        int32_t current;
        int32_t pending;
    };
    const Case cases[] = {
        {"room_goto_next", 2, 7},
        {"room_goto_previous", 2, 4},
        {"room_restart", 2, 2},
        {"game_restart", 2, ROOM_RESTARTGAME},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a value left by the previous request cannot satisfy the check.
        g_RunnerState.newRoom = ROOM_NONE;
        g_RunnerState.currentRoom = c.current;
        g_RunnerState.transitionKind = 5;
        Call(c.builtin, {});
        EXPECT_EQ(g_RunnerState.newRoom, c.pending) << c.builtin;
        // The transition kind is checked just where the pending value is a room index.
        if (c.pending >= 0) {
            EXPECT_EQ(g_RunnerState.transitionKind, 0) << c.builtin;
        }
    }
    g_RunnerState.newRoom = ROOM_NONE;
    ZVRValue room(7);
    Call("room_goto", {&room});
    EXPECT_EQ(g_RunnerState.newRoom, 7);
    EXPECT_EQ(g_RunnerState.currentRoom, 2) << "the room changes only when the main loop applies it";
}

// A restart leaves a tag for the debugger's event list when the game runs in debug mode on
// the new runtime, and only then.
TEST_F(RoomRequestTest, RestartTagsTheDebuggerTimelineInDebugModeOnTheNewRuntime) {
    struct Case {
        bool newRuntime;
        uint8_t debugByte;  // 0: debug mode
        size_t tags;
    };
    // The first row meets both conditions; each of the others breaks one of them.
    const Case cases[] = {{true, 0, 1}, {true, 1, 0}, {false, 0, 0}};
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime);
    ScopedValue<uint8_t> debugBuild(g_GameHeader.debugBuild);
    for (const Case& c : cases) {
        Debug_ClearTags();
        g_RunnerState.newRuntime = c.newRuntime;
        g_GameHeader.debugBuild = c.debugByte;
        Call("game_restart", {});
        EXPECT_EQ(g_RunnerState.newRoom, ROOM_RESTARTGAME);
        // An assert, so that tag 0 is not read when the count is wrong.
        ASSERT_EQ(Debug_TagCount(), c.tags) << c.newRuntime << " " << int(c.debugByte);
        if (c.tags == 1) {
            EXPECT_EQ(Debug_Tag(0).type, 2);
            EXPECT_EQ(Debug_Tag(0).text, "Game restarted");
        }
    }
    Debug_ClearTags();
}

TEST_F(RoomRequestTest, SteppingPastTheOrderOrToAnUnknownRoomRaisesAndAborts) {
    g_RunnerState.currentRoom = 7;
    EXPECT_EQ(CaptureScriptError([&] { Call("room_goto_next", {}); }),
              "Moving to next room after the last room.");
    g_RunnerState.currentRoom = 4;
    EXPECT_EQ(CaptureScriptError([&] { Call("room_goto_previous", {}); }),
              "Moving to previous room before the first room.");
    ZVRValue unknown(3);
    EXPECT_EQ(CaptureScriptError([&] { Call("room_goto", {&unknown}); }), "Unexisting room number: 3");

    // Suppressed errors return, and the game then aborts.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    // Cleared so that the abort code seen below must come from this call.
    g_RunnerState.newRoom = ROOM_NONE;
    Call("room_goto", {&unknown});
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_ABORTGAME);
}

TEST_F(RoomRequestTest, NeighboursInTheRoomOrder) {
    struct Case {
        int32_t room, previous, next;
    };
    // -1 stands for no neighbour: before 4, after 7, and on both sides of 3, which is not in the
    // order.
    const Case cases[] = {{4, -1, 2}, {2, 4, 7}, {7, 2, -1}, {3, -1, -1}};
    for (const Case& c : cases) {
        ZVRValue room(c.room);
        EXPECT_EQ(Number(Call("room_previous", {&room})), c.previous) << c.room;
        EXPECT_EQ(Number(Call("room_next", {&room})), c.next) << c.room;
    }
}

// The game-end script: it tries to end the game again while the scripts run.
void vql_GameEnd_Script_0(ZVObjectBase* self, ZVObjectBase*) {
    Record("GameEnd", self);
    RValue code = {{0}, 0, VALUE_NUMBER};
    // Differs from the 3 passed by the outer call, so the test can tell which code was kept.
    code.val = 9;
    ZVVQL_game_end(1, &code);
}

TEST_F(RoomRequestTest, GameEndRunsTheEndScriptsOnceAndWinsOverRoomRequests) {
    FunctionTable()[CODE_USER] = {"vql_GameEnd_Script_0", vql_GameEnd_Script_0};
    // The script list holds a pointer to this array, so the array must outlive the scoped list
    // below.
    uint32_t scripts[] = {CODE_USER};
    ConsoleRecording consoles;
    ZVRValue three(3), room(7);
    {
        ScopedValue<CodeIndexList> endScripts(g_GameEndScriptList, CodeIndexList{1, scripts});
        // The outer call prints 3, then the script asks again with 9: the code becomes 9, but
        // nothing more is printed and the script is not entered again.
        Call("game_end", {&three});
    }
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"GameEnd:-1"}));
    EXPECT_EQ(g_Errors.returnCode, 9) << "the code is stored even while the scripts run";
    EXPECT_EQ(consoles.debug.text, "###game_end###3\n") << "printed once";
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_ENDGAME);
    EXPECT_FALSE(g_RoomCommands.inEndGame);

    // With ROOM_ENDGAME pending, both requests leave newRoom alone and print one refusal line
    // each.
    Call("room_goto", {&room});
    Call("room_restart", {});
    EXPECT_EQ(g_RunnerState.newRoom, ROOM_ENDGAME);
    EXPECT_EQ(consoles.debug.text,
              "###game_end###3\nUnable to change room when exiting the game\n"
              "Unable to change room when exiting the game\n");

    Call("game_end", {});
    EXPECT_EQ(EventLog().size(), 1u) << "the end scripts run once per run";
}

}  // namespace
}  // namespace instance_test
