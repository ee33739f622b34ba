// Preparing the loaded game in its fixed order, starting it (the per-event object lists and the
// first room) and ending it.
#pragma once

// Shown when the scripts cannot be bound to the compiled game.
constexpr const char kScriptsFailedMessage[] = "Failed to compile the scripts.";
constexpr const char kExtensionsPrepareFailedMessage[] = "Failed to prepare extension packages.";
constexpr const char kTimelinesFailedMessage[] = "Failed to compile the actions in the time lines.";
constexpr const char kObjectsFailedMessage[] = "Failed to compile the actions in the objects.";
constexpr const char kRoomsFailedMessage[] = "Failed to prepare the rooms.";
constexpr const char kSequencesFailedMessage[] = "Failed to prepare Sequences";
// Shown when the extension packages cannot start: the game does not run without its first room.
constexpr const char kExtensionsStartFailedMessage[] = "Failed to initialise extension packages.";

// The extension packages' steps of game preparation, start and end (extensions.h); tests may
// replace them.
struct ExtensionSteps {
    bool (*prepare)() = nullptr;
    bool (*initialize)() = nullptr;
    bool (*finalize)() = nullptr;
};
extern ExtensionSteps g_ExtensionSteps;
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
// Builds the event lists and starts the first room; false (after its message) when the
// extension packages cannot start.
bool StartGame();
// Marks the game running (starting it once) and seeds the frame timing; false when the start
// failed, which ends the runner.
bool Run_Start();
// Ends the running game (the game ends, not the program): Room End and Game End, every room
// destroyed.
void Run_EndGame();
