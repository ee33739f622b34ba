// The speed factor for 30-frame pacing: the rule over game speed and measured rate, and where
// the game speed comes from in each runtime.
#include <gtest/gtest.h>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "runner/run/frame_rate.h"
#include "runner/run/game_timer.h"
#include "runner/run/speed_factor.h"
#include "tests/support/scoped_value.h"

namespace {

TEST(SpeedFactorTest, RuleOverGameSpeedAndMeasuredRate) {
    struct Case {
        double speed;
        double fps;
        double factor;
    };
    const Case cases[] = {
        {60, 60, 0.5},        // keeping up: paced by the game speed
        {60, 55, 0.5},        // S/F = 1.09, still keeping up
        {60, 50, 30.0 / 50},  // S/F = 1.2 exactly: paced by the measured rate
        {60, 40, 30.0 / 40},  // falling behind
        {120, 31, 30.0 / 31},
        {30, 60, 1},  // a speed of 30 or less needs no factor
        {60, 30, 1},  // nor does a measured rate of 30 or less
        {60, 0, 1},   // nothing measured yet
        {0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Speed_Factor(c.speed, c.fps), c.factor) << c.speed << " at " << c.fps;
    }
}

TEST(SpeedFactorTest, GameSpeedComesFromTheTimerOrTheRoom) {
    ScopedValue<int32_t> measured(g_MainLoop.Fps, 59);
    ScopedValue<bool> newRuntime(g_RunnerState.newRuntime, true);
    ScopedValue<CRoom*> room(g_RunnerState.runRoom);
    g_GameTimer.SetFrameRate(60);
    EXPECT_DOUBLE_EQ(Speed_Factor(), 0.5);

    // The old runtime uses the room's speed, and factor 1 without a room.
    g_RunnerState.newRuntime = false;
    g_RunnerState.runRoom = nullptr;
    EXPECT_DOUBLE_EQ(Speed_Factor(), 1.0);
    CRoom paced;
    paced.m_speed = 45;
    g_RunnerState.runRoom = &paced;
    EXPECT_DOUBLE_EQ(Speed_Factor(), 30.0 / 45);

    g_GameTimer.SetFrameRate(0);
}

}  // namespace
