// Game values set before the game starts, and the running mark of starting and ending.
#include <gtest/gtest.h>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_start.h"
#include "runner/run/game_timer.h"
#include "runner/run/header_chunk.h"
#include "runner/run/options_chunk.h"
#include "tests/support/scoped_value.h"

namespace {

TEST(GameStartTest, TheNewRuntimeTakesTheInitialColourAndTheHeadersGameSpeed) {
    struct Case {
        bool newRuntime;
        uint32_t colour;
        double rate;
    };
    const Case cases[] = {{true, 0x0000FF, 50}, {false, 0x123456, 0}};
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime);
    ScopedValue<uint32_t> initialColour(g_DrawColour.initialDrawColour);
    ScopedValue<uint32_t> drawColour(g_DrawColour.drawColour);
    ScopedValue<float> gameSpeed(g_GameHeader.gameSpeed);
    for (const Case& c : cases) {
        g_RunnerState.newRuntime = c.newRuntime;
        g_DrawColour.initialDrawColour = 0x0000FF;
        g_DrawColour.drawColour = 0x123456;
        g_GameHeader.gameSpeed = 50;
        g_GameTimer.SetFrameRate(0);
        Game_Prepare();
        EXPECT_EQ(g_DrawColour.drawColour, c.colour) << c.newRuntime;
        EXPECT_EQ(g_GameTimer.GetFrameRate(), c.rate) << c.newRuntime;
    }
    g_GameTimer.SetFrameRate(0);
}

TEST(GameStartTest, StartingMarksTheGameRunningAndClearsTheFrameRate) {
    g_MainLoop.Fps = 57;
    Run_Start();
    EXPECT_TRUE(g_RunnerState.running);
    EXPECT_EQ(g_MainLoop.Fps, 0);
    // Ending the game ends its rooms, not the program: the main loop stops on the room code.
    Run_EndGame();
    EXPECT_EQ(g_RunnerState.runRoom, nullptr);
    g_RunnerState.running = false;
}

}  // namespace
