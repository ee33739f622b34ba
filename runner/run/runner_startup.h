// The runner's start-up and shutdown between the platform layer and the game. The platform
// layer parses the command line (ProcessCommandLine), runs Init and then calls BeginToEnd
// twice: the first call reads the game file and runs the header pass, the second (after the
// splash period) starts graphics and input and loads the game data. At the end it runs
// EndOfGame, Quit and RunGame.
#pragma once

#include <cstdint>
#include <string>

// What the runner executable does: builds the command line from the process arguments (the game
// file beside the program when none is named), runs Init and both BeginToEnd phases, then the
// end routine; the exit status (0, or 1 when the game could not start).
int RunnerMain(int argc, char** argv);
// The game file beside the program, used when the command line names none.
std::string DefaultGameFile();
// Runs a start-up stage and gives its exit status; an allocation failure escaping it ends it with
// a message and exit status 1 instead of ending the process uncaught.
int RunStartupStage(int (*stage)(int argc, char** argv), int argc, char** argv);
// Engine start-up hooks; false only when a script exception escaped.
bool Init();
// The builtins the start-up registers itself (the camera and view builtins), ahead of the groups
// the game data's header registers. A game loaded again in the same process finds them there.
void RegisterStartupBuiltins();
// One of the two start-up phases, selected by g_bGetResolution. False when the runner must
// end (exit status 1): no game file, a damaged game file, or a game that failed to load.
bool BeginToEnd();
// Loads the game data, then prepares and starts the game.
bool DoTheWork();
// Locates and reads the game file, "options.ini" and the debug-information file.
bool RunnerLoadGame();
// Runs the load pass over the game file.
bool RunnerLoadWad();
// The job workers and the texture load manager: made once for the runner's run (or a test's
// in-process run), and stopped at its end, the decodes still running finished first.
void StartJobServices();
void StopJobServices();
// Starts the renderer and makes the background and sprite textures.
bool InitGraphics();
// The memory manager's failure hook: raises the message as a script error.
void MMErrorHandler(const char* message, bool flag);
// This file's own start-up and shut-down hooks.
void INITIALIZE_Main();
void FINALIZE_Run_Main();

void EndOfGame();
void Quit();
// Replaces the command line with one that starts the "-exit" game, when one was named.
void RunGame();

struct RunnerStartupState {
    int64_t gameStartTime = 0;  // seconds since 1970, taken before the header pass
    bool restartGame = false;   // RunGame prepared a command line for the "-exit" game
};
extern RunnerStartupState g_RunnerStartup;
