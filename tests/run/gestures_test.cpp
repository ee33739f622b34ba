// The gesture recognisers driven by the mouse as device 0, step by step on a hand-set clock: the
// events each step queues (kinds and their map values), the touch actions' history, and the
// settings. Without a window the display counts 72 dots per inch.
#include "runner/run/gestures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/room.h"
#include "runner/platform/gesture_settings.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/gui_space.h"
#include "runner/platform/input_state.h"
#include "runner/platform/view_input.h"
#include "runner/render/window_views.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

namespace {

constexpr int64_t kMs = 1000;  // microseconds

// One queued event: its kind and a few of its map's values.
struct Seen {
    int32_t kind;
    int32_t map;
};

class GesturesTest : public ScriptRuntimeTest {
protected:
    void SetUp() override {
        ScriptRuntimeTest::SetUp();
        ResetGestures();
        g_InputState = InputState{};
        View_Reset();
        IO_Init();
    }
    void TearDown() override {
        ResetGestures();
        IO_Quit();
        g_InputState = InputState{};
        View_Reset();
        FreeAllDataStructures();
        ScriptRuntimeTest::TearDown();
    }
    // One step of the gesture phase at time `now` (ms), with device 0's button and position as
    // given; answers the kinds of the events the step queued.
    std::vector<int32_t> Step(int64_t nowMs, bool down, int32_t x = 0, int32_t y = 0) {
        if (down && (g_ViewInput.mouseButtons & kMouseBitLeft) == 0) View_MouseDown(kMouseBitLeft);
        if (!down && (g_ViewInput.mouseButtons & kMouseBitLeft) != 0) View_MouseUp(kMouseBitLeft);
        View_SetMousePosition(x, y);
        IO_Start_Step();
        int64_t now = nowMs * kMs;
        UpdateTouchActions(now);
        UpdateGestures(now);
        std::vector<int32_t> kinds;
        for (const CGestureEvent& event : g_GestureState.events) {
            kinds.push_back(event.kind);
            m_seen.push_back({event.kind, event.map});
        }
        ProcessGestureEvents();
        g_GestureState.events.clear();  // their maps stay readable for the test
        auto& gestures = g_GestureState.gestures;
        gestures.erase(
            std::remove_if(gestures.begin(), gestures.end(), [](const auto& g) { return g->state == -1; }),
            gestures.end());
        AddSingleFingerGestures(now);
        TestForNewPinches(now);
        TestForNewRotates(now);
        return kinds;
    }
    // A value of the last event of that kind's map.
    double Value(int32_t kind, const char* key) {
        for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it) {
            if (it->kind != kind) continue;
            CDS_Map* map = GetDsMap(it->map);
            if (map == nullptr) return -9999;
            RValue name{};
            ZVCreateString(&name, key);
            MapStore* store = map->Find(&name);
            FREE_RValue(&name);
            return store != nullptr ? store->m_Value.val : -9999;
        }
        return -9999;
    }
    std::vector<Seen> m_seen;
    // Views map through their own rectangles, as in a game without cameras.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, false};
};

using Kinds = std::vector<int32_t>;

TEST_F(GesturesTest, AQuickClickIsOneTap) {
    EXPECT_EQ(Step(0, true, 50, 50), Kinds{});
    EXPECT_EQ(Step(16, true, 50, 50), Kinds{});
    EXPECT_EQ(Step(33, false, 50, 50), Kinds{kEventTap}) << "in the step of the release";
    EXPECT_EQ(Value(kEventTap, "tapcount"), 1);
    EXPECT_EQ(Value(kEventTap, "rawposX"), 50);
    EXPECT_EQ(Value(kEventTap, "touch"), 0);
    // The tap waits for a second press, then ends: no more events.
    for (int64_t t = 50; t < 300; t += 16) EXPECT_EQ(Step(t, false, 50, 50), Kinds{}) << t;
    EXPECT_TRUE(g_GestureState.gestures.empty());
}

// Room positions go through the view under the finger, GUI positions through the GUI view's
// matrix: a 640 x 480 window, a 1280 x 960 room, view 1 showing (1000, 500) at port (160, 0).
TEST_F(GesturesTest, PositionsGoThroughTheViewUnderTheFingerAndTheGuiMatrix) {
    ScopedValue<CRoom*> room(g_RunnerState.runRoom);
    ScopedValue<int32_t> dw(g_GraphicsView.deviceWidth, 640), dh(g_GraphicsView.deviceHeight, 480),
        cw(g_GraphicsView.clientWidth, 640), ch(g_GraphicsView.clientHeight, 480),
        aw(g_GameHeader.applicationWidth, 640), ah(g_GameHeader.applicationHeight, 480);
    ScopedValue<GuiSpace> gui(g_GuiSpace);
    ScopedValue<float> scaleX(g_WindowViews.displayScaleX, 1.0f), scaleY(g_WindowViews.displayScaleY, 1.0f);
    CRoom hall;
    hall.m_width = 1280;
    hall.m_height = 960;
    g_RunnerState.runRoom = &hall;
    INITIALIZE_Graphics_Window();
    hall.m_pViews[1]->visible = true;
    hall.m_pViews[1]->surfaceId = -1;
    GR_Window_View_Define(1, 160, 0, 320, 240, 1000, 500, 320, 240, 0, -1, -1);
    g_GuiSpace.screenToGUI.m[0] = g_GuiSpace.screenToGUI.m[5] = 0.5f;
    Step(0, true, 200, 100);
    Step(16, true, 200, 100);
    EXPECT_EQ(Step(33, false, 200, 100), Kinds{kEventTap});
    const struct {
        const char* key;
        double value;
    } cases[] = {
        {"rawposX", 200}, {"rawposY", 100}, {"posX", 1040}, {"posY", 600}, {"guiposX", 100}, {"guiposY", 50},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(kEventTap, c.key), c.value) << c.key;
    INITIALIZE_Graphics_Window();
}

TEST_F(GesturesTest, TwoQuickClicksCountTapsAndMakeADoubleTap) {
    Step(0, true, 50, 50);
    EXPECT_EQ(Step(30, false, 50, 50), Kinds{kEventTap});
    EXPECT_EQ(Step(60, true, 51, 50), Kinds{}) << "the second press starts within 0.1 s";
    EXPECT_EQ(Step(90, false, 51, 50), (Kinds{kEventTap, kEventDoubleTap})) << "both in the same step";
    EXPECT_EQ(Value(kEventTap, "tapcount"), 2);
    EXPECT_EQ(Value(kEventDoubleTap, "rawposX"), 51);
}

TEST_F(GesturesTest, WithoutTapCountingATapComesAfterTheDoubleTapTime) {
    ScopedValue<bool> counting(g_GestureSettings.useTapCount, false);
    Step(0, true, 50, 50);
    EXPECT_EQ(Step(30, false, 50, 50), Kinds{});
    EXPECT_EQ(Step(100, false, 50, 50), Kinds{});
    EXPECT_EQ(Step(140, false, 50, 50), Kinds{kEventTap}) << "0.1 s after the press ended";
    EXPECT_EQ(Value(kEventTap, "tapcount"), 1);
    // A quick second click: a double tap and no tap.
    m_seen.clear();
    Step(200, true, 50, 50);
    Step(230, false, 50, 50);
    Step(260, true, 50, 50);
    EXPECT_EQ(Step(290, false, 50, 50), Kinds{kEventDoubleTap});
    for (const Seen& seen : m_seen) EXPECT_NE(seen.kind, kEventTap);
}

TEST_F(GesturesTest, HoldingStillStartsADragAndMovingDrags) {
    Step(0, true, 50, 50);
    EXPECT_EQ(Step(100, true, 50, 50), Kinds{});
    EXPECT_EQ(Step(200, true, 50, 50), Kinds{kEventDragStart}) << "held for more than 0.16 s";
    EXPECT_EQ(Value(kEventDragStart, "diffX"), 0);
    EXPECT_EQ(Value(kEventDragStart, "rawdiffY"), 0);
    EXPECT_EQ(Step(216, true, 50, 50), Kinds{}) << "no dragging event without movement";
    EXPECT_EQ(Step(232, true, 53, 50), Kinds{kEventDragging});
    EXPECT_EQ(Value(kEventDragging, "rawdiffX"), 3);
    EXPECT_EQ(Step(248, true, 53, 50), Kinds{});
    EXPECT_EQ(Step(264, false, 53, 50), Kinds{kEventDragEnd});
    EXPECT_EQ(Value(kEventDragEnd, "isflick"), 0);
}

TEST_F(GesturesTest, AFastReleaseIsAFlick) {
    Step(0, true, 10, 50);
    Step(16, true, 20, 50);  // 10 px in a step: 0.14 inch, a drag
    Step(32, true, 40, 50);
    EXPECT_EQ(Step(48, false, 40, 50), (Kinds{kEventDragEnd, kEventFlick}));
    EXPECT_EQ(Value(kEventDragEnd, "isflick"), 1);
}

TEST_F(GesturesTest, TouchActionsKeepTheirLast63Records) {
    Step(0, true, 0, 0);
    for (int i = 1; i < 70; ++i) Step(i * 10, true, i, 0);
    ASSERT_EQ(g_GestureState.touchActions.size(), 1u);
    const CTouchAction& touch = *g_GestureState.touchActions[0];
    EXPECT_EQ(touch.Count(), 63);
    EXPECT_EQ(touch.Latest()->rawX, 69);
    EXPECT_EQ(touch.history[touch.oldest].rawX, 7);
    EXPECT_EQ(touch.start.rawX, 0);
    EXPECT_NEAR(touch.Latest()->velocityX, (1.0f / 72.0f) / 0.01f, 1e-4);
    // The first record's velocity is 0; so is one at the same time as the one before.
    CTouchAction fresh;
    fresh.AddRecord(5, 100, 100);
    EXPECT_EQ(fresh.Latest()->velocityX, 0.0f);
    fresh.AddRecord(5, 200, 100);
    EXPECT_EQ(fresh.Latest()->velocityX, 0.0f);
    // A released action stays for the step of its release.
    Step(800, false, 69, 0);
    EXPECT_EQ(g_GestureState.touchActions.size(), 1u);
    EXPECT_TRUE(g_GestureState.touchActions[0]->released);
    Step(816, false, 69, 0);
    EXPECT_TRUE(g_GestureState.touchActions.empty());
}

// Two fingers: the mouse (device 0) and device 1 driven directly.
class TwoFingerTest : public GesturesTest {
protected:
    std::vector<int32_t> Step2(int64_t nowMs, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                               bool down = true) {
        // Device 1 is fed after the view's copy, as another pointer source would.
        m_device1 = {x1, y1, down};
        std::vector<int32_t> kinds = Step(nowMs, down, x0, y0);
        // The two-finger events only: each finger also makes one-finger gestures.
        kinds.erase(
            std::remove_if(kinds.begin(), kinds.end(), [](int32_t k) { return k < kEventPinchStart; }),
            kinds.end());
        return kinds;
    }
    struct Finger {
        int32_t x, y;
        bool down;
    } m_device1{0, 0, false};
    ScopedValue<InputStepHooks> m_hooks{g_InputStepHooks};
    void SetUp() override {
        GesturesTest::SetUp();
        g_InputStepHooks.inputSinkStep = [] {
            TwoFingerTest* self = s_current;
            g_InputState.mouseX[1] = self->m_device1.x;
            g_InputState.mouseY[1] = self->m_device1.y;
            g_InputState.buttonDown[1][0] = self->m_device1.down ? 1 : 0;
        };
        s_current = this;
    }
    static TwoFingerTest* s_current;
};
TwoFingerTest* TwoFingerTest::s_current = nullptr;

TEST_F(TwoFingerTest, SpreadingTwoFingersPinchesOut) {
    Step2(0, 100, 100, 200, 100);
    Step2(16, 100, 100, 200, 100);
    EXPECT_TRUE(g_GestureState.events.empty());
    // The second finger moves straight away from the still first one by more than 0.1 inch.
    Kinds kinds = Step2(32, 100, 100, 220, 100);
    EXPECT_EQ(kinds, Kinds{}) << "the pinch starts at the end of the step";
    EXPECT_EQ(Step2(48, 100, 100, 240, 100), Kinds{kEventPinchStart});
    EXPECT_EQ(Value(kEventPinchStart, "relativescale"), 1);
    EXPECT_EQ(Value(kEventPinchStart, "rawmidpointX"), 170);
    EXPECT_EQ(Step2(64, 100, 100, 280, 100), Kinds{kEventPinchOut});
    EXPECT_NEAR(Value(kEventPinchOut, "relativescale"), 180.0 / 140.0, 1e-5);
    EXPECT_NEAR(Value(kEventPinchOut, "absolutescale"), 180.0 / 140.0, 1e-5);
    EXPECT_EQ(Step2(80, 100, 100, 280, 100), Kinds{}) << "no movement, no event";
    EXPECT_EQ(Step2(96, 100, 100, 250, 100), Kinds{kEventPinchIn});
    Kinds end = Step2(112, 100, 100, 250, 100, false);
    EXPECT_NE(std::find(end.begin(), end.end(), kEventPinchEnd), end.end()) << "lifting ends it";
}

TEST_F(TwoFingerTest, MovingAtARightAngleStartsNoPinch) {
    Step2(0, 100, 100, 200, 100);
    for (int i = 1; i < 10; ++i) Step2(i * 16, 100, 100, 200, 100 + i * 10);
    for (const auto& gesture : g_GestureState.gestures) EXPECT_NE(gesture->kind, kGesturePinch);
}

TEST_F(TwoFingerTest, ASteadyTurnStartsARotate) {
    // The line between the fingers turns by about 3 degrees every 20 ms: 12 degrees in 0.2 s.
    const double kRadians = 3.14159265358979 / 180.0;
    bool started = false;
    for (int i = 0; i <= 12; ++i) {
        double angle = i * 3.0 * kRadians;
        auto x1 = static_cast<int32_t>(200 + 100 * std::sin(angle));
        auto y1 = static_cast<int32_t>(200 + 100 * std::cos(angle));
        Kinds kinds = Step2(i * 20, 200, 200, x1, y1);
        if (std::find(kinds.begin(), kinds.end(), kEventRotateStart) != kinds.end()) started = true;
    }
    EXPECT_TRUE(started);
    EXPECT_GT(std::fabs(Value(kEventRotating, "relativeangle")), 0.5);
    EXPECT_LT(std::fabs(Value(kEventRotating, "relativeangle")), 10.0);
}

TEST_F(TwoFingerTest, APinchThatStartsWithTheFingersTogetherNeverScales) {
    // The second finger moves onto the first: the pinch's first update finds them at one point, so
    // its start distance is 0 and its previous distance stays 0.
    Step2(0, 100, 100, 200, 100);
    Step2(16, 100, 100, 150, 100);
    EXPECT_EQ(Step2(32, 100, 100, 100, 100), Kinds{kEventPinchStart});
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Step2(32 + i * 16, 100, 100, 100 + i * 20, 100), Kinds{}) << i;
}

TEST_F(GesturesTest, TheGestureSettingsHaveTheirDefaults) {
    GestureSettings defaults;
    EXPECT_EQ(defaults.dragTime, 160000);
    EXPECT_FLOAT_EQ(defaults.dragDistance, 0.1f);
    EXPECT_FLOAT_EQ(defaults.flickSpeed, 2.0f);
    EXPECT_EQ(defaults.doubleTapTime, 100000);
    EXPECT_EQ(defaults.rotateTime, 160000);
    EXPECT_FLOAT_EQ(defaults.rotateAngle, 5.0f);
    EXPECT_TRUE(defaults.useTapCount);
    EXPECT_EQ(ConvertGestureEventToKFEvent(3, true), 67);
    EXPECT_EQ(ConvertGestureEventToKFEvent(13, false), -1);
}

TEST_F(GesturesTest, NoObjectWithAGestureEventMeansNoTouchActions) {
    EXPECT_FALSE(UsesGestures());
    View_MouseDown(kMouseBitLeft);
    IO_Start_Step();
    HandleGestures();
    EXPECT_TRUE(g_GestureState.touchActions.empty());
    EXPECT_EQ(g_GestureState.countUsesGestures, 0) << "counted once";
}

}  // namespace
