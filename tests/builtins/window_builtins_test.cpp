// The display and window builtins over the window services (a recording back end stands in for
// the platform window), and the mouse through the room's views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/graphic_builtins.h"
#include "runner/builtins/window_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/room.h"
#include "runner/object/room_views.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/platform/window_services.h"
#include "runner/render/display_options.h"
#include "runner/render/graphics_display.h"
#include "runner/render/window_views.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::BytesOf;
using builtin_test::NumberOf;
using builtin_test::NumbersOf;
using test_values::Num;
using test_values::Str;

// What the recording back end was asked to do.
struct WindowCalls {
    // Calls in the order they arrive, as text, so a test can compare the order along with the
    // arguments.
    std::vector<std::string> log;
    // What the back end reports as the connected displays; a test fills it before the call that
    // asks for them.
    std::vector<DisplayRect> displays;
};
// The back end's lambdas capture nothing, so they reach the record through this global. It
// outlives each test, which is why SetUp starts it afresh.
WindowCalls g_calls;

// The ScopedValue members take hold when the fixture is built, before SetUp, and let go when it is
// destroyed, after TearDown. SetUp may therefore write to the globals they cover, such as the back
// end, without restoring them itself.
class WindowBuiltinsTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        m_savedRoom = g_RunnerState.runRoom;
        InitGraphicFunctions();
        g_calls = WindowCalls{};
        WindowBackend backend;
        backend.setWindowSize = [](int32_t w, int32_t h) {
            g_calls.log.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
        };
        backend.setPosition = [](int32_t x, int32_t y) {
            g_calls.log.push_back("position " + std::to_string(x) + "," + std::to_string(y));
        };
        backend.center = [] { g_calls.log.push_back("center"); };
        backend.setCursorVisible = [](bool visible) { g_calls.log.push_back(visible ? "show" : "hide"); };
        backend.displays = [](std::vector<DisplayRect>* out) { *out = g_calls.displays; };
        backend.warpMouse = [](int32_t x, int32_t y) {
            g_calls.log.push_back("warp " + std::to_string(x) + "," + std::to_string(y));
        };
        g_WindowBackend = backend;
        INITIALIZE_Graphics_Window();
    }
    // The room is put back here and not in a destructor: gtest runs TearDown while the fixture
    // still exists, and the mouse tests point runRoom at a room that is a member of their fixture.
    void TearDown() override {
        g_RunnerState.runRoom = m_savedRoom;
        INITIALIZE_Graphics_Window();
        BuiltinTest::TearDown();
    }

    CRoom* m_savedRoom = nullptr;
    // With a second argument the global starts the test at that value; with the global alone it
    // keeps what it had and is only put back afterwards.
    ScopedValue<WindowBackend> m_backend{g_WindowBackend, WindowBackend{}};
    ScopedValue<WindowState> m_state{g_WindowState, WindowState{}};
    ScopedValue<DisplayOptions> m_options{g_DisplayOptions, DisplayOptions{}};
    ScopedValue<DisplayTimingLink> m_link{g_DisplayTimingLink, DisplayTimingLink{}};
    ScopedValue<int32_t> m_margin{g_Clock.sleepMargin};
    ScopedValue<bool> m_drawAutomatic{g_RunGlobals.drawAutomatic};
    ScopedValue<bool> m_dontMove{g_WindowViews.dontMoveWindow, false};
    ScopedValue<uint32_t> m_outside{g_WindowViews.outsideViewColour};
    ScopedValue<int32_t> m_dw{g_GraphicsView.deviceWidth}, m_dh{g_GraphicsView.deviceHeight},
        m_cw{g_GraphicsView.clientWidth}, m_ch{g_GraphicsView.clientHeight};
    ScopedValue<int32_t> m_aw{g_GameHeader.applicationWidth}, m_ah{g_GameHeader.applicationHeight};
    ScopedValue<bool> m_keep{g_GraphicsContext.keepAspectRatio, false},
        m_newRuntime{g_RunnerState.newRuntime, false};
    ScopedValue<int32_t> m_mx{g_InputState.mouseX[0]}, m_my{g_InputState.mouseY[0]};
};

TEST_F(WindowBuiltinsTest, SizePositionRectangleAndCentreReachTheWindow) {
    g_WindowState.windowWidth = 640;
    g_WindowState.windowHeight = 480;
    // The calls a case expects, in order; an empty list means the back end must not be reached.
    struct Case {
        const char* name;
        std::vector<double> args;
        std::vector<std::string> calls;
    };
    // A width of 0 or a height of -1 stops the call before the window. A rectangle arrives as two
    // calls, the position first and then the size.
    const Case cases[] = {
        {"window_set_size", {0, 600}, {}},
        {"window_set_size", {800, -1}, {}},
        {"window_set_size", {800, 600}, {"size 800x600"}},
        {"window_set_position", {10, 20}, {"position 10,20"}},
        {"window_set_rectangle", {5, 6, 1024, 768}, {"position 5,6", "size 1024x768"}},
        {"window_center", {}, {"center"}},
        {"window_mouse_set", {7, 9}, {"warp 7,9"}},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so calls of the case before do not count.
        g_calls.log.clear();
        std::vector<ZVRValue> args;
        for (double a : c.args) args.push_back(Num(a));
        CallWith(c.name, args);
        EXPECT_EQ(g_calls.log, c.calls) << c.name;
    }
    // The flag starts false in the fixture, so it was one of the calls above that set it.
    EXPECT_TRUE(g_WindowViews.dontMoveWindow);
    // A full-screen window is not centred.
    Call("window_set_fullscreen", {Num(1)});
    g_calls.log.clear();
    Call("window_center");
    EXPECT_TRUE(g_calls.log.empty());
}

TEST_F(WindowBuiltinsTest, FullScreenCursorAndTimingKeepTheirValues) {
    Call("window_set_fullscreen", {Num(1)});
    EXPECT_TRUE(g_WindowState.fullscreen);
    EXPECT_EQ(g_DisplayOptions.doReset, 1);
    EXPECT_EQ(NumberOf(Call("window_get_fullscreen")), 1);

    // Both negative cursors, -1 and -5, hide the pointer and 0 shows it, which gives hide, show,
    // hide. The log was not emptied before, so it also shows that the full-screen call recorded
    // nothing.
    Call("window_set_cursor", {Num(-1)});
    EXPECT_EQ(NumberOf(Call("window_get_cursor")), -1);
    Call("window_set_cursor", {Num(0)});
    Call("window_set_cursor", {Num(-5)});
    EXPECT_EQ(g_calls.log, (std::vector<std::string>{"hide", "show", "hide"}));

    // The link holds pointers to these two locals, so the timing builtins read and write them
    // directly. It stays in place until m_link restores it after TearDown, so nothing in TearDown
    // may go through it.
    bool sleepTiming = false;
    double refresh = 75.0;
    g_DisplayTimingLink = DisplayTimingLink{&sleepTiming, &refresh};
    EXPECT_EQ(NumberOf(Call("display_get_frequency")), 75.0);
    // The method is read from the flag: false answers 1. Setting 2 or 1 leaves the flag false, and
    // only the 0 set below turns it true.
    EXPECT_EQ(NumberOf(Call("display_get_timing_method")), 1);
    Call("display_set_timing_method", {Num(2)});
    EXPECT_FALSE(sleepTiming);
    Call("display_set_timing_method", {Num(0)});
    EXPECT_TRUE(sleepTiming);
    EXPECT_EQ(NumberOf(Call("display_get_timing_method")), 0);
    Call("display_set_timing_method", {Num(1)});
    EXPECT_FALSE(sleepTiming);

    // The margin is read back as an unsigned 32-bit number, so -1 becomes 2^32 - 1 = 4294967295.
    Call("display_set_sleep_margin", {Num(-1)});
    EXPECT_EQ(NumberOf(Call("display_get_sleep_margin")), 4294967295.0);
    Call("draw_enable_drawevent", {Num(0)});
    EXPECT_FALSE(g_RunGlobals.drawAutomatic);
    // The full-screen call above left this at 1. It is cleared so that the 1 expected below can
    // only come from display_reset.
    g_DisplayOptions.doReset = 0;
    Call("display_reset", {Num(4), Num(1)});
    EXPECT_EQ(g_DisplayOptions.doReset, 1);
}

TEST_F(WindowBuiltinsTest, FixedAnswersClampsAndStoredValues) {
    struct Case {
        const char* setter;
        double value;
        const char* getter;
        double expected;
    };
    // The level is held between 0 and 1: 3 gives 1, -2 gives 0 and 0.5 stays. The border, icon,
    // on-top, sizeable and visible getters give the same answer whatever was set, so each case
    // sets the opposite. The colour is set under one spelling and read under the other.
    const Case cases[] = {
        {"draw_set_swf_aa_level", 3, "draw_get_swf_aa_level", 1},
        {"draw_set_swf_aa_level", -2, "draw_get_swf_aa_level", 0},
        {"draw_set_swf_aa_level", 0.5, "draw_get_swf_aa_level", 0.5},
        {"window_set_showborder", 1, "window_get_showborder", 0},
        {"window_set_showicons", 1, "window_get_showicons", 0},
        {"window_set_stayontop", 1, "window_get_stayontop", 0},
        {"window_set_sizeable", 1, "window_get_sizeable", 0},
        {"window_set_visible", 0, "window_get_visible", 1},
        {"window_set_colour", 0x123456, "window_get_color", 0x123456},
        {"display_set_ui_visibility", 1, "display_get_orientation", 0},
    };
    for (const Case& c : cases) {
        Call(c.setter, {Num(c.value)});
        EXPECT_EQ(NumberOf(Call(c.getter)), c.expected) << c.setter;
    }
    // The stored colour carries a top byte of FF, which the getter leaves out: 0x123456 was set
    // and read, 0xFF123456 is kept.
    EXPECT_EQ(g_WindowViews.outsideViewColour, 0xFF123456u);
    EXPECT_EQ(NumberOf(Call("display_set_windows_alternate_sync", {Num(1)})), 0);
    Call("draw_enable_swf_aa", {Num(1)});
    EXPECT_TRUE(g_DisplayOptions.swfAA);
}

TEST_F(WindowBuiltinsTest, TheCaptionIsEmptyUntilStored) {
    EXPECT_EQ(BytesOf(Call("window_get_caption")), "");
    Call("window_set_caption", {Str("Zorvo")});
    EXPECT_EQ(BytesOf(Call("window_get_caption")), "Zorvo");
}

TEST_F(WindowBuiltinsTest, VisibleRectsAreEightNumbersPerDisplay) {
    // A display is given as left, top, width and height; the second starts where the first ends
    // and reaches 1920 + 1280 = 3200. The builtin takes left, top, right and bottom instead, here
    // an area that spans both displays.
    g_calls.displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    ZVRValue rects = Call("window_get_visible_rects", {Num(1800), Num(100), Num(2000), Num(200)});
    ASSERT_EQ(rects.kind, VALUE_ARRAY);
    ASSERT_EQ(rects.pRefArray->length, 16);
    // For each display, first the part of the asked area that lies on it, then the display itself,
    // both as left, top, right, bottom. The area from 1800 to 2000 is split at 1920: 1800 to 1920
    // on the first display, 1920 to 2000 on the second.
    const double expected[16] = {1800, 100, 1920, 200, 0,    0, 1920, 1080,
                                 1920, 100, 2000, 200, 1920, 0, 3200, 1024};
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(rects.pRefArray->m_Array[i].val, expected[i]) << i;
    // Without displays the answer is undefined, not an empty array, so a script has to check the
    // kind before it reads elements.
    g_calls.displays.clear();
    EXPECT_EQ(Call("window_get_visible_rects", {Num(0), Num(0), Num(1), Num(1)}).kind, VALUE_UNDEFINED);
}

// A 640 x 480 window showing a 640 x 480 surface; room 1280 x 960.
class WindowViewsMouseTest : public WindowBuiltinsTest {
protected:
    // The base SetUp goes first because it saves the current runRoom; run later, it would save the
    // address of m_room and TearDown would leave that behind.
    void SetUp() override {
        WindowBuiltinsTest::SetUp();
        g_GraphicsView.deviceWidth = g_GraphicsView.clientWidth = 640;
        g_GraphicsView.deviceHeight = g_GraphicsView.clientHeight = 480;
        g_GameHeader.applicationWidth = 640;
        g_GameHeader.applicationHeight = 480;
        // The room is twice the window in both directions, so a position mapped over the whole
        // window doubles.
        m_room.m_width = 1280;
        m_room.m_height = 960;
        g_RunnerState.runRoom = &m_room;
    }
    // A visible view of the room and its definition in the view table.
    void View(int32_t index, float x, float y, float w, float h, float px, float py, float pw, float ph,
              int32_t surface = -1) {
        // The view is described twice, in the room and in the view table, with the same surface in
        // both. The view number must have an entry in m_pViews, since it is used without a check.
        CViewKF& v = *m_room.m_pViews[index];
        v.visible = true;
        v.surfaceId = surface;
        // The order changes here: View takes the room area first and the window area second, while
        // the definition takes the window area first.
        GR_Window_View_Define(index, px, py, pw, ph, x, y, w, h, 0, surface, -1);
    }
    // Moves the pointer of device 0, the one that the window builtins in these tests read.
    void Mouse(int32_t x, int32_t y) {
        g_InputState.mouseX[0] = x;
        g_InputState.mouseY[0] = y;
    }
    CRoom m_room;
};

TEST_F(WindowViewsMouseTest, ThePointerThroughTheViewUnderIt) {
    // Without views the whole window maps onto the room.
    Mouse(320, 240);
    // 320 of 640 window pixels is half of the room's 1280, so 640; 240 of 480 is half of 960, so
    // 480.
    EXPECT_EQ(NumberOf(Call("window_views_mouse_get_x")), 640);
    EXPECT_EQ(NumberOf(Call("window_views_mouse_get_y")), 480);
    // A window of no size leaves the position as it is.
    g_GraphicsView.clientWidth = g_GraphicsView.clientHeight = 0;
    EXPECT_EQ(NumberOf(Call("window_views_mouse_get_x")), 320);
    EXPECT_EQ(NumberOf(Call("window_views_mouse_get_y")), 240);
    // The views below are placed in window pixels, so the window gets its size back first.
    g_GraphicsView.clientWidth = 640;
    g_GraphicsView.clientHeight = 480;

    // Two overlapping views, 0 on the left half and 1 across the middle, and a view that draws
    // into a surface over everything.
    View(0, 0, 0, 320, 480, 0, 0, 320, 480);
    // View 1 covers window x 160 to 480 and y 0 to 240 and shows the room from (1000, 500) at the
    // same scale. A position through it therefore moves by 840 across and 500 down.
    View(1, 1000, 500, 320, 240, 160, 0, 320, 240);
    // View 2 covers the whole window, but its room area starts at (5000, 5000). If the pointer
    // were ever taken through it, the numbers below would be far off.
    View(2, 5000, 5000, 640, 480, 0, 0, 640, 480, 3);
    struct Case {
        int32_t wx, wy;
        int32_t rx, ry;
        int32_t id;
    };
    // At (200, 100) the pointer is 40 right of view 1's left edge and 100 below its top, so 1000 +
    // 40 and 500 + 100. At (600, 400) view 0's mapping is carried on past its edge, which gives a
    // position although the id is -1.
    const Case cases[] = {
        {200, 100, 1040, 600, 1},  // inside both: view 1 wins
        {100, 300, 100, 300, 0},   // view 0 only
        {600, 400, 600, 400, -1},  // outside both: through view 0
    };
    for (const Case& c : cases) {
        Mouse(c.wx, c.wy);
        EXPECT_EQ(NumberOf(Call("window_views_mouse_get_x")), c.rx) << c.wx << "," << c.wy;
        EXPECT_EQ(NumberOf(Call("window_views_mouse_get_y")), c.ry) << c.wx << "," << c.wy;
        EXPECT_EQ(GR_Window_Views_Get_ID(static_cast<float>(c.wx), static_cast<float>(c.wy)), c.id);
    }
    // Through one named view; a view that cannot convert answers 0.
    Mouse(200, 100);
    // The same pointer gives 200 through view 0 and 1040 through view 1: the named view decides,
    // not the one that wins under the pointer.
    EXPECT_EQ(NumberOf(Call("window_view_mouse_get_x", {Num(0)})), 200);
    EXPECT_EQ(NumberOf(Call("window_view_mouse_get_x", {Num(1)})), 1040);
    EXPECT_EQ(NumberOf(Call("window_view_mouse_get_y", {Num(31)})), 0);
    EXPECT_EQ(NumberOf(Call("window_view_mouse_get_y", {Num(-1)})), 0);
    // The plain window position is not changed by the views.
    EXPECT_EQ(NumberOf(Call("window_mouse_get_x")), 200);
    EXPECT_EQ(NumberOf(Call("window_mouse_get_y")), 100);
    // Devices outside 0 to 9 give 0.
    int32_t x = 1, y = 1;
    // Both variables start at 1 so that the zeros below are seen to be written and not left over.
    GR_Window_Views_Mouse_Get_XY(x, y, 10);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(WindowViewsMouseTest, WithoutARoomThePointerIsTheWindowPositionLessTheLetterbox) {
    g_RunnerState.runRoom = nullptr;
    g_GraphicsView.deviceWidth = g_GraphicsView.clientWidth = 1000;
    g_GraphicsView.deviceHeight = g_GraphicsView.clientHeight = 500;
    g_GameHeader.applicationWidth = 400;
    g_GameHeader.applicationHeight = 300;
    g_GraphicsContext.keepAspectRatio = true;
    Mouse(500, 250);
    // A 400 x 300 surface in a 1000 x 500 window is scaled by 500 / 300, so it is 666.7 wide with
    // a bar of 166.7 on each side. The bar counts as 166, which leaves 334. The height is filled,
    // so y stays at 250.
    EXPECT_EQ(NumberOf(Call("window_views_mouse_get_x")), 500 - 166);
    EXPECT_EQ(NumberOf(Call("window_views_mouse_get_y")), 250);
    EXPECT_EQ(GR_Window_Views_Get_ID(500, 250), -1);
    // The surface's place in the window: a 666.7 x 500 box in the middle.
    InitZorvoFunctions();
    // The answer is left, top, right, bottom. The right edge follows from the left edge already
    // cut to 166; with uncut numbers 166.7 + 666.7 would give 833.
    EXPECT_EQ(NumbersOf(Call("application_get_position")), std::vector<double>({166, 0, 832, 500}));
}

// The device builtins read each device's pointer through the views as the window builtins do.
TEST_F(WindowViewsMouseTest, DevicePositionsAreRoomPositionsThroughTheViews) {
    InitZorvoFunctions();
    // The fixture puts back only the position of device 0, so the test looks after device 2
    // itself.
    ScopedValue<int32_t> x2{g_InputState.mouseX[2]}, y2{g_InputState.mouseY[2]};
    View(0, 0, 0, 320, 480, 0, 0, 320, 480);
    View(1, 1000, 500, 320, 240, 160, 0, 320, 240);
    Mouse(200, 100);
    g_InputState.mouseX[2] = 100;
    g_InputState.mouseY[2] = 300;
    // Device 0 stands at (200, 100), where view 1 adds 840 and 500. Device 2 stands at (100, 300),
    // left of view 1 and below it, so view 0 leaves its position unchanged.
    const struct {
        int32_t device;
        double x, y;
    } cases[] = {
        {0, 1040, 600},  // under view 1
        {2, 100, 300},   // under view 0
        {10, 0, 0},      // no such device
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberOf(Call("device_mouse_x", {Num(c.device)})), c.x) << c.device;
        EXPECT_EQ(NumberOf(Call("device_mouse_y", {Num(c.device)})), c.y) << c.device;
    }
    EXPECT_EQ(NumberOf(Call("device_mouse_raw_x", {Num(0)})), 200) << "the raw position stays the window's";
}

}  // namespace
