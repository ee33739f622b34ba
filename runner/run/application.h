// The application: the process's launch, the engine's state machine and the loop that drives it.
//
// States, ticked once per turn of the loop:
//    5  start-up phase 1 (the game file, the header, the window sized)     -> 6 (12 when it fails)
//    6  splash delay: after 0.2 s one splash frame, the window shown       -> 7
//    7  splash: a splash frame every turn                                   -> 8 after 0.2 s
//    8  splash hold: splash frames until 3 s have passed, then a plain one  -> 9
//    9  start-up phase 2 (graphics, input, game data, the first room)      -> 11, or 12
//   11  running: one engine frame per turn                                  -> 12 when the game ends
//   12  ending: the engine ends                                             -> 13
//   13  finished: the loop ends and the process exits
// With "-runTest" every timed wait counts as elapsed. Closing the window or a quit request (SDL
// sends one on SIGINT and SIGTERM) sets state 12 unless it is 12 or 13. While the window is
// minimised nothing ticks. In states up to 10 each turn first waits for the frame pacer's next
// blank; in state 11 the runner's own frame timing and the view's wait pace the frames (without a
// window, "-headless", the loop waits where the view would).
//
// (States 0 to 4, the development download, are not built: a game file that cannot be found
// ends start-up phase 1 with its message.)
#pragma once

#include <cstdint>
#include <string>

enum EngineState : int32_t {
    kStateStartup = 5,
    kStateSplashDelay = 6,
    kStateSplash = 7,
    kStateSplashHold = 8,
    kStatePhase2 = 9,
    kStateNoAction = 10,
    kStateRunning = 11,
    kStateEnding = 12,
    kStateFinished = 13,
};

struct ApplicationState {
    int32_t engineState = 0;
    int64_t stateEntered = 0;  // dateStateEntered: the engine clock when the state was entered
    bool singleStep = false;
    bool packageBuild = true;           // g_PackageBuild
    bool commandLineProcessed = false;  // g_CommandLineProcessed
    bool minimised = false;
    bool windowless = false;  // runs without a window ("-headless"): the loop paces the frames
    int32_t exitStatus = 0;   // 1 when the game could not start
    int argc = 0;
    char** argv = nullptr;
};
extern ApplicationState g_Application;

// What one tick asks of the engine and of the view; the runner's own by default, replaced by tests.
struct ApplicationServices {
    bool (*startup)() = nullptr;  // Mac_Startup: false when phase 1 failed
    bool (*phase2)() = nullptr;   // the second BeginToEnd
    void (*process)() = nullptr;  // Mac_Process: one engine frame
    void (*end)() = nullptr;      // Mac_End
    void (*beginRender)(bool splash) = nullptr;
    // Ends the view's frame; `present` false finishes it without showing it (an engine frame that
    // did not flip: a room change or no automatic drawing left nothing new to show).
    void (*endRender)(int32_t width, int32_t height, bool flip, bool present) = nullptr;
    void (*contentSize)(int32_t* width, int32_t* height) = nullptr;
    bool (*contextCreated)() = nullptr;
    void (*makeVisible)() = nullptr;
    void (*updateEvents)() = nullptr;
    void (*clearToBlack)() = nullptr;
};
extern ApplicationServices g_ApplicationServices;

void enterState(int32_t state);
bool beenInStateForSecs(float seconds);
// One tick of the state machine.
void performGameStep();
// Sets state 12 (without a new time stamp) unless it is 12 or 13: the window closes, the
// application is asked to quit.
void RequestEnd();
// The services of the real engine and window.
void Application_UseEngine();

// One turn of the loop: the pacer's wait (states up to 10), the platform's events, the dialogs'
// answers, then a tick unless the window is minimised; running without a window, the wait for the
// pacer that the view's frame end would do. False once the state is 13.
bool Application_Turn();
// The process: launch, the loop until state 13, shut-down; the exit status.
int Application_Run(int argc, char** argv);

// Start-up phase 1 of the application (banner, the command line with the game file, the memory
// manager, the options, the engine's start-up hooks, BeginToEnd).
bool Mac_Startup();
// One engine frame.
void Mac_Process();
// The end of the engine: the game ended when still running, input, finalisers, the next game.
void Mac_End();
