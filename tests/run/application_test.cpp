// The engine's state machine on a hand-driven clock with recording services: the states and what
// each tick does, with their timings; the collapse of the splash under "-runTest"; ending on
// request; a failed start; a single step while paused.
#include "runner/run/application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/sdl/sdl_platform.h"
#include "runner/platform/timing.h"
#include "runner/platform/window_services.h"
#include "runner/render/graphics_display.h"
#include "runner/run/main_loop.h"
#include "tests/support/scoped_value.h"

namespace {

// The recorders below capture nothing, so what they write and the switches they read are globals,
// reset in SetUp.
std::vector<std::string> g_calls;
bool g_startupSucceeds = true;
bool g_phase2Starts = true;
int g_framesLeft = 0;  // engine frames before the game ends itself (-1: never)

// Swaps the engine's services for recorders that append to g_calls, so a test can compare the
// exact order of calls in each tick. Time is a manual clock, moved on by TickUntil, which keeps
// the timings exact.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_startupSucceeds = true;
        g_phase2Starts = true;
        g_framesLeft = -1;
        Timing_UseManualClock(true, 1000000);
        ApplicationServices& s = g_ApplicationServices;
        s = ApplicationServices{};
        s.startup = [] {
            g_calls.push_back("startup");
            return g_startupSucceeds;
        };
        s.phase2 = [] {
            g_calls.push_back("phase2");
            // The outcome also goes into the runner's running flag, as a game that started would
            // leave it.
            g_RunnerState.running = g_phase2Starts;
            return g_phase2Starts;
        };
        s.process = [] {
            g_calls.push_back("frame");
            // Counts down only from a positive number: with 2, the first frame leaves 1 and the
            // second reaches 0 and ends the game. At -1 the test is never true.
            if (g_framesLeft > 0 && --g_framesLeft == 0) g_RunnerState.running = false;
        };
        s.end = [] { g_calls.push_back("stop"); };
        s.beginRender = [](bool splash) { g_calls.push_back(splash ? "begin splash" : "begin"); };
        s.endRender = [](int32_t, int32_t, bool flip, bool present) {
            // The text encodes both flags: "end flip" for a frame that flipped, and " unshown"
            // added when it is not to be presented.
            g_calls.push_back(std::string(flip ? "end flip" : "end") + (present ? "" : " unshown"));
        };
        s.contentSize = [](int32_t* w, int32_t* h) { *w = 640, *h = 360; };
        s.contextCreated = [] { return true; };
        s.makeVisible = [] { g_calls.push_back("visible"); };
        s.updateEvents = [] { g_calls.push_back("events"); };
        s.clearToBlack = [] { g_calls.push_back("black"); };
        g_Application = ApplicationState{};
        g_RunnerState.running = false;
        g_RunGlobals.paused = false;
        g_GraphicsContext.flip = false;
        // Comes after the resets above, since they would wipe the state it enters.
        enterState(kStateStartup);
    }
    void TearDown() override {
        Timing_UseManualClock(false);
        g_ApplicationServices = ApplicationServices{};
        g_Application = ApplicationState{};
        g_RunnerState.running = false;
        g_RunGlobals.paused = false;
    }
    // Ticks until the state is `state` (at most `limit` ticks), the clock moving `stepUs` per tick;
    // the number of ticks.
    static int TickUntil(int32_t state, int64_t stepUs, int limit = 10000) {
        // The state is tested before each tick, so it returns 0 if already there. If the state is
        // never reached the loop stops at the limit, and the checks that follow have to notice.
        int ticks = 0;
        while (g_Application.engineState != state && ticks < limit) {
            performGameStep();
            Timing_Sleep(stepUs, false);
            ++ticks;
        }
        return ticks;
    }
    static int Count(const char* call) {
        int n = 0;
        // Compares whole strings: "begin" does not count "begin splash", nor "frame" a "paused
        // frame".
        for (const std::string& c : g_calls) n += c == call;
        return n;
    }
    // Tests set this option freely; the member puts the old value back when the fixture is
    // destroyed.
    ScopedValue<bool> m_runTest{g_CommandLineOptions.runTest, false};
    ScopedValue<bool> m_flip{g_GraphicsContext.flip, false};
};

// Rounded up from 16666.7, so 12 ticks make 200004 and just pass 0.2 s, while 11 make only 183337.
constexpr int64_t kTick = 16667;  // microseconds: 60 ticks a second

TEST_F(ApplicationTest, TheStatesWithTheirTimings) {
    performGameStep();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"startup"}));
    EXPECT_EQ(g_Application.engineState, kStateSplashDelay);
    int64_t start = Timing_Time();
    g_calls.clear();
    TickUntil(kStateSplash, kTick);
    EXPECT_GE(Timing_Time() - start, 200000) << "nothing is drawn in the first 0.2 s";
    // The tick that leaves the delay already draws a splash frame, and the window is made visible
    // only once that frame has ended.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"begin splash", "end", "visible"}));
    g_calls.clear();
    start = Timing_Time();
    TickUntil(kStateSplashHold, kTick);
    EXPECT_GE(Timing_Time() - start, 200000);
    // Follows from the tick length: the twelfth tick is the first to pass 200000 microseconds.
    EXPECT_EQ(Count("begin splash"), 12) << "a splash frame every tick for 0.2 s";
    g_calls.clear();
    start = Timing_Time();
    TickUntil(kStatePhase2, kTick);
    int64_t held = Timing_Time() - start;
    EXPECT_GE(held, 3000000);
    // The hold can end only on a tick, hence the slack of two ticks above three seconds.
    EXPECT_LT(held, 3000000 + 2 * kTick);
    EXPECT_EQ(g_calls.back(), "end");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "begin") << "the last frame of the hold is plain";
    g_calls.clear();
    performGameStep();
    // The black frame is ended before phase2 begins, so it is on screen while the first room
    // starts.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"begin", "black", "end", "phase2", "end unshown"}))
        << "the black frame is shown; the first room's start drew nothing";
    EXPECT_EQ(g_Application.engineState, kStateRunning);
    g_calls.clear();
    performGameStep();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"begin", "events", "frame", "end unshown"}))
        << "a frame that did not flip (a room change, no automatic drawing) is not shown";
    // A frame whose drawing flipped (the renderer's Flip) ends with it.
    g_ApplicationServices.process = [] {
        g_calls.push_back("frame");
        Graphics::Flip();
    };
    g_calls.clear();
    performGameStep();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"begin", "events", "frame", "end flip"}));
}

TEST_F(ApplicationTest, RunTestCollapsesTheSplash) {
    g_CommandLineOptions.runTest = true;
    // Two frames let the log show an ordinary running tick and then the one in which the game ends
    // itself.
    g_framesLeft = 2;
    TickUntil(kStateFinished, kTick);
    // clang-format off
    const std::vector<std::string> expected = {
        "startup",
        "begin splash", "end", "visible",          // state 6
        "begin splash", "end",                     // state 7
        "begin", "end",                            // state 8: one plain frame
        "begin", "black", "end", "phase2", "end unshown",   // state 9
        "begin", "events", "frame", "end unshown",          // state 11: a frame that did not flip
        "begin", "events", "frame", "stop", "end unshown",  // the game ends itself: the engine stops, then the frame ends
    };
    // clang-format on
    EXPECT_EQ(g_calls, expected);
    EXPECT_EQ(g_Application.exitStatus, 0);
}

TEST_F(ApplicationTest, ClosingTheWindowEnds) {
    g_CommandLineOptions.runTest = true;
    TickUntil(kStateRunning, kTick);
    // g_framesLeft is -1 from SetUp, so these frames cannot end the game and the request below is
    // the only cause.
    for (int i = 0; i < 5; ++i) performGameStep();
    g_calls.clear();
    RequestEnd();
    // The request changes the state at once, but the engine is stopped only by the next tick.
    EXPECT_EQ(g_Application.engineState, kStateEnding);
    performGameStep();
    // The ending tick handles no events and runs no game frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"begin", "stop", "end flip"}))
        << "the engine ends in the tick";
    EXPECT_EQ(g_Application.engineState, kStateFinished);
    EXPECT_FALSE(g_RunnerState.running);
    g_calls.clear();
    RequestEnd();
    performGameStep();
    EXPECT_EQ(g_Application.engineState, kStateFinished) << "13 is never left";
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ApplicationTest, AFailedStartEndsWithStatusOne) {
    g_startupSucceeds = false;
    performGameStep();
    // Startup and the stop fall in the same tick, and no "begin" was logged before them.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"startup", "stop", "end unshown"}))
        << "the engine ends, then the frame";
    EXPECT_EQ(g_Application.engineState, kStateFinished);
    EXPECT_EQ(g_Application.exitStatus, 1);

    // Called by hand to put services, log and state back for a second scenario in the same test.
    // It also sets the switches to succeed, so g_phase2Starts must be changed after it.
    SetUp();
    g_CommandLineOptions.runTest = true;
    g_phase2Starts = false;
    TickUntil(kStateFinished, kTick);
    EXPECT_EQ(Count("phase2"), 1);
    EXPECT_EQ(Count("frame"), 0) << "from state 9 straight to 12 and 13";
    EXPECT_EQ(Count("stop"), 1);
}

TEST_F(ApplicationTest, ASingleStepWhilePausedRunsOneFrame) {
    g_CommandLineOptions.runTest = true;
    TickUntil(kStateRunning, kTick);
    g_RunGlobals.paused = true;
    bool pausedInFrame = true;
    // Logs the pause flag as it stands during the frame, which shows whether the step lifted it.
    g_ApplicationServices.process = [] { g_calls.push_back(g_RunGlobals.paused ? "paused frame" : "frame"); };
    g_Application.singleStep = true;
    g_calls.clear();
    performGameStep();
    (void)pausedInFrame;
    // A plain "frame" means the pause was off while the frame ran.
    EXPECT_EQ(Count("frame"), 1);
    EXPECT_TRUE(g_RunGlobals.paused) << "paused again afterwards";
    EXPECT_FALSE(g_Application.singleStep);
    performGameStep();
    // With the single step used up, the tick still calls process, now with the pause on.
    EXPECT_EQ(Count("paused frame"), 1);
}

TEST_F(ApplicationTest, ClosingTheWindowThroughTheLoopReachesTheFinalState) {
    // SDL_PushEvent needs the event subsystem; no window is created here.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // The loop's events through the SDL back end's pump.
    ScopedValue<WindowBackend> backend(g_WindowBackend);
    // Lets the pushed events reach the engine by way of SDL's queue; the scoped value above
    // restores the back end afterwards.
    g_WindowBackend.pumpEvents = Sdl_PumpEvents;
    g_CommandLineOptions.runTest = true;
    while (g_Application.engineState != kStateRunning) ASSERT_TRUE(Application_Turn());
    // One ordinary running turn first, so that the false below can only come from the close event.
    ASSERT_TRUE(Application_Turn());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_FALSE(Application_Turn()) << "the turn that sees the close ends the engine";
    EXPECT_EQ(g_Application.engineState, kStateFinished);
    EXPECT_EQ(Count("stop"), 1);
    // Once the final state is reached, a further turn still reports the end.
    EXPECT_FALSE(Application_Turn());
    // SDL's quit request (it sends one on SIGINT and SIGTERM) does the same.
    SetUp();
    g_CommandLineOptions.runTest = true;
    while (g_Application.engineState != kStateRunning) ASSERT_TRUE(Application_Turn());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Application_Turn());
    // SetUp cleared the log, so this one stop belongs to the quit request alone.
    EXPECT_EQ(Count("stop"), 1);
}

}  // namespace
