// The window services' own rules: the displays' visible parts, caption quotes, fitting a size to
// the display, centring with the display's origin, the cursor's balance; and the frame pacer's
// blank count and waits on a hand-driven clock.
#include "runner/platform/window_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/platform/frame_pacer.h"
#include "tests/support/scoped_value.h"

namespace {

// Globals, since the backend's lambdas capture nothing. A test sets the displays as x, y, width
// and height before it calls the code; the second list records each visibility change the backend
// is asked for.
std::vector<DisplayRect> g_displays;
std::vector<bool> g_cursor;

class WindowServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_WindowBackend.displays = [](std::vector<DisplayRect>* out) { *out = g_displays; };
        g_WindowBackend.setCursorVisible = [](bool visible) { g_cursor.push_back(visible); };
        g_cursor.clear();
    }
    // As members these are set before SetUp runs, so its two hooks go into an otherwise empty
    // backend and each test starts from a default window state.
    ScopedValue<WindowBackend> m_backend{g_WindowBackend, WindowBackend{}};
    ScopedValue<WindowState> m_state{g_WindowState, WindowState{}};
};

// The result holds eight doubles for each display: slots 0 to 3 are the visible part as left, top,
// right and bottom, and slots 4 to 7 the display's own edges. The rectangle from 1000 to 1500 is
// split at 1280, where the second display begins. A display without any overlap gets four zeros.
TEST_F(WindowServicesTest, VisibleRectsOfEachDisplay) {
    g_displays = {{0, 0, 1280, 720}, {1280, -100, 1920, 1080}};
    const struct {
        double x1, y1, x2, y2;
        std::vector<double> first, second;  // slots 0 to 3 of each display
    } cases[] = {
        {0, 0, 1280, 720, {0, 0, 1280, 720}, {0, 0, 0, 0}},
        {1000, 100, 1500, 500, {1000, 100, 1280, 500}, {1280, 100, 1500, 500}},
        {1280, 0, 1300, 10, {0, 0, 0, 0}, {1280, 0, 1300, 10}},  // touching is not overlapping
        {NAN, 0, 5000, 5000, {0, 0, 0, 0}, {0, 0, 0, 0}},        // a bound that is no number
        {-50, -200, 10, 10, {0, 0, 10, 10}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        double* block = nullptr;
        ASSERT_EQ(Display_Get_Visible_Rects(c.x1, c.y1, c.x2, c.y2, &block), 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(block[i], c.first[static_cast<size_t>(i)]) << c.x1 << " slot " << i;
            EXPECT_EQ(block[8 + i], c.second[static_cast<size_t>(i)]) << c.x1 << " slot " << i;
        }
        // Edges, not sizes: the second display ends at 1280 + 1920 = 3200 and -100 + 1080 = 980.
        const double edges[] = {0, 0, 1280, 720, 1280, -100, 3200, 980};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(block[4 + i], edges[i]);
            EXPECT_EQ(block[12 + i], edges[4 + i]);
        }
        // The block is allocated by the callee and belongs to the caller, who releases it with
        // free.
        free(block);
    }
    g_displays.clear();
    // A pointer that is not null beforehand shows that the function itself writes the null.
    double* none = reinterpret_cast<double*>(1);
    EXPECT_EQ(Display_Get_Visible_Rects(0, 0, 10, 10, &none), 0);
    EXPECT_EQ(none, nullptr) << "nothing is allocated without a display";
}

// A leading quote alone decides: the first and the last character are then dropped, whatever the
// last one is, so "Half with only an opening quote loses its f. A text of one quote gives an empty
// string, and quotes inside a text that starts otherwise stay.
TEST_F(WindowServicesTest, CaptionQuotes) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"\"My Game\"", "My Game"},
                 {"\"Half", "Hal"},
                 {"\"", ""},
                 {"Plain", "Plain"},
                 {"", ""},
                 {"\"\"", ""},
                 {"A \"quoted\" word", "A \"quoted\" word"}};
    for (const auto& c : cases) EXPECT_EQ(StripCaptionQuotes(c.text), c.shown) << c.text;
    PropagateGameName("\"Night Shift\"");
    EXPECT_EQ(g_WindowState.displayedGameName, "Night Shift");
    PropagateGameName(nullptr);
    EXPECT_EQ(g_WindowState.displayedGameName, "Zorvo") << "the build's display name";
    PropagateCopyright(nullptr);
    EXPECT_FALSE(g_WindowState.hasCopyright);
}

// The smaller of the two ratios scales both sides. For 2560 x 1440 in 1280 x 700 these are 0.5 and
// about 0.486, so the height becomes 700 and the width 2560 * 700 / 1440 = 1244.44. A size that
// already fits is not enlarged.
TEST_F(WindowServicesTest, FittingKeepsTheAspect) {
    const struct {
        float w, h, availableW, availableH, fittedW, fittedH;
    } cases[] = {
        {800, 480, 1280, 700, 800, 480},  // fits
        {2560, 1440, 1280, 700, 1244.4445f, 700},
        {3000, 1000, 1280, 700, 1280, 426.66666f},
        {1000, 3000, 1280, 700, 233.33334f, 700},
        {800, 480, 0, 0, 800, 480},  // no display: the size as it is
    };
    for (const auto& c : cases) {
        float w = c.w, h = c.h;
        FitContentSize(c.availableW, c.availableH, &w, &h);
        EXPECT_FLOAT_EQ(w, c.fittedW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(h, c.fittedH) << c.w << "x" << c.h;
    }
}

// Half of the free space is added to the display's origin: (1920 - 800) / 2 = 560 and (1080 - 480)
// / 2 = 300. Without the origin, the window would land on the wrong display.
TEST_F(WindowServicesTest, CentringIncludesTheDisplaysOrigin) {
    int32_t x = 0, y = 0;
    CenteredPosition({0, 0, 1920, 1080}, 800, 480, &x, &y);
    EXPECT_EQ(x, 560);
    EXPECT_EQ(y, 300);
    CenteredPosition({1920, 200, 1280, 1024}, 800, 480, &x, &y);
    EXPECT_EQ(x, 1920 + 240) << "a second display to the right";
    EXPECT_EQ(y, 200 + 272);
    CenteredPosition({-1280, 0, 1280, 720}, 800, 480, &x, &y);
    EXPECT_EQ(x, -1280 + 240) << "a display to the left";
}

TEST_F(WindowServicesTest, TheCursorStaysBalanced) {
    HideMouseCursor();
    HideMouseCursor();
    ShowMouseCursor();
    EXPECT_FALSE(g_WindowState.cursorHidden) << "hiding twice and showing once leaves it visible";
    // The second hide does not reach the backend, so there are two calls for three requests.
    EXPECT_EQ(g_cursor, (std::vector<bool>{false, true}));
    g_WindowState.mainWindowCursor = -1;
    ApplyCursorRule();
    EXPECT_TRUE(g_WindowState.cursorHidden) << "an engine cursor of none hides it";
    g_WindowState.mainWindowCursor = 0;
    ApplyCursorRule();
    EXPECT_TRUE(g_WindowState.cursorHidden) << "the rule never shows a hidden cursor";
    ShowMouseCursor();
    ApplyCursorRule();
    EXPECT_FALSE(g_WindowState.cursorHidden);
}

TEST_F(WindowServicesTest, WithoutABackendTheValuesAreKept) {
    // Replaces the backend that SetUp filled, so no hook is set and the calls below must do
    // without one.
    ScopedValue<WindowBackend> none(g_WindowBackend, WindowBackend{});
    CreateDesktopWindow(640, 360);
    EXPECT_EQ(g_WindowState.windowWidth, 640);
    EXPECT_EQ(g_WindowState.regionHeight, 360);
    EXPECT_TRUE(g_WindowState.passedInitialSetup);
    EXPECT_EQ(GetWindowX(), 0);
    g_WindowState.fullscreen = true;
    SetWindowPosition(10, 10);  // ignored in full screen
    Window_Center();
}

// The pacer on a clock that moves only when slept on, and a little on every reading.
int64_t g_now = 0;
// The deadlines passed to the sleep hook, in order, so a test can check when a sleep was meant to
// end and not just that it happened.
std::vector<int64_t> g_sleeps;
int64_t g_budgets = 0;

class FramePacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000000;
        g_sleeps.clear();
        g_budgets = 0;
        // Each reading moves the clock by 10, which is what lets the pacer's spin end: on a clock
        // that stood still it would loop forever.
        g_FramePacer.clock = [] { return g_now += 10; };
        g_FramePacer.sleepUntil = [](int64_t deadline) {
            g_sleeps.push_back(deadline);
            // A deadline already past must not turn the clock back.
            if (deadline > g_now) g_now = deadline;
        };
        g_FramePacer.swapPaces = false;
        // Comes after the clock hook is in place, so that the start time is taken from the
        // hand-driven clock.
        FramePacer_Start(0.0);
    }
    ScopedValue<FramePacer> m_pacer{g_FramePacer};
};

TEST_F(FramePacerTest, BlanksAreCountedFromTheClock) {
    EXPECT_EQ(FramePacer_Period(), 16666) << "an unknown refresh keeps 60 Hz";
    EXPECT_EQ(FramePacer_CurrentVSync(), 0);
    // Three whole periods after the start; the extra tens from the readings are far too small to
    // reach a fourth. Periods are whole microseconds, rounded down: 1000000 / 60 = 16666 and
    // 1000000 / 120 = 8333.
    g_now += 16666 * 3;
    EXPECT_EQ(FramePacer_CurrentVSync(), 3);
    FramePacer_SetRefresh(120);
    EXPECT_EQ(FramePacer_Period(), 8333);
}

TEST_F(FramePacerTest, WaitingSleepsToJustBeforeTheBlankAndSpinsTheRest) {
    int64_t t0 = g_FramePacer.t0;
    WaitForVBlank(1);
    ASSERT_EQ(g_sleeps.size(), 1u);
    EXPECT_EQ(g_sleeps[0], t0 + 16666 - kInitialSpinMargin);
    EXPECT_GE(g_now, t0 + 16666) << "returns at the blank, not before";
    EXPECT_EQ(g_FramePacer.lastVSync, 1);
    // Kept because the next wait sleeps with this margin and may then change it; the deadline
    // checked further down has to use the value from before.
    int64_t narrowed = g_FramePacer.spinMargin;
    EXPECT_LT(narrowed, kInitialSpinMargin) << "a punctual wake narrows the margin";
    EXPECT_GE(narrowed, kLeastSpinMargin);
    // Two blanks ahead: the clean-up gets one period less the margin first.
    WaitForVBlank(2, [](int64_t budget) {
        g_budgets = budget;
        return int64_t{0};
    });
    EXPECT_EQ(g_budgets, 16666 - 2000);
    // The count goes on from the last blank: 1 + 2 = 3.
    EXPECT_EQ(g_FramePacer.lastVSync, 3);
    EXPECT_EQ(g_sleeps.back(), t0 + 3 * 16666 - narrowed);
    // A late frame does not try to catch up: the wait counts from the blank reached.
    g_now += 16666 * 5;
    // The clock stood at blank 3 and has moved on five periods, so blank 8 is the one recorded,
    // not 4.
    WaitForVBlank(1);
    EXPECT_EQ(g_FramePacer.lastVSync, 8) << "the blank reached";
}

// The margin follows how late most sleeps wake: when they wake late, the next ones end that much
// earlier, so that the wait still ends at its blank; a rare very late wake does not widen it.
TEST_F(FramePacerTest, TheSpinFollowsHowLateMostSleepsWake) {
    // Static, so that the lambda can use it without a capture, as the other hooks do. It is set
    // before each group of waits.
    static int64_t lateness;
    g_FramePacer.sleepUntil = [](int64_t deadline) {
        g_sleeps.push_back(deadline);
        if (deadline + lateness > g_now) g_now = deadline + lateness;
    };
    lateness = 400;
    // This many waits are enough for the margin to settle on the 400 late wakes.
    for (int frame = 0; frame < kLateWakes; ++frame) WaitForVBlank(1);
    int64_t widened = g_FramePacer.spinMargin;
    EXPECT_GT(widened, 400) << "wider than the late wakes";
    EXPECT_LE(widened, kMostSpinMargin);
    // The time of the next blank, counted from the start and not from the last wake, so lateness
    // does not add up. The cast makes the product 64 bits wide.
    int64_t blank = g_FramePacer.t0 + static_cast<int64_t>(g_FramePacer.lastVSync + 1) * 16666;
    WaitForVBlank(1);
    EXPECT_EQ(g_sleeps.back(), blank - widened) << "the next sleep ends that much earlier";
    // Allows two clock readings of 10 each past the blank.
    EXPECT_LE(g_now, blank + 20) << "and the wait still ends at its blank";

    lateness = 100000;  // one sleep preempted for 100 ms
    WaitForVBlank(1);
    // One outlier leaves the margin exactly as it was; following it would mean spinning for whole
    // frames.
    EXPECT_EQ(g_FramePacer.spinMargin, widened);

    lateness = 0;
    // The same number of punctual waits outweighs the earlier late ones.
    for (int frame = 0; frame < kLateWakes; ++frame) WaitForVBlank(1);
    EXPECT_LT(g_FramePacer.spinMargin, 100) << "punctual wakes narrow it";
    EXPECT_GE(g_FramePacer.spinMargin, kLeastSpinMargin);
}

TEST_F(FramePacerTest, WhenPresentingWaitsThePacerDoesNot) {
    g_FramePacer.swapPaces = true;
    g_now += 16666 * 2 + 100;
    // With swapPaces set, this only records the blank the clock has reached, two periods on, and
    // returns without sleeping.
    WaitForVBlank(1);
    EXPECT_TRUE(g_sleeps.empty());
    EXPECT_EQ(g_FramePacer.lastVSync, 2);
    FramePacer_Presented();
    // The clock is still within the second period, so the third blank comes from the present
    // alone.
    EXPECT_EQ(FramePacer_CurrentVSync(), 3) << "the present is the blank";
}

}  // namespace
