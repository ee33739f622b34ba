// The game-state save and load (game_state.cpp): the saved form's writer, the queue of a load
// waiting for the next step, and its application. The save and load commands are declared with
// the other game requests (room_commands.h).
#pragma once

#include <cstdint>

class IBuffer;

struct GameStateQueue {
    // The buffer whose state the next step loads (it holds a pending use of it), or -1.
    int32_t buffer = -1;
    // The same buffer when a file load made it (freed after the load), or -1.
    int32_t fileBuffer = -1;
    // The version the last load read.
    int32_t lastVersion = 0;
};
extern GameStateQueue g_GameStateQueue;

// Writes the state at the buffer's cursor; false (nothing written) when a live room uses physics,
// which raises the script error first.
bool GameState_Write(IBuffer* buffer);
// Applies a queued load: true when the game took the saved state. A damaged save is refused with
// a console line and changes nothing.
bool Check_LoadGameState();
int32_t Get_SaveGameVersion();
