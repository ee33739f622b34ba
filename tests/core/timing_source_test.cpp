// Frame timing sources: fixed-rate steps, measured steps, pausing and the reported rate.
#include <gtest/gtest.h>

#include "runner/core/timing_source.h"
#include "runner/platform/timing.h"

namespace {

TEST(TimingSourceTest, FixedRateAdvancesByWholeMicrosecondSteps) {
    struct Case {
        double rate;
        int64_t step;
    };
    const Case cases[] = {{60, 16666}, {30, 33333}, {1000000, 1}, {3000000, 0}, {0.5, 2000000}};
    for (const Case& c : cases) {
        CTimingSource source;
        source.SetFrameRate(c.rate);
        int64_t start = source.m_last;
        source.Update();
        source.Update();
        EXPECT_EQ(source.m_delta, c.step) << c.rate;
        EXPECT_EQ(source.m_total, 2 * c.step) << c.rate;
        EXPECT_EQ(source.m_last, start + 2 * c.step) << c.rate;
        EXPECT_DOUBLE_EQ(source.GetFPS(), c.rate);
    }
}

TEST(TimingSourceTest, PausedUpdatesStepWithoutAddingToTheTotal) {
    CTimingSource source;
    source.SetFrameRate(50);
    source.Update();
    source.m_paused = true;
    source.Update();
    EXPECT_EQ(source.m_total, 20000);
    EXPECT_EQ(source.m_delta, 20000);
    // SetFrameRate resets: not paused, nothing counted.
    source.SetFrameRate(25);
    EXPECT_FALSE(source.m_paused);
    EXPECT_EQ(source.m_total, 0);
    EXPECT_EQ(source.m_delta, 0);
}

TEST(TimingSourceTest, MeasuredRateFollowsTheLastStep) {
    CTimingSource source;
    EXPECT_DOUBLE_EQ(source.GetFPS(), 30.0);  // nothing measured yet
    source.m_delta = 20000;
    EXPECT_DOUBLE_EQ(source.GetFPS(), 50.0);
    // A real-clock source's first update after a reset spans the time since the clock base.
    Timing_Init();
    source.Reset();
    EXPECT_EQ(source.m_last, 0);
    source.Update();
    EXPECT_EQ(source.m_delta, source.m_last);
    EXPECT_GE(source.m_delta, 0);
}

}  // namespace
