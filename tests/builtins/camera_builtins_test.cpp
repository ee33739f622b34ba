// The camera and view builtins through the builtin table: ids and their reuse, the defaults of
// the two ways of making a camera, argument-count refusals, unknown ids answering their defaults,
// matrices in and out, the followed target as a reference, scripts, following with its clamps,
// the views of the current room, and the window position in the room through the cameras of the
// views.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runner/builtins/graphic_builtins.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/room.h"
#include "runner/object/room_views.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/render/camera_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_targets.h"
#include "runner/render/window_views.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/camera_follow_world.h"
#include "tests/support/scoped_value.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::NumberOf;
using test_values::Array;
using test_values::NewMethod;
using test_values::Num;
using test_values::Str;

using follow_world::FollowWorld;
using follow_world::g_world;
using follow_world::WorldRoom;
using follow_world::WorldTarget;

// Tests the camera and view builtins by writing through one call and reading back through another,
// or through the camera object that the manager holds for an id. The base fixture supplies the
// table and the calls by name; this one adds the camera functions and starts each test with an
// empty camera manager, default hooks and no default camera. The derived view fixture adds a room
// whose views name cameras by id. The last test then follows a window position through the view
// under it and that view's camera into room coordinates. Cameras, hooks, the current room and the
// active target are global state, so they are reset or restored around each test.
class CameraBuiltinsTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        // Has to follow the base SetUp, which empties the function table before filling it; names
        // registered earlier would be lost.
        CCameraManager::SetupVQLFunctions();
        // With no cameras left the ids start again at 0, which the tests on exact ids rely on.
        g_CM.Clean();
        g_world = FollowWorld{};
        m_savedRoom = g_RunnerState.runRoom;
    }
    void TearDown() override {
        g_RunnerState.runRoom = m_savedRoom;
        // Cameras can keep a script method alive, so they are cleared before the base class takes
        // the object runtime down.
        g_CM.Clean();
        BuiltinTest::TearDown();
    }
    // Calls a builtin whose answer must be a number; any other kind fails the test and gives NaN.
    static double N(const char* name, std::initializer_list<ZVRValue> args = {}) {
        return NumberOf(Call(name, args));
    }
    // Reads an array result into doubles. Anything but an array gives an empty vector without a
    // failure, so a size check should come before indexing when the result is in doubt.
    static std::vector<double> Matrix(const ZVRValue& value) {
        std::vector<double> entries;
        if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return entries;
        for (int32_t i = 0; i < value.pRefArray->length; ++i)
            entries.push_back(value.pRefArray->m_Array[i].val);
        return entries;
    }

    CRoom* m_savedRoom = nullptr;
    // These members take effect when the fixture is constructed, before SetUp, and put the old
    // values back when it is destroyed, after TearDown. With a second argument the global is also
    // changed; m_target only remembers it.
    ScopedValue<CameraHooks> m_hooks{g_CameraHooks, CameraHooks{}};
    ScopedValue<int32_t> m_default{g_CameraManager.defaultCameraID, -1};
    ScopedValue<int32_t> m_target{g_RenderTargets.renderTargetActive};
};

TEST_F(CameraBuiltinsTest, IdsAreReusedAndTheTwoWaysOfMakingACameraDifferInTheirDefaults) {
    EXPECT_EQ(N("camera_create"), 0);
    EXPECT_EQ(N("camera_create_view", {Num(0), Num(0), Num(320), Num(240)}), 1);
    EXPECT_EQ(N("camera_destroy", {Num(0)}), -1);
    EXPECT_EQ(N("camera_create"), 0) << "a destroyed camera's id goes to the next one";
    struct Case {
        const char* getter;
        double plain, fromView;
    };
    // The speeds are the real difference. A camera made from a view gets -1, which lets it move
    // any distance in one update, while a plain one gets 0, which holds it still; the following
    // test below shows both.
    const Case cases[] = {
        {"camera_get_view_speed_x", 0, -1}, {"camera_get_view_speed_y", 0, -1},
        {"camera_get_view_border_x", 0, 0}, {"camera_get_view_border_y", 0, 0},
        {"camera_get_view_width", 0, 320},  {"camera_get_view_angle", 0, 0},
        {"camera_get_view_target", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(N(c.getter, {Num(0)}), c.plain) << c.getter;
        EXPECT_EQ(N(c.getter, {Num(1)}), c.fromView) << c.getter;
    }
    // All ten values, and the view built at once around its centre.
    double id = N("camera_create_view",
                  {Num(10), Num(20), Num(200), Num(100), Num(30), Num(7), Num(4), Num(5), Num(60), Num(70)});
    // Listed in the order of the getters, not of the arguments: the angle 30 is the fifth argument
    // but is read last, and the target 7 is left out.
    std::vector<double> expected = {10, 20, 200, 100, 4, 5, 60, 70, 30};
    const char* getters[] = {
        "camera_get_view_x",        "camera_get_view_y",        "camera_get_view_width",
        "camera_get_view_height",   "camera_get_view_speed_x",  "camera_get_view_speed_y",
        "camera_get_view_border_x", "camera_get_view_border_y", "camera_get_view_angle"};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(N(getters[i], {Num(id)}), expected[i]) << getters[i];
    CCamera* camera = g_CM.GetCamera(static_cast<int32_t>(id));
    ASSERT_NE(camera, nullptr);
    // Creation already built the matrices, so nothing waits for a rebuild. The x scale is 2 /
    // width, here 2 / 200 = 0.01.
    EXPECT_FALSE(camera->IsViewDirty());
    EXPECT_TRUE(camera->Is2D());
    EXPECT_FLOAT_EQ(camera->GetProjMat().m[0], 2.0f / 200);
}

TEST_F(CameraBuiltinsTest, CountsAreCheckedAndUnknownCamerasAnswerTheirDefaults) {
    EXPECT_EQ(ErrorOf("camera_create", {Num(1)}), "camera_create() - doesn't take any arguments");
    EXPECT_EQ(ErrorOf("camera_create_view", {Num(0), Num(0), Num(320)}),
              "camera_create_view() - must have at least 4 arguments");
    struct Case {
        const char* name;
        int count;
    };
    // The exact argument count of each builtin; one more than this must be refused.
    const Case checked[] = {
        {"camera_destroy", 1},           {"camera_apply", 1},
        {"camera_set_view_mat", 2},      {"camera_set_proj_mat", 2},
        {"camera_set_update_script", 2}, {"camera_set_begin_script", 2},
        {"camera_set_end_script", 2},    {"camera_set_view_pos", 3},
        {"camera_set_view_size", 3},     {"camera_set_view_speed", 3},
        {"camera_set_view_border", 3},   {"camera_set_view_angle", 2},
        {"camera_set_view_target", 2},   {"camera_get_view_mat", 1},
        {"camera_get_proj_mat", 1},      {"camera_get_update_script", 1},
        {"camera_get_begin_script", 1},  {"camera_get_end_script", 1},
        {"camera_get_view_x", 1},        {"camera_get_view_y", 1},
        {"camera_get_view_width", 1},    {"camera_get_view_height", 1},
        {"camera_get_view_speed_x", 1},  {"camera_get_view_speed_y", 1},
        {"camera_get_view_border_x", 1}, {"camera_get_view_border_y", 1},
        {"camera_get_view_angle", 1},    {"camera_get_view_target", 1},
    };
    for (const Case& c : checked) {
        // The surplus call also uses the unknown id 999, so getting the error instead of -1 shows
        // that the count is checked before the camera is looked up.
        std::vector<ZVRValue> tooMany(static_cast<size_t>(c.count + 1), Num(999));
        std::string error = CaptureScriptError([&] { CallWith(c.name, tooMany); });
        EXPECT_EQ(error, std::string(c.name) + "() - wrong number of arguments");
        // With its own count and an id that names no camera: -1 and nothing else.
        std::vector<ZVRValue> args(static_cast<size_t>(c.count), Num(999));
        // The two matrix setters reject a second argument that is not an array of 16, so they get
        // an identity matrix here; the -1 can then only come from the unknown id.
        if (c.count == 2 && std::string(c.name).find("_mat") != std::string::npos)
            args[1] = Array({Num(1), Num(0), Num(0), Num(0), Num(0), Num(1), Num(0), Num(0), Num(0), Num(0),
                             Num(1), Num(0), Num(0), Num(0), Num(0), Num(1)});
        EXPECT_EQ(NumberOf(CallWith(c.name, args)), -1) << c.name;
    }
    // The three without a count check.
    EXPECT_EQ(N("camera_get_active", {Num(1)}), -1);
    EXPECT_EQ(N("camera_get_default", {Num(1)}), -1);
    // The extra argument is ignored and no camera has id 999, so the default stays at the -1 set
    // by the fixture.
    Call("camera_set_default", {Num(999), Num(1)});
    EXPECT_EQ(g_CameraManager.defaultCameraID, -1);
}

TEST_F(CameraBuiltinsTest, MatricesGoInAsSixteenEntriesAndComeOutAsApplied) {
    double id = N("camera_create_view", {Num(100), Num(50), Num(320), Num(240)});
    EXPECT_EQ(ErrorOf("camera_set_view_mat", {Num(id), Array({Num(1), Num(2), Num(3)})}),
              "camera_set_view_mat() - must be 16 entries in array");
    EXPECT_EQ(ErrorOf("camera_set_proj_mat", {Num(id), Num(4)}),
              "camera_set_proj_mat() - array invalid (has it been created properly?)");
    // A moved view is rebuilt before it is read: its centre goes to the origin.
    Call("camera_set_view_pos", {Num(id), Num(0), Num(10)});
    std::vector<double> view = Matrix(Call("camera_get_view_mat", {Num(id)}));
    ASSERT_EQ(view.size(), 16u);
    // The view is 320 by 240 at (0, 10), so its centre is (0 + 160, 10 + 120) = (160, 130), and
    // the translation in entries 12 and 13 is the negative of that.
    EXPECT_EQ(view[12], -160);
    EXPECT_EQ(view[13], -130);
    // The projection is flipped in y while drawing goes to the window, as it is while applied.
    g_RenderTargets.renderTargetActive = 1;
    std::vector<double> toWindow = Matrix(Call("camera_get_proj_mat", {Num(id)}));
    g_RenderTargets.renderTargetActive = -1;
    std::vector<double> toSurface = Matrix(Call("camera_get_proj_mat", {Num(id)}));
    ASSERT_EQ(toWindow.size(), 16u);
    // Only the sign of entry 5, the y scale, depends on the active target: 2 / 240 with
    // renderTargetActive at -1 and -2 / 240 with it at 1. Entry 0, the x scale, is the same in
    // both.
    EXPECT_FLOAT_EQ(static_cast<float>(toSurface[5]), 2.0f / 240);
    EXPECT_FLOAT_EQ(static_cast<float>(toWindow[5]), -2.0f / 240);
    EXPECT_EQ(toWindow[0], toSurface[0]);
    // A custom projection stays until the next rebuild; a perspective one makes the camera 3D.
    ZVRValue perspective = Array({Num(2), Num(0), Num(0), Num(0), Num(0), Num(-2), Num(0), Num(0), Num(0),
                                  Num(0), Num(1), Num(1), Num(0), Num(0), Num(-1), Num(0)});
    EXPECT_EQ(N("camera_set_proj_mat", {Num(id), perspective}), -1);
    CCamera* camera = g_CM.GetCamera(static_cast<int32_t>(id));
    // The matrix has 1 in entry 11 and 0 in entry 15, so w comes from z instead of being constant,
    // which is what marks it as a perspective.
    EXPECT_FALSE(camera->Is2D());
    // Reading does not replace the custom matrix: an orthographic rebuild would have put 0 here.
    EXPECT_EQ(Matrix(Call("camera_get_proj_mat", {Num(id)}))[11], 1);
}

TEST_F(CameraBuiltinsTest, TheTargetComesBackAsAnInstanceReference) {
    double id = N("camera_create");
    struct Case {
        double target;
        uint32_t kind;
    };
    // A target that names something comes back as a reference, and -1, which stands for no target,
    // as a plain number. Scripts comparing the result meet two different kinds.
    for (const Case& c : {Case{100005, VALUE_REF}, Case{3, VALUE_REF}, Case{-1, VALUE_NUMBER}}) {
        Call("camera_set_view_target", {Num(id), Num(c.target)});
        ZVRValue target = Call("camera_get_view_target", {Num(id)});
        ASSERT_EQ(target.Kind(), c.kind) << c.target;
        if (c.kind == VALUE_REF) {
            // The id sits in the low bits under a quiet NaN pattern: 100005 is 0x186A5, so the
            // whole value is 0x7FF80000000186A5.
            EXPECT_EQ(static_cast<uint64_t>(target.val64),
                      0x7FF8000000000000ull | static_cast<uint64_t>(c.target));
        } else {
            EXPECT_EQ(target.val, -1);
        }
    }
}

TEST_F(CameraBuiltinsTest, ScriptsAreValidatedAndComeBackAsStored) {
    double id = N("camera_create");
    // A string is refused even if it looks like a script name; numbers and methods are accepted.
    EXPECT_EQ(ErrorOf("camera_set_update_script", {Num(id), Str("scr_follow")}),
              "camera_set_update_script :: invalid script reference");
    EXPECT_EQ(ErrorOf("camera_set_end_script", {Num(id), Str("x")}),
              "camera_set_end_script :: invalid script reference");
    Call("camera_set_begin_script", {Num(id), Num(4)});
    EXPECT_EQ(N("camera_get_begin_script", {Num(id)}), 4);
    // Setting one of the three scripts leaves the others alone, and one that was not set reads as
    // -1.
    EXPECT_EQ(N("camera_get_update_script", {Num(id)}), -1);
    ZVRValue method = test_values::StructOf(NewMethod());
    Call("camera_set_end_script", {Num(id), method});
    ZVRValue stored = Call("camera_get_end_script", {Num(id)});
    EXPECT_EQ(stored.Kind(), VALUE_STRUCT);
    // The getter hands back the very same method object, not a copy of it.
    EXPECT_EQ(stored.pObj, method.pObj);
    EXPECT_NE(g_CM.GetCamera(static_cast<int32_t>(id))->m_pProxy, nullptr) << "the method is kept alive";
}

TEST_F(CameraBuiltinsTest, ActiveAndDefaultCameras) {
    double a = N("camera_create"), b = N("camera_create");
    // Made active through the manager directly; the builtin is used only to read it back.
    g_CM.SetActiveCamera(static_cast<int32_t>(a));
    EXPECT_EQ(N("camera_get_active"), a);
    Call("camera_destroy", {Num(a)});
    EXPECT_EQ(N("camera_get_active"), -1) << "destroying the active camera leaves none";
    Call("camera_set_default", {Num(b)});
    EXPECT_EQ(g_CameraManager.defaultCameraID, b);
    EXPECT_EQ(N("camera_get_default"), b);
    // Destroying a camera also clears the default when it was that camera, so no stale id remains
    // for the next camera to inherit.
    Call("camera_destroy", {Num(b)});
    EXPECT_EQ(N("camera_get_default"), -1);
}

TEST_F(CameraBuiltinsTest, FollowingThroughTheBuiltinsKeepsTheBorderAndTheRoom) {
    // The hooks replace the sources of the target's position and the room's size, so the camera
    // follows the values put in g_world and no real instance or room is needed.
    g_CameraHooks.targetPosition = WorldTarget;
    g_CameraHooks.roomSize = WorldRoom;
    struct Case {
        const char* what;
        double viewX, viewW, speed, border;
        float instanceX;
        int32_t roomWidth;
        double expectedX;
    };
    // With x, width w and border b, the view moves left to instance - b or right to instance + b -
    // w. So 50 - 100 = -50 clamps to 0, 260 + 100 - 300 = 60, and 990 + 100 - 300 = 790 clamps to
    // 1000 - 300 = 700. A view of 400 in a room of 300 ends at 300 - 400 = -100, so the right edge
    // wins over the left. Centring gives 500 - 150 = 350. For the speed cases the wanted move is
    // 210 + 100 - 300 = 10.
    const Case cases[] = {
        {"the wanted -50 clamps at 0", 0, 300, -1, 100, 50, 1000, 0},
        {"the right border pushes", 0, 300, -1, 100, 260, 1000, 60},
        {"clamped at the room's right edge", 600, 300, -1, 100, 990, 1000, 700},
        {"a view wider than the room ends left of it", 0, 400, -1, 100, 150, 300, -100},
        {"a border of half the view centres", 0, 300, -1, 150, 500, 1000, 350},
        {"speed 2 moves 2 of the 10", 0, 300, 2, 100, 210, 1000, 2},
        {"speed 0 stays", 0, 300, 0, 100, 210, 1000, 0},
    };
    for (const Case& c : cases) {
        double id = N("camera_create_view", {Num(c.viewX), Num(0), Num(c.viewW), Num(100), Num(0), Num(7),
                                             Num(c.speed), Num(-1), Num(c.border), Num(10)});
        g_world.x = c.instanceX;
        // The y of 10 equals the vertical border of 10, so the view has no reason to move
        // vertically and the cases test x alone.
        g_world.y = 10;
        g_world.roomWidth = c.roomWidth;
        // Exactly one update is run, so a limited speed shows as a single step.
        g_CM.GetCamera(static_cast<int32_t>(id))->CameraUpdate();
        EXPECT_EQ(N("camera_get_view_x", {Num(id)}), c.expectedX) << c.what;
        // The matrix must follow the new position too: for the second case entry 12 is -(60 + 150)
        // = -210.
        EXPECT_EQ(Matrix(Call("camera_get_view_mat", {Num(id)}))[12], -(c.expectedX + c.viewW / 2)) << c.what;
        Call("camera_destroy", {Num(id)});
    }
}

// Adds a room of its own and saves the window, application, mouse and scale globals that the
// mapping reads. The room is a member, so it outlives TearDown, where the base class puts the old
// current room back before this one is destroyed.
class ViewBuiltinsTest : public CameraBuiltinsTest {
protected:
    void SetUp() override {
        CameraBuiltinsTest::SetUp();
        // Registered after the base SetUp for the same reason as the camera functions: that call
        // empties the table.
        InitGraphicFunctions();  // the window's mouse builtins
        INITIALIZE_Graphics_Window();
        m_room.m_width = 1280;
        m_room.m_height = 960;
    }
    void TearDown() override {
        INITIALIZE_Graphics_Window();
        CameraBuiltinsTest::TearDown();
    }
    CRoom m_room;
    ScopedValue<int32_t> m_dw{g_GraphicsView.deviceWidth}, m_dh{g_GraphicsView.deviceHeight},
        m_cw{g_GraphicsView.clientWidth}, m_ch{g_GraphicsView.clientHeight};
    ScopedValue<int32_t> m_aw{g_GameHeader.applicationWidth}, m_ah{g_GameHeader.applicationHeight};
    // Fixed values, so that the mapping does not depend on what an earlier test left: no aspect
    // correction, and a display scale of 1 in both directions below.
    ScopedValue<bool> m_keep{g_GraphicsContext.keepAspectRatio, false},
        m_newRuntime{g_RunnerState.newRuntime, true};
    ScopedValue<int32_t> m_mx{g_InputState.mouseX[0]}, m_my{g_InputState.mouseY[0]};
    ScopedValue<float> m_sx{g_WindowViews.displayScaleX, 1.0f}, m_sy{g_WindowViews.displayScaleY, 1.0f};
};

TEST_F(ViewBuiltinsTest, TheViewsOfTheCurrentRoomAreReadAndWritten) {
    // Without a room: -1 (the camera 0), and the setters do nothing.
    g_RunnerState.runRoom = nullptr;
    EXPECT_EQ(N("view_get_xport", {Num(0)}), -1);
    EXPECT_EQ(N("view_get_visible", {Num(0)}), -1);
    // The camera getter is the exception without a room: it answers 0, which is also a valid
    // camera id, so a caller cannot tell the two apart.
    EXPECT_EQ(N("view_get_camera", {Num(0)}), 0);
    Call("view_set_xport", {Num(0), Num(5)});

    g_RunnerState.runRoom = &m_room;
    struct Case {
        const char* setter;
        const char* getter;
        double written, read;
    };
    // The values are written as real numbers but stored as integers or flags. Visibility 0.6 reads
    // as 1 and 0.4 as 0; ports go to the nearest integer, 12.6 to 13 and 320.4 to 320; a camera of
    // 2.5 reads back as 2.
    const Case cases[] = {
        {"view_set_visible", "view_get_visible", 0.6, 1},
        {"view_set_visible", "view_get_visible", 0.4, 0},
        {"view_set_xport", "view_get_xport", 12.6, 13},
        {"view_set_yport", "view_get_yport", 7, 7},
        {"view_set_wport", "view_get_wport", 320.4, 320},
        {"view_set_hport", "view_get_hport", 240, 240},
        {"view_set_surface_id", "view_get_surface_id", 3, 3},
        {"view_set_camera", "view_get_camera", 2.5, 2},
    };
    for (const Case& c : cases) {
        Call(c.setter, {Num(3), Num(c.written)});
        EXPECT_EQ(N(c.getter, {Num(3)}), c.read) << c.setter << " " << c.written;
    }
    // Checks the room's own record, so a setter and getter that merely agree with each other would
    // not be enough.
    EXPECT_EQ(m_room.m_pViews[3]->xport, 13);
    // An index outside 0 to 7 is view 0.
    Call("view_set_xport", {Num(9), Num(44)});
    EXPECT_EQ(m_room.m_pViews[0]->xport, 44);
    EXPECT_EQ(N("view_get_xport", {Num(-1)}), 44);
    // A port change puts the room extents out of date.
    g_DeviceState.transRoomExtentsDirty = false;
    Call("view_set_hport", {Num(0), Num(100)});
    EXPECT_TRUE(g_DeviceState.transRoomExtentsDirty);
    g_DeviceState.transRoomExtentsDirty = false;
    Call("view_set_camera", {Num(0), Num(1)});
    EXPECT_FALSE(g_DeviceState.transRoomExtentsDirty) << "only the port marks them";
}

TEST_F(ViewBuiltinsTest, TheWindowPositionReachesTheRoomThroughTheCameraOfTheViewUnderIt) {
    // Device, client and application sizes are all 640 by 480, so one window pixel is one port
    // pixel and the expected numbers need no further scaling.
    g_GraphicsView.deviceWidth = g_GraphicsView.clientWidth = 640;
    g_GraphicsView.deviceHeight = g_GraphicsView.clientHeight = 480;
    g_GameHeader.applicationWidth = 640;
    g_GameHeader.applicationHeight = 480;
    g_RunnerState.runRoom = &m_room;
    // View 0 shows (100, 50, 320, 240) on the left half; view 1, over its right part, a zoomed
    // area of a second camera.
    double left = N("camera_create_view", {Num(100), Num(50), Num(320), Num(240)});
    double right = N("camera_create_view", {Num(1000), Num(600), Num(80), Num(60)});
    // The ports overlap: view 0 covers x 0 to 320 and view 1 covers x 240 to 400 in the top 120
    // rows, so a position can lie in both.
    const struct {
        int32_t index;
        double camera, x, y, w, h;
    } views[] = {{0, left, 0, 0, 320, 480}, {1, right, 240, 0, 160, 120}};
    for (const auto& v : views) {
        Call("view_set_visible", {Num(v.index), Num(1)});
        Call("view_set_camera", {Num(v.index), Num(v.camera)});
        Call("view_set_surface_id", {Num(v.index), Num(-1)});
        Call("view_set_xport", {Num(v.index), Num(v.x)});
        Call("view_set_yport", {Num(v.index), Num(v.y)});
        Call("view_set_wport", {Num(v.index), Num(v.w)});
        Call("view_set_hport", {Num(v.index), Num(v.h)});
        // Room drawing defines the visible views from their records each frame.
        const CViewKF& r = *m_room.m_pViews[v.index];
        // The view must be defined after its record is filled in, because the port values are
        // copied into this call one by one.
        GR_Window_View_Define(v.index, static_cast<float>(r.xport), static_cast<float>(r.yport),
                              static_cast<float>(r.wport), static_cast<float>(r.hport), r.xview, r.yview,
                              r.wview, r.hview, r.angle, r.surfaceId, r.cameraId);
    }
    struct Case {
        int32_t wx, wy;
        double rx, ry;
    };
    // Room position = camera corner + (window - port corner) * view size / port size. For (160,
    // 240): 100 + 160 * 320 / 320 = 260 and 50 + 240 * 240 / 480 = 170. For (320, 60): 1000 + 80 *
    // 80 / 160 = 1040 and 600 + 60 * 60 / 120 = 630. At (300, 60) view 0 would have given (400,
    // 80). At (600, 400) the formula simply runs on past the port, to (700, 250).
    const Case cases[] = {
        {160, 240, 260, 170},  // the centre of view 0
        {0, 0, 100, 50},       // its corner
        {320, 60, 1040, 630},  // the centre of view 1
        {300, 60, 1030, 630},  // inside both ports: the higher view wins
        {600, 400, 700, 250},  // outside both: through view 0, beyond its area
    };
    for (const Case& c : cases) {
        g_InputState.mouseX[0] = c.wx;
        g_InputState.mouseY[0] = c.wy;
        EXPECT_EQ(N("window_views_mouse_get_x"), c.rx) << c.wx << "," << c.wy;
        EXPECT_EQ(N("window_views_mouse_get_y"), c.ry) << c.wx << "," << c.wy;
    }
    // And back: a room position to the port's pixels.
    float x = 0, y = 0;
    // The inverse for view 1: 240 + (1040 - 1000) * 160 / 80 = 320 and (630 - 600) * 120 / 60 =
    // 60.
    GR_Window_View_Convert_World(1, 1040, 630, x, y);
    EXPECT_EQ(x, 320.0f);
    EXPECT_EQ(y, 60.0f);
    // Moving a camera moves what the window shows.
    Call("camera_set_view_pos", {Num(left), Num(0), Num(0)});
    g_InputState.mouseX[0] = 160;
    g_InputState.mouseY[0] = 240;
    // The views are not defined again after the move, so the mapping takes the area from the
    // camera at the time of the question. With its corner at (0, 0) the results are 160 and 240 *
    // 240 / 480 = 120.
    EXPECT_EQ(N("window_views_mouse_get_x"), 160);
    EXPECT_EQ(N("window_views_mouse_get_y"), 120);
}

}  // namespace
