// Preparing and starting the loaded game, and ending it. Minimal form until game preparation is
// built: preparation prepares the scripts (running the global scripts) and the game values this
// runner has; starting marks the game running and seeds the frame-rate count; ending clears the
// mark. The per-event object lists, the extensions, the rooms and the sequences join here.
#pragma once

// Shown when the scripts cannot be bound to the compiled game.
constexpr const char kScriptsFailedMessage[] = "Failed to compile the scripts.";

// Runs the preparation steps; the first failing step shows its message and gives false.
bool PrepareGame();
// The game values set before the game starts.
void Game_Prepare();
// Marks the game running (starting it once) and seeds the frame-rate count.
void Run_Start();
// Ends the running game (the game ends, not the program).
void Run_EndGame();
