// Room and game requests: changing room, ending and restarting the game. They never act at
// once: they set the pending room New_Room, which the main loop applies at the end of the
// frame. Once the game is ending no room request can replace that.
#pragma once

#include <cstdint>

struct RValue;

struct RoomCommandsState {
    // True while the game-end scripts run.
    bool inEndGame = false;
    // Set while the remote debugger restarts the game (game end is skipped then).
    bool debuggerRestartingGame = false;
};
extern RoomCommandsState g_RoomCommands;

// The transition argument is not used.
void Command_GotoRoom(int32_t room, int32_t transition);
void Command_PreviousRoom(int32_t transition);
void Command_NextRoom(int32_t transition);
void Command_CurrentRoom(int32_t transition);
// Runs the game-end scripts once (self and other the global struct), then requests the end.
void Command_EndGame();
void Command_RestartGame();

// Fast paths of compiled code: each does what its builtin does.
void ZVVQL_room_goto_previous();
void ZVVQL_room_goto_next();
void ZVVQL_room_restart();
void ZVVQL_game_end(int argc, RValue* args);
void ZVVQL_game_restart();

// Game-state save and load (game_state.cpp): the game state saved to a save-area file or a
// script's buffer (false for no such buffer); a load queued from either, applied at the start of
// the next step (false when the buffer is missing or a file load already waits).
void Command_SaveGame(const char* fileName);
bool Command_SaveGame(int32_t bufferIndex);
void Command_LoadGame(const char* fileName);
bool Command_LoadGame(int32_t bufferIndex);
