/*
 * Checks requests to change room, restart or end the game and reduces each to a write of
 * g_RunnerState.newRoom. The ZVVQL entry points forward to the Command functions, giving a
 * transition of 0 where one is taken. Previous and next find the neighbour of the running room and
 * pass it to Command_GotoRoom, which, like Command_CurrentRoom, turns down requests while an end
 * is pending and checks that the room exists. Ending the game first runs the game-end scripts,
 * with a flag in g_RoomCommands raised for as long as they run.
 */
#include "runner/object/room_commands.h"

#include "runner/core/builtin_args.h"
#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_chunks.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/object/room_order.h"
#include "runner/platform/console.h"

RoomCommandsState g_RoomCommands;

namespace {

// The debugger's tag type of game-level notes.
constexpr int32_t kDebugTagGame = 2;

// The pending room doubles as the ending state: once it holds either value, callers return without
// writing newRoom, or the requested end would be lost.
bool GameIsEnding() {
    if (g_RunnerState.newRoom != ROOM_ENDGAME && g_RunnerState.newRoom != ROOM_ABORTGAME) return false;
    dbg_csol->Output("Unable to change room when exiting the game\n");
    return true;
}

// Requests the room; an unknown room raises the error and, should it return, aborts the game.
void RequestRoom(int32_t room) {
    g_RunnerState.newRoom = room;
    g_RunnerState.transitionKind = 0;
    if (!Room_Exists(room)) {
        ZVError("Unexisting room number: %d", room);
        g_RunnerState.newRoom = ROOM_ABORTGAME;
    }
}

}  // namespace

void Command_GotoRoom(int32_t room, int32_t) {
    if (GameIsEnding()) return;
    RequestRoom(room);
}

void Command_PreviousRoom(int32_t transition) {
    // The first room has no predecessor, so it is caught before Room_Previous is asked; the abort
    // is requested only if ZVError returns.
    if (g_RunnerState.currentRoom == Room_First()) {
        ZVError("Moving to previous room before the first room.");
        g_RunnerState.newRoom = ROOM_ABORTGAME;
        return;
    }
    Command_GotoRoom(Room_Previous(g_RunnerState.currentRoom), transition);
}

void Command_NextRoom(int32_t transition) {
    if (g_RunnerState.currentRoom == Room_Last()) {
        ZVError("Moving to next room after the last room.");
        g_RunnerState.newRoom = ROOM_ABORTGAME;
        return;
    }
    Command_GotoRoom(Room_Next(g_RunnerState.currentRoom), transition);
}

void Command_CurrentRoom(int32_t) {
    if (GameIsEnding()) return;
    RequestRoom(g_RunnerState.currentRoom);
}

void Command_EndGame() {
    if (g_RoomCommands.debuggerRestartingGame) return;
    // Raised before the scripts run, so a script that calls game_end gets no further than storing
    // its return code instead of starting the end again.
    g_RoomCommands.inEndGame = true;
    if (!g_GameEndScriptList.ran) {
        // Set before the loop, so the list is not run a second time even when one of its scripts
        // throws.
        g_GameEndScriptList.ran = true;
        for (int32_t i = 0; i < g_GameEndScriptList.count; ++i) {
            CCode code(static_cast<int32_t>(g_GameEndScriptList.indices[i]), 0);
            RValue result = {{0}, 0, VALUE_UNDEFINED};
            try {
                Code_Execute(g_GlobalObjects.global, g_GlobalObjects.global, &code, &result, 0);
            } catch (...) {
                // The result has to be freed and the flag lowered before the exception leaves; a
                // flag left raised would make ZVVQL_game_end ignore later calls.
                FREE_RValue(&result);
                g_RoomCommands.inEndGame = false;
                throw;
            }
            FREE_RValue(&result);
        }
    }
    g_RoomCommands.inEndGame = false;
    g_RunnerState.newRoom = ROOM_ENDGAME;
}

void Command_RestartGame() {
    g_RunnerState.newRoom = ROOM_RESTARTGAME;
    if (g_RunnerState.newRuntime && g_GameHeader.debugBuild == 0)
        Debug_AddTag(kDebugTagGame, "Game restarted");
}

void ZVVQL_room_goto_previous() {
    Command_PreviousRoom(0);
}

void ZVVQL_room_goto_next() {
    Command_NextRoom(0);
}

void ZVVQL_room_restart() {
    Command_CurrentRoom(0);
}

void ZVVQL_game_end(int argc, RValue* args) {
    // Stored even for a call made from a game-end script; without an argument the earlier code
    // stays.
    if (argc > 0) g_Errors.returnCode = ZVGetInt32(args, 0);
    if (g_RoomCommands.inEndGame) return;
    rel_csol->Output("###game_end###%d\n", g_Errors.returnCode);
    Command_EndGame();
}

void ZVVQL_game_restart() {
    Command_RestartGame();
}
