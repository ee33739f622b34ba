// Preparing and starting the loaded game, and ending it. Minimal form until game preparation is
// built: preparation prepares the scripts (running the global scripts) and the game values this
// runner has; starting marks the game running and seeds the frame-rate count; ending clears the
// mark. The per-event object lists, the extensions, the rooms and the sequences join here.
#pragma once

// Shown when the scripts cannot be bound to the compiled game.
constexpr const char kScriptsFailedMessage[] = "Failed to compile the scripts.";
// Shown when the game data holds nothing to start: the loader accepts a file without a header or
// without rooms (an empty file, zeros, a bare container), but such a game cannot start.
constexpr const char kNoHeaderMessage[] =
    "The game data holds no header (GEN8 chunk): there is no game to start.";
constexpr const char kNoRoomMessage[] = "Failed to prepare the rooms: the game data holds no room to start.";

// Runs the preparation steps; the first failing step shows its message and gives false. A game
// whose data holds no header fails before the first step.
bool PrepareGame();
// The game values set before the game starts.
void Game_Prepare();
// Marks the game running (starting it once) and seeds the frame-rate count.
void Run_Start();
// Ends the running game (the game ends, not the program).
void Run_EndGame();
