/*
 * Tests the time and sleep functions on a manual clock that starts at 1000, so no test really
 * waits. ManualClockScope turns that clock off again even when an assertion leaves the test early.
 */
#include "runner/platform/timing.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_value.h"

namespace {

class ManualClockScope {
public:
    ManualClockScope() { Timing_UseManualClock(true, 1000); }
    ~ManualClockScope() { Timing_UseManualClock(false); }
};

TEST(TimingTest, SleepsAreClampedToThreeSecondsAndNothingBelowOne) {
    ManualClockScope clock;
    struct Case {
        int64_t asked;
        bool precise;
        int64_t slept;
    };
    // Times are in microseconds: a request for 5000000 is cut to 3000000, three seconds.
    const Case cases[] = {{5000000, false, 3000000}, {5000, true, 5000}, {0, true, 0}, {-7, false, 0}};
    for (const Case& c : cases) {
        int64_t before = Timing_Time();
        Timing_Sleep(c.asked, c.precise);
        EXPECT_EQ(Timing_Time() - before, c.slept) << c.asked;
    }
}

TEST(TimingTest, TheManualClockMovesOnlyWhenAdvancedOrSlept) {
    ManualClockScope clock;
    EXPECT_EQ(Timing_Time(), 1000);
    EXPECT_EQ(Timing_Time(), 1000);
    Timing_AdvanceManualClock(250);
    EXPECT_EQ(Timing_Time(), 1250);
    // Advancing the clock by hand does not count as a sleep.
    EXPECT_EQ(g_ManualClock.sleeps, 0);
}

}  // namespace
