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

bool g_InEndGame = false;
bool g_DebuggerRestartingGame = false;

namespace {

// The debugger's tag type of game-level notes.
constexpr int32_t kDebugTagGame = 2;

bool GameIsEnding() {
    if (New_Room != ROOM_ENDGAME && New_Room != ROOM_ABORTGAME) return false;
    dbg_csol->Output("Unable to change room when exiting the game\n");
    return true;
}

// Requests the room; an unknown room raises the error and, should it return, aborts the game.
void RequestRoom(int32_t room) {
    New_Room = room;
    Transition_Kind = 0;
    if (!Room_Exists(room)) {
        ZVError("Unexisting room number: %d", room);
        New_Room = ROOM_ABORTGAME;
    }
}

}  // namespace

void Command_GotoRoom(int32_t room, int32_t) {
    if (GameIsEnding()) return;
    RequestRoom(room);
}

void Command_PreviousRoom(int32_t transition) {
    if (Current_Room == Room_First()) {
        ZVError("Moving to previous room before the first room.");
        New_Room = ROOM_ABORTGAME;
        return;
    }
    Command_GotoRoom(Room_Previous(Current_Room), transition);
}

void Command_NextRoom(int32_t transition) {
    if (Current_Room == Room_Last()) {
        ZVError("Moving to next room after the last room.");
        New_Room = ROOM_ABORTGAME;
        return;
    }
    Command_GotoRoom(Room_Next(Current_Room), transition);
}

void Command_CurrentRoom(int32_t) {
    if (GameIsEnding()) return;
    RequestRoom(Current_Room);
}

void Command_EndGame() {
    if (g_DebuggerRestartingGame) return;
    g_InEndGame = true;
    if (!g_GameEndScriptList.ran) {
        g_GameEndScriptList.ran = true;
        for (int32_t i = 0; i < g_GameEndScriptList.count; ++i) {
            CCode code(static_cast<int32_t>(g_GameEndScriptList.indices[i]), 0);
            RValue result = {{0}, 0, VALUE_UNDEFINED};
            try {
                Code_Execute(g_pGlobal, g_pGlobal, &code, &result, 0);
            } catch (...) {
                FREE_RValue(&result);
                g_InEndGame = false;
                throw;
            }
            FREE_RValue(&result);
        }
    }
    g_InEndGame = false;
    New_Room = ROOM_ENDGAME;
}

void Command_RestartGame() {
    New_Room = ROOM_RESTARTGAME;
    if (g_fNewRuntime && g_GameHeader.debugBuild == 0) Debug_AddTag(kDebugTagGame, "Game restarted");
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
    if (argc > 0) g_ReturnCode = ZVGetInt32(args, 0);
    if (g_InEndGame) return;
    rel_csol->Output("###game_end###%d\n", g_ReturnCode);
    Command_EndGame();
}

void ZVVQL_game_restart() {
    Command_RestartGame();
}
