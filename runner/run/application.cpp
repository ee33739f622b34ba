/*
 * Carries the process from launch to exit status. Application_Run parses the options, starts the
 * platform, opens a window unless told not to, then calls Application_Turn until the state is 13.
 * A turn pumps events and, unless the window is minimised, calls performGameStep, which acts on
 * g_Application.engineState and reaches the engine and the view only through the pointers in
 * g_ApplicationServices. Those pointers must therefore be filled before the first tick, and the
 * options parsed before the window is considered, because they decide whether there is one.
 * g_RunnerState.running is how the engine tells the state machine that the game is over.
 */
#include "runner/run/application.h"

#include <cstdio>
#include <string>

#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/console.h"
#include "runner/platform/dialogs.h"
#include "runner/platform/file_dialogs.h"
#include "runner/platform/frame_pacer.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "runner/platform/view_input.h"
#include "runner/platform/window_services.h"
#include "runner/render/graphics_display.h"
#include "runner/run/command_line.h"
#include "runner/run/game_start.h"
#include "runner/run/game_view.h"
#include "runner/run/main_loop.h"
#include "runner/run/runner_startup.h"

ApplicationState g_Application;
ApplicationServices g_ApplicationServices;

namespace {

// Timing_Time is divided by this to give seconds, so the engine clock counts in microseconds.
constexpr double kMicroseconds = 1000000.0;
// The splash's waits, as single-precision numbers.
constexpr float kSplashShort = 0.2f;
// Counted from entry into state 8, because enterState restarts the clock. With the two short waits
// before it, the splash sequence lasts at least about 0.2 + 0.2 + 3.0 = 3.4 s.
constexpr float kSplashLong = 3.0f;
constexpr int kMinimisedWaitMs = 100;
constexpr double kFirstRenderWidth = 800, kFirstRenderHeight = 480;

constexpr const char* kNoWindowFormat =
    "Unable to start the game: its window cannot open (%s). Playing needs a display; start with "
    "-headless to run without a window.\n";

// The command line the second parse reads (the process arguments and the game file).
std::string g_builtCommandLine;

// One whole view frame for the start-up states, which performGameStep does not open itself (it
// does so only from state 10 up). It is presented without a flip, and the size stays 0 by 0 when
// no contentSize service is set.
void Frame(bool splash, int32_t* width, int32_t* height) {
    ApplicationServices& s = g_ApplicationServices;
    if (s.beginRender != nullptr) s.beginRender(splash);
    *width = *height = 0;
    if (s.contentSize != nullptr) s.contentSize(width, height);
    if (s.endRender != nullptr) s.endRender(*width, *height, false, true);
}

// The start-up screen flags: full screen at start, or full screen allowed.
void ApplyStartupScreenFlags() {
    if ((g_GameHeader.initialScreenFlags & kScreenStartFullScreen) != 0) {
        ToggleFullScreen();
        // ToggleFullScreen is called even without a window, but the recorded state becomes true
        // only when there is a window to fill.
        g_WindowState.fullscreen = GetWindow() != nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// The real services.

void ViewBegin(bool splash) {
    if (g_GameView.gameView != nullptr) g_GameView.gameView->beginRender(splash);
}

// The size is ignored here: the view takes only the flip and present flags and the current frame
// timing. performGameStep can thus pass 0 by 0 for a running frame.
void ViewEnd(int32_t, int32_t, bool flip, bool present) {
    if (g_GameView.gameView != nullptr)
        g_GameView.gameView->endRender(flip, g_FrameTiming.syncInterval, g_FrameTiming.useSleepTiming,
                                       present);
}

void ViewContentSize(int32_t* width, int32_t* height) {
    if (g_GameView.gameView != nullptr) {
        g_GameView.gameView->ContentSize(width, height);
    } else {
        *width = *height = 0;
    }
}

bool ViewContextCreated() {
    return g_GameView.gameView != nullptr && g_GameView.gameView->ContextCreated();
}

void ViewMakeVisible() {
    ShowMainWindow();
}

void ViewClearToBlack() {
    // The calls below go through the OpenGL dispatch table and need a context, so nothing is
    // cleared without one.
    if (g_GameView.gameView == nullptr || !g_GameView.gameView->ContextCreated()) return;
    g_GL.ClearColor(0, 0, 0, 1);
    g_GL.ClearDepth(1.0);
    g_GL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// performGameStep drops the returned value and looks at g_RunnerState.running instead, so a failed
// start reaches the process's exit status only through the assignment here.
bool Phase2() {
    bool started = BeginToEnd();
    if (!started) g_Application.exitStatus = 1;
    return started;
}

// The game window and its view, with its context; false (with the reason) when no window opens.
bool OpenWindow(std::string* reason) {
    // A failure at either step leaves what was already made in place; the caller must then call
    // CloseWindow, which deletes the view if there is one.
    if (!OpenMainWindow(reason)) return false;
    g_GameView.gameView = new ZVGLView;
    if (!g_GameView.gameView->Create(kFirstRenderWidth, kFirstRenderHeight)) {
        *reason = "its OpenGL view has no context";
        return false;
    }
    // The handler captures nothing and looks the view up at each call, so it does nothing once the
    // view pointer is null.
    g_RenderSizeChanged = [](int32_t width, int32_t height) {
        if (g_GameView.gameView != nullptr) g_GameView.gameView->setRenderSize(width, height);
    };
    double refresh = WindowDisplayRefresh();
    FramePacer_Start(refresh);
    g_FramePacer.swapPaces = WindowSwapPaces(refresh);
    // Read back from the pacer after its start, so that the frame timing and the pacer work with
    // the same rate.
    g_FrameTiming.displayRefresh = g_FramePacer.refresh;
    return true;
}

void CloseWindow() {
    // The view goes before the window it was created in. Deleting a null view is harmless, so this
    // also serves when the window failed before a view was made.
    delete g_GameView.gameView;
    g_GameView.gameView = nullptr;
    g_RenderSizeChanged = nullptr;
    CloseMainWindow();
}

// Without a window no view ends the running frame with the pacer's wait: the loop waits as the
// view would, so a game without a window runs at its own speed instead of as fast as it can.
void PaceFrameWithoutView() {
    if (!g_FrameTiming.useSleepTiming) WaitForVBlank(g_FrameTiming.syncInterval);
}

}  // namespace

void enterState(int32_t state) {
    g_Application.engineState = state;
    g_Application.stateEntered = Timing_Time();
}

// The limit is a float widened to double: 0.2f is slightly above 0.2, so 200000 microseconds in a
// state are not yet enough, while 200001 are.
bool beenInStateForSecs(float seconds) {
    if (g_CommandLineOptions.runTest) return true;
    double elapsed = static_cast<double>(Timing_Time() - g_Application.stateEntered) / kMicroseconds;
    return elapsed >= static_cast<double>(seconds);
}

// Only marks the state; the engine is ended by the next performGameStep, whose switch has no case
// for 12 and falls through to the ending block. A request during the splash therefore skips phase
// 2 entirely.
void RequestEnd() {
    int32_t& state = g_Application.engineState;
    if (state != kStateEnding && state != kStateFinished) state = kStateEnding;
}

// Runs one state's work, then the ending block if that work led to state 12, so a failed start or
// a finished game goes on to 13 within the same tick.
void performGameStep() {
    ApplicationState& app = g_Application;
    ApplicationServices& s = g_ApplicationServices;
    if (app.engineState == kStateFinished) return;
    int32_t width = 0, height = 0;
    if (app.engineState >= kStateNoAction) {
        g_GraphicsContext.flip = true;
        if (s.beginRender != nullptr) s.beginRender(false);
    }
    switch (app.engineState) {
        case kStateStartup:
            // A missing startup service counts as a failed start.
            if (s.startup == nullptr || !s.startup()) {
                app.exitStatus = 1;
                enterState(kStateEnding);
                break;
            }
            ApplyStartupScreenFlags();
            enterState(kStateSplashDelay);
            break;
        case kStateSplashDelay:
            if (beenInStateForSecs(kSplashShort)) {
                // Drawn before the window is shown, so that it appears with the splash already in
                // it.
                Frame(true, &width, &height);
                if (s.makeVisible != nullptr) s.makeVisible();
                enterState(kStateSplash);
            }
            break;
        case kStateSplash:
            Frame(true, &width, &height);
            if (beenInStateForSecs(kSplashShort)) enterState(kStateSplashHold);
            break;
        case kStateSplashHold:
            if (!beenInStateForSecs(kSplashLong)) {
                Frame(true, &width, &height);
            } else {
                // The last frame before phase 2 is begun with splash false, which ends the splash
                // drawing.
                Frame(false, &width, &height);
                enterState(kStatePhase2);
            }
            break;
        case kStatePhase2:
            // Entered before phase 2 runs, so that an end set during or after it is not
            // overwritten by the running state. The black frame below is presented first and
            // stands in for the splash while phase 2 works.
            enterState(kStateRunning);
            if (s.beginRender != nullptr) s.beginRender(false);
            if (s.clearToBlack != nullptr) s.clearToBlack();
            if (s.contentSize != nullptr) s.contentSize(&width, &height);
            if (s.endRender != nullptr) s.endRender(width, height, false, true);
            if (s.phase2 != nullptr) s.phase2();
            if (!g_RunnerState.running) enterState(kStateEnding);
            break;
        case kStateRunning: {
            // Cleared before the engine's frame; unless something sets it again during the frame,
            // the view's frame is finished without being shown.
            g_GraphicsContext.flip = false;
            bool single = app.singleStep;
            bool paused = g_RunGlobals.paused;
            // A single step lifts the pause for exactly one frame. If the game was paused, it is
            // paused again afterwards, whatever the frame did to the flag.
            if (single) g_RunGlobals.paused = false;
            if (s.updateEvents != nullptr) s.updateEvents();
            if (s.process != nullptr) s.process();
            if (!g_RunnerState.running) enterState(kStateEnding);
            if (single) {
                app.singleStep = false;
                g_RunGlobals.paused = paused;
            }
            break;
        }
        default:
            break;
    }
    if (app.engineState == kStateEnding) {
        // Must precede the end service: Mac_End calls Run_EndGame only when this is false.
        g_RunnerState.running = false;
        if (s.end != nullptr) s.end();
        enterState(kStateFinished);
    }
    // The tick's frame is shown only when the engine flipped it.
    if (app.engineState >= kStateNoAction && s.contextCreated != nullptr && s.contextCreated()) {
        if (s.endRender != nullptr)
            s.endRender(width, height, g_GraphicsContext.flip, g_GraphicsContext.flip);
    }
}

// Application_Run calls this only when startup is null, so anyone who sets startup beforehand must
// supply the other services too.
void Application_UseEngine() {
    ApplicationServices& s = g_ApplicationServices;
    s.startup = Mac_Startup;
    s.phase2 = Phase2;
    s.process = Mac_Process;
    s.end = Mac_End;
    s.beginRender = ViewBegin;
    s.endRender = ViewEnd;
    s.contentSize = ViewContentSize;
    s.contextCreated = ViewContextCreated;
    s.makeVisible = ViewMakeVisible;
    s.updateEvents = View_UpdateMouseEvents;
    s.clearToBlack = ViewClearToBlack;
}

bool Mac_Startup() {
    dbg_csol->Output(
        "\n***************************************\n*     Zorvo Games Mac Runner V0.1      *\n"
        "***************************************\t \n");
    ApplicationState& app = g_Application;
    // Kept at file scope because g_CommandLine.commandLine points into its buffer after this
    // function returns. Changing the string later would leave that pointer dangling.
    g_builtCommandLine = BuildCommandLine(app.argc, app.argv, DefaultGameFile().c_str());
    if (app.packageBuild) dbg_csol->Output("CommandLine: %s\n", g_builtCommandLine.c_str());
    MemoryManager::Init();
    dbg_csol->Output("MemoryManager allocated: %d\n", static_cast<int>(MemoryManager::m_Total));
    dbg_csol->Output("Processing command line %s\n", g_builtCommandLine.c_str());
    g_CommandLine.commandLine = g_builtCommandLine.c_str();
    ProcessCommandLine(g_CommandLine.commandLine);
    if (!Init()) return false;
    // The same function serves both start-up phases: this is the first call, and Phase2 makes the
    // second.
    return BeginToEnd();
}

void Mac_Process() {
    MainLoop_Process();
}

void Mac_End() {
    if (!g_RunnerState.running) Run_EndGame();
    EndOfGame();
    Quit();
    RunGame();
    g_Paths.initFilePathBuffer = false;
}

bool Application_Turn() {
    ApplicationState& app = g_Application;
    if (app.engineState == kStateFinished) return false;
    // Start-up states have no frame timing of their own, so one blank per turn keeps the splash
    // from spinning.
    if (app.engineState <= kStateNoAction) WaitForVBlank(1);
    if (PumpPlatformEvents()) RequestEnd();
    Dialogs_Process();
    if (MainWindowMinimised()) {
        // Waiting here keeps a minimised game from looping at full speed. The state's clock is not
        // stopped: five seconds minimised in state 8 use up its 3 s hold.
        WaitForPlatformEvent(kMinimisedWaitMs);
        return true;
    }
    // Taken before the tick, which may change the state: the tick that enters state 11 is not
    // paced here, while the one that leaves it is.
    bool running = app.engineState == kStateRunning;
    performGameStep();
    if (running && app.windowless) PaceFrameWithoutView();
    return app.engineState != kStateFinished;
}

int Application_Run(int argc, char** argv) {
    ApplicationState& app = g_Application;
    app.argc = argc;
    app.argv = argv;
    app.exitStatus = 0;
    if (g_ApplicationServices.startup == nullptr) Application_UseEngine();
    // The first parse, of the process arguments: the options the launch needs.
    std::string launchLine = BuildCommandLine(argc, argv, DefaultGameFile().c_str());
    // The flag is cleared on both ways out, together with FreeCommandLine, so a later call parses
    // its arguments afresh.
    if (!g_Application.commandLineProcessed) {
        std::string joined;
        for (int i = 0; i < argc; ++i) joined += (i > 0 ? " " : "") + std::string(argv[i]);
        dbg_csol->Output("Command Line = %s\n", joined.c_str());
        g_CommandLine.commandLine = launchLine.c_str();
        ProcessCommandLine(g_CommandLine.commandLine);
        g_Application.commandLineProcessed = true;
    }
    PlatformStart();
    bool headless = g_CommandLineOptions.windowDisabled || g_CommandLineOptions.headless;
    std::string reason;
    if (!headless && !OpenWindow(&reason)) {
        // No one could see or play the game: say why and end, rather than run it unseen.
        CloseWindow();
        PlatformStop();
        fprintf(stderr, kNoWindowFormat, reason.c_str());
        FreeCommandLine();
        g_Application.commandLineProcessed = false;
        return 1;
    }
    // Taken from the window itself rather than the options. OpenWindow starts the pacer when it
    // runs, so the windowless case has to start it here.
    app.windowless = GetWindow() == nullptr;
    if (app.windowless) FramePacer_Start(0.0);
    Dialogs_SetProvider(PlatformDialogProvider(headless));
    dbg_csol->Output("Data path = <%s>\n", pathForDataFile());
    PropagateGameName(nullptr);
    // The game file is looked for by start-up phase 1, which reports one that cannot be found.
    enterState(kStateStartup);
    while (Application_Turn()) {
    }
    // The window is hidden; it, its context and the OpenGL driver stay until the process ends (tearing the
    // driver down only loses its allocations, and the process gives everything back now).
    HideMainWindow();
    FreeCommandLine();
    g_Application.commandLineProcessed = false;
    PlatformStop();
    return app.exitStatus;
}
