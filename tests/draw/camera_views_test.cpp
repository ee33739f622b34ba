// Cameras and views: matrices of a new and a built camera, the follow rule with its borders,
// clamps and speed limits, script validation, ids and slot growth, the camera block of the saved
// game (round trip, and damaged blocks that leave the cameras as they were), the letterbox
// rectangle and the conversions between window and room positions through a view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/gui_space.h"
#include "runner/render/camera_manager.h"
#include "runner/render/graphics_display.h"
#include "runner/render/gui_view.h"
#include "runner/render/window_views.h"
#include "tests/support/camera_follow_world.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Num;
using test_values::Str;

using follow_world::FollowWorld;
using follow_world::g_world;
using follow_world::WorldRoom;
using follow_world::WorldTarget;

// The camera manager, the follow world and the hooks are globals, so each test begins with no
// cameras, a default world and default hooks, and sets just the hooks it needs.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_CM.Clean();
        g_world = FollowWorld{};
        Code_Variable_Init(0, 0, 0);
    }
    // The cameras, which can hold script values, are dropped while the variable system from SetUp
    // still stands.
    void TearDown() override {
        g_CM.Clean();
        Code_Variable_Free();
    }
    ScopedValue<CameraHooks> m_hooks{g_CameraHooks, CameraHooks{}};
};

TEST_F(CameraTest, ANewCameraIsTwoDimensionalAndItsFirstBuildIsOrthographic) {
    CCamera* camera = g_CM.CreateCamera();
    EXPECT_TRUE(camera->Is2D());
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix, so this expects the identity.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(camera->GetViewMat().m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(camera->GetViewSpeedX(), 0.0f);
    EXPECT_EQ(camera->GetTargetInstance(), -1);
    camera->SetViewWidth(320);
    camera->SetViewHeight(200);
    camera->BuildView();
    zvMatrix p = camera->GetProjMat();
    // An orthographic projection scales by 2 / width and 2 / height, which takes the 320 x 200
    // view to the range -1 to 1. The depth scale of 1 / 32000 belongs to a depth range of 32000
    // units.
    EXPECT_FLOAT_EQ(p.m[0], 2.0f / 320);
    EXPECT_FLOAT_EQ(p.m[5], 2.0f / 200);
    EXPECT_FLOAT_EQ(p.m[10], 1.0f / 32000);
    EXPECT_TRUE(camera->Is2D());
    // A view centred on (160, 100): the centre goes to the origin.
    zvMatrix v = camera->GetViewMat();
    // The translation sits in entries 12 to 14: minus half of 320, minus half of 200, and 16000,
    // which puts room depth 0 in the middle of the 32000 units of depth.
    EXPECT_FLOAT_EQ(v.m[12], -160.0f);
    EXPECT_FLOAT_EQ(v.m[13], -100.0f);
    EXPECT_FLOAT_EQ(v.m[14], 16000.0f);
    // At 90 degrees the up vector is (-1, 0, 0): row 0 of the view is (c, s) = (0, -1).
    camera->SetViewAngle(90);
    camera->BuildView();
    EXPECT_NEAR(camera->GetViewMat().m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(camera->GetViewMat().m[1], -1.0f, 1e-6f);
}

TEST_F(CameraTest, FollowingKeepsTheBorderClampsToTheRoomAndHonoursTheSpeed) {
    g_CameraHooks.targetPosition = WorldTarget;
    g_CameraHooks.roomSize = WorldRoom;
    // The horizontal side of one update: where the view starts, its width, border and speed, where
    // the followed instance stands, and where the view must end. A speed of -1 sets no limit.
    struct Case {
        const char* what;
        float viewX, viewW, border, speed;
        float instanceX;
        int32_t roomWidth;
        float expectedX;
    };
    // The right border wants x = instance + border - width: 260 + 100 - 300 = 60, and 210 + 100 -
    // 300 = 10, of which speed 2 allows 2. With a border of half the width, 500.7 loses its
    // fraction and 500 - 150 = 350. At 990 the wish is 790, but the room ends the view at 1000 -
    // 300 = 700. For a view wider than the room that right limit wins over 0: 300 - 400 = -100.
    const Case cases[] = {
        {"wanted -50 clamps at 0", 0, 300, 100, -1, 50, 1000, 0},
        {"right border pushes", 0, 300, 100, -1, 260, 1000, 60},
        {"inside the borders stays", 40, 300, 100, -1, 200, 1000, 40},
        {"a border of half the view centres", 200, 300, 150, -1, 500.7f, 1000, 350},
        {"clamped at the room's right edge", 600, 300, 100, -1, 990, 1000, 700},
        {"a view wider than the room", 0, 400, 100, -1, 150, 300, -100},
        {"speed 2 of a 10 step", 0, 300, 100, 2, 210, 1000, 2},
        {"speed 0 stays", 0, 300, 100, 0, 210, 1000, 0},
    };
    for (const Case& c : cases) {
        CCamera* camera = g_CM.CreateCamera();
        camera->SetViewX(c.viewX);
        camera->SetViewWidth(c.viewW);
        camera->SetViewHeight(100);
        camera->SetViewBorderX(c.border);
        // A new camera has speed 0, which holds the view still, so the speed must be set before
        // following can move it.
        camera->SetViewSpeedX(c.speed);
        camera->SetViewSpeedY(-1);
        camera->SetTargetInstance(7);
        // The hooks answer from g_world, so the world must be in place before CameraUpdate asks
        // for the target and the room size.
        g_world.x = c.instanceX;
        g_world.y = 10;
        g_world.roomWidth = c.roomWidth;
        camera->CameraUpdate();
        EXPECT_EQ(camera->GetViewX(), c.expectedX) << c.what;
        // The update has already rebuilt the matrices, so nobody needs to call BuildView. For the
        // case that ends at 60 the centre is 60 + 150 = 210 and the view matrix holds -210.
        EXPECT_FALSE(camera->IsViewDirty()) << c.what;
        // The matrices are rebuilt around the new centre.
        EXPECT_FLOAT_EQ(camera->GetViewMat().m[12], -(c.expectedX + c.viewW / 2)) << c.what;
        g_CM.DestroyCamera(camera->GetID());
    }
    // A target that names nothing leaves the view where it is.
    CCamera* camera = g_CM.CreateCamera();
    camera->SetViewX(33);
    camera->SetViewWidth(300);
    // Instance 7 is the one the follow world knows; 8 makes the target lookup find nothing.
    camera->SetTargetInstance(8);
    camera->CameraUpdate();
    EXPECT_EQ(camera->GetViewX(), 33.0f);
}

TEST_F(CameraTest, AnUpdateScriptSuppressesFollowingAndAStringIsRefused) {
    g_CameraHooks.targetPosition = WorldTarget;
    CCamera* camera = g_CM.CreateCamera();
    camera->SetViewWidth(300);
    camera->SetViewBorderX(100);
    camera->SetViewSpeedX(-1);
    camera->SetTargetInstance(7);
    g_world.x = 900;
    // A script index is taken even without the dummy instance to run it as.
    camera->SetUpdateScript(Num(3));
    camera->CameraUpdate();
    // The target at 900 would have pulled the view along, so staying at 0 shows that a set update
    // script switches the follow rule off.
    EXPECT_EQ(camera->GetViewX(), 0.0f);
    // The first call reports under the setter's default name, the second under the name passed to
    // it, so the message names the script function that was used.
    EXPECT_EQ(CaptureScriptError([&] { camera->SetUpdateScript(Str("scr_follow")); }),
              "camera_set_update_script :: invalid script reference");
    EXPECT_EQ(CaptureScriptError([&] { camera->SetBeginScript(Str("x"), "camera_set_begin_script"); }),
              "camera_set_begin_script :: invalid script reference");
    // -1 means no script, so the next update follows again: 900 + 100 - 300 = 700.
    camera->SetUpdateScript(Num(-1));
    camera->CameraUpdate();
    EXPECT_EQ(camera->GetViewX(), 700.0f);
}

TEST_F(CameraTest, IdsAreSlotsThatAreReusedAndTheSlotsDouble) {
    {
        // A manager of its own starts at capacity 1, whatever earlier tests did to the global one.
        // The second camera doubles the slots to 2 and the third to 4.
        CCameraManager fresh;
        EXPECT_EQ(fresh.SlotCapacity(), 1);
        EXPECT_EQ(fresh.CreateCamera()->GetID(), 0);
        EXPECT_EQ(fresh.CreateCamera()->GetID(), 1);
        EXPECT_EQ(fresh.SlotCapacity(), 2);
        EXPECT_EQ(fresh.CreateCamera()->GetID(), 2);
        EXPECT_EQ(fresh.SlotCapacity(), 4);
    }
    EXPECT_EQ(g_CM.CreateCamera()->GetID(), 0);
    EXPECT_EQ(g_CM.CreateCamera()->GetID(), 1);
    EXPECT_EQ(g_CM.CreateCamera()->GetID(), 2);
    g_CM.SetActiveCamera(0);
    ASSERT_NE(g_CM.GetActiveCamera(), nullptr);
    // Destroying the active camera must also clear the active pointer, or it would point to a
    // freed camera. The freed slot 0 is then the first to be handed out again.
    g_CM.DestroyCamera(0);
    EXPECT_EQ(g_CM.GetActiveCamera(), nullptr);
    EXPECT_EQ(g_CM.GetCamera(0), nullptr);
    EXPECT_EQ(g_CM.CreateCamera()->GetID(), 0);
    EXPECT_EQ(g_CM.GetCamera(-1), nullptr);
    EXPECT_EQ(g_CM.GetCamera(999), nullptr);
    g_CM.DestroyCamera(999);  // nothing
    // A clone copies the view and its matrices and is a room copy.
    CCamera* source = g_CM.GetCamera(1);
    source->SetViewWidth(64);
    source->SetViewHeight(32);
    source->SetViewBorderX(5);
    // The source is built before cloning because the clone's projection is read below without a
    // build of its own.
    source->BuildView();
    CCamera* clone = g_CM.CloneCamera(1);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetViewBorderX(), 5.0f);
    EXPECT_FLOAT_EQ(clone->GetProjMat().m[0], 2.0f / 64);
    EXPECT_TRUE(clone->m_roomClone);
    // The id is kept because EndRoom destroys room copies, and the clone pointer must not be used
    // after it. Camera 1, made by CreateCamera, outlives the room.
    int32_t cloneId = clone->GetID();
    g_CM.EndRoom();
    EXPECT_EQ(g_CM.GetCamera(cloneId), nullptr);
    EXPECT_NE(g_CM.GetCamera(1), nullptr);
}

// Takes the camera block through bytes: MakeSaved fills the manager, Saved writes it out, a test
// may damage the copy with PutS32 or a resize, and Load reads it back into the same global
// manager.
class CameraBlockTest : public CameraTest {
protected:
    // Cameras 0 and 2 (1 destroyed), camera 2 with a method-free update script 4.
    void MakeSaved() {
        // The camera in the middle is made only to be destroyed at the end, which leaves an empty
        // slot between two used ones. Camera 2 is built so that its record carries real matrices.
        g_CM.CreateCamera()->SetViewX(11);
        g_CM.CreateCamera();
        CCamera* two = g_CM.CreateCamera();
        two->SetViewWidth(320);
        two->SetViewHeight(240);
        two->SetTargetInstance(100005);
        two->SetUpdateScript(Num(4));
        two->BuildView();
        g_CM.DestroyCamera(1);
    }
    // Copies only the used bytes, as the buffer may have allocated more, and copies them before
    // the buffer goes out of scope.
    std::vector<uint8_t> Saved() {
        IBuffer buffer;
        g_CM.Serialize(&buffer);
        return std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_UsedSize);
    }
    // The vector is taken by value, so the bytes live until DeSerialize returns and the caller's
    // block can be loaded again.
    static bool Load(std::vector<uint8_t> bytes) {
        IBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()), eBuffer_Format_Fixed, 1, false);
        return g_CM.DeSerialize(&buffer);
    }
    // Uses memcpy so that the offset needs no alignment. The caller must leave four bytes from
    // that offset within the vector.
    static void PutS32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
        memcpy(&bytes[at], &value, 4);
    }
};

TEST_F(CameraBlockTest, TheBlockRestoresIdsFieldsAndScriptNumbers) {
    MakeSaved();
    // The size depends on the capacity, not on the number of cameras, as empty slots still write
    // their presence word. With 4 slots and 2 cameras it is 4 + 16 + 896 = 916 bytes.
    std::vector<uint8_t> bytes = Saved();
    // Capacity, then per slot a presence word and (present) a 448-byte record.
    EXPECT_EQ(bytes.size(), 4u + 4u * static_cast<size_t>(g_CM.SlotCapacity()) + 2u * 448u);
    g_CM.CreateCamera();  // made after the save: gone after the load
    g_CM.CreateCamera();
    ASSERT_TRUE(Load(bytes));
    EXPECT_NE(g_CM.GetCamera(0), nullptr);
    EXPECT_EQ(g_CM.GetCamera(1), nullptr);
    CCamera* two = g_CM.GetCamera(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(g_CM.GetCamera(0)->GetViewX(), 11.0f);
    EXPECT_EQ(two->GetViewWidth(), 320.0f);
    EXPECT_EQ(two->GetTargetInstance(), 100005);
    EXPECT_EQ(two->GetUpdateScript().val, 4.0);
    // No BuildView follows the load, so this value comes from the saved matrix itself.
    EXPECT_FLOAT_EQ(two->GetProjMat().m[0], 2.0f / 320);
    EXPECT_EQ(g_CM.GetCamera(3), nullptr);
}

TEST_F(CameraBlockTest, ADamagedBlockIsRefusedAndTheCamerasStayAsTheyWere) {
    MakeSaved();
    const std::vector<uint8_t> good = Saved();
    const size_t firstRecord = 8;                       // capacity and slot 0's presence word
    // 8 + 448 + 8 = 464: the last 8 bytes are the presence words of slots 1 and 2. A record starts
    // with the camera's id, its first matrix follows at offset 4, and a flag word lies at offset
    // 440.
    const size_t secondRecord = firstRecord + 448 + 8;  // slot 1 is empty, slot 2 holds camera 2
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each entry breaks one rule of the block. A length of 6 keeps the capacity but only half of
    // slot 0's presence word. Id 3 in slot 0 can lie within the capacity and is still wrong, since
    // a camera's id must equal the slot its record is filed under.
    const Case cases[] = {
        {"cut inside a record", [](std::vector<uint8_t>& b) { b.resize(b.size() - 100); }},
        {"cut inside the presence words", [](std::vector<uint8_t>& b) { b.resize(6); }},
        {"negative capacity", [](std::vector<uint8_t>& b) { PutS32(b, 0, -3); }},
        {"capacity beyond the bytes", [](std::vector<uint8_t>& b) { PutS32(b, 0, 0x7FFFFFF0); }},
        {"an id far beyond the capacity", [&](std::vector<uint8_t>& b) { PutS32(b, firstRecord, 50000000); }},
        {"a negative id", [&](std::vector<uint8_t>& b) { PutS32(b, firstRecord, -7); }},
        {"a presence word other than 0 or 1", [](std::vector<uint8_t>& b) { PutS32(b, 4, 2); }},
        {"an id near the capacity that is not its slot's",
         [&](std::vector<uint8_t>& b) { PutS32(b, firstRecord, 3); }},
        {"a record filed under another camera's id",
         [&](std::vector<uint8_t>& b) { PutS32(b, secondRecord, 0); }},
        {"a flag word other than 0 or 1", [&](std::vector<uint8_t>& b) { PutS32(b, firstRecord + 440, 7); }},
        {"a matrix entry that is not a number",
         [&](std::vector<uint8_t>& b) {
             float nan = std::nanf("");
             memcpy(&b[firstRecord + 4], &nan, 4);
         }},
    };
    for (const Case& c : cases) {
        // A new copy of the good block for each case, so that exactly one damage is tested at a
        // time.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        // A recorder per case, so that the message found below comes from this load and not from
        // an earlier one.
        ConsoleCapture console;
        EXPECT_FALSE(Load(bytes)) << c.what;
        EXPECT_NE(console.console.text.find("Camera block of the saved game"), std::string::npos) << c.what;
        // Loading must check the whole block before it replaces anything: the cameras of MakeSaved
        // are still there, with their values, even when the damage lies in the second record.
        ASSERT_NE(g_CM.GetCamera(0), nullptr) << c.what;
        EXPECT_EQ(g_CM.GetCamera(0)->GetViewX(), 11.0f) << c.what;
        EXPECT_NE(g_CM.GetCamera(2), nullptr) << c.what;
    }
    // The undamaged block still loads after all the refusals, so it was the damage that was
    // refused.
    ASSERT_TRUE(Load(good));
}

// The window sizes, scales and switches are globals that the conversions read, so the fixture
// keeps their values for the length of a test and resets the views before and after it.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { INITIALIZE_Graphics_Window(); }
    void TearDown() override { INITIALIZE_Graphics_Window(); }
    ScopedValue<int32_t> m_dw{g_GraphicsView.deviceWidth}, m_dh{g_GraphicsView.deviceHeight},
        m_cw{g_GraphicsView.clientWidth}, m_ch{g_GraphicsView.clientHeight};
    ScopedValue<int32_t> m_aw{g_GameHeader.applicationWidth}, m_ah{g_GameHeader.applicationHeight};
    // The old runtime is the default here, where a view converts by its own rectangles; the camera
    // test switches the new one on.
    ScopedValue<bool> m_keep{g_GraphicsContext.keepAspectRatio},
        m_newRuntime{g_RunnerState.newRuntime, false};
    ScopedValue<float> m_sx{g_WindowViews.displayScaleX, 1.0f}, m_sy{g_WindowViews.displayScaleY, 1.0f};

    // Device and client size are set alike, so that a case depends on one window size only.
    static void Window(int32_t w, int32_t h) {
        g_GraphicsView.deviceWidth = g_GraphicsView.clientWidth = w;
        g_GraphicsView.deviceHeight = g_GraphicsView.clientHeight = h;
    }
};

TEST_F(ViewTest, TheLetterboxRectangle) {
    // The four results are edges, not a position and a size.
    struct Case {
        int32_t dw, dh, aw, ah;
        bool keep, usingSurface;
        int32_t left, top, right, bottom;
    };
    // Bars appear only when the aspect ratio is kept and the application surface is in use. In
    // 1000 x 500 a 4:3 picture is 666.67 wide with 166.67 on each side; cut to whole pixels that
    // is left 166 and right 166 + 666 = 832. In 400 x 600 it is 300 high, with 150 above and
    // below.
    const Case cases[] = {
        {1000, 500, 400, 300, true, true, 166, 0, 832, 500},
        {1000, 500, 400, 300, false, true, 0, 0, 1000, 500},
        {1000, 500, 400, 300, true, false, 0, 0, 1000, 500},
        {400, 600, 400, 300, true, true, 0, 150, 400, 450},
        {800, 600, 400, 300, true, true, 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        Window(c.dw, c.dh);
        g_GameHeader.applicationWidth = c.aw;
        g_GameHeader.applicationHeight = c.ah;
        g_GraphicsContext.keepAspectRatio = c.keep;
        g_WindowViews.usingAppSurface = c.usingSurface;
        int32_t l, t, r, b;
        Get_FullScreenOffset(l, t, r, b);
        EXPECT_EQ((std::vector<int32_t>{l, t, r, b}),
                  (std::vector<int32_t>{c.left, c.top, c.right, c.bottom}))
            << c.dw << "x" << c.dh << " keep " << c.keep;
    }
}

// A GUI size set by a script reaches the pointer: the GUI view's matrix, through which the virtual
// keys, the gestures and device_mouse_x_to_gui map window positions, takes a 640 x 480 window
// onto a 320 x 240 GUI.
TEST_F(ViewTest, TheGuiViewMapsTheWindowOntoTheGuiSize) {
    Window(640, 480);
    g_GraphicsContext.keepAspectRatio = false;
    ScopedValue<GuiSpace> space(g_GuiSpace);
    ScopedValue<GuiState> gui(g_Gui, GuiState{});
    g_GuiSpace.width = 320;
    g_GuiSpace.height = 240;
    // Works out the matrix from the sizes set above, so it must come after them.
    Calc_GUI_Scale();
    // A position is multiplied as a row, so x uses entries 0, 4 and 12 and y uses 1, 5 and 13. At
    // half scale the window position (30, 50) becomes (15, 25).
    const float* m = g_GuiSpace.screenToGUI.m;
    EXPECT_FLOAT_EQ(m[0] * 30 + m[4] * 50 + m[12], 15.0f);
    EXPECT_FLOAT_EQ(m[1] * 30 + m[5] * 50 + m[13], 25.0f);
}

TEST_F(ViewTest, WindowToRoomAndBackThroughOneView) {
    Window(640, 480);
    g_GameHeader.applicationWidth = 640;
    g_GameHeader.applicationHeight = 480;
    // Port (320, 0, 320, 240) shows the room area (100, 50, 160, 120): half scale.
    GR_Window_View_Define(1, 320, 0, 320, 240, 100, 50, 160, 120, 0, -1, -1);
    float x = -1, y = -1;
    // x: (420 - 320) / 2 + 100 = 150; y: 60 / 2 + 50 = 80. The way back doubles instead: (150 -
    // 100) * 2 + 320 = 420.
    GR_Window_View_Convert(1, 420, 60, x, y);
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 80.0f);
    GR_Window_View_Convert_World(1, 150, 80, x, y);
    EXPECT_EQ(x, 420.0f);
    EXPECT_EQ(y, 60.0f);
    // Turned by 90 degrees about the view's centre (180, 110).
    GR_Window_View_Define(2, 0, 0, 160, 120, 100, 50, 160, 120, 90, -1, -1);
    GR_Window_View_Convert(2, 100, 60, x, y);  // 20 right of the port's centre
    // The step of 20 to the right in the port becomes a step of 20 downwards in the room: (180,
    // 110 + 20).
    EXPECT_EQ(x, 180.0f);
    EXPECT_EQ(y, 130.0f);
    GR_Window_View_Convert_World(2, 180, 130, x, y);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 60.0f);
    // Views that cannot convert leave the outputs as they were (and the world conversion rounds).
    GR_Window_View_Define(3, 0, 0, 0, 100, 0, 0, 0, 100, 0, -1, -1);
    // View 3 has a port and an area of no width, which would mean a division by zero; view 4 is
    // not defined in this test; 40 and -1 are no valid view numbers.
    for (int32_t view : {3, 4, 40, -1}) {
        x = y = -7;
        GR_Window_View_Convert(view, 10, 10, x, y);
        EXPECT_EQ(x, -7.0f) << view;
        GR_Window_View_Convert_World(view, 10.6f, 3.2f, x, y);
        EXPECT_EQ(x, 11.0f) << view;
        EXPECT_EQ(y, 3.0f) << view;
    }
    // A letterboxed window: the offset comes off before the scale.
    Window(1000, 500);
    g_GameHeader.applicationWidth = 400;
    g_GameHeader.applicationHeight = 300;
    g_GraphicsContext.keepAspectRatio = true;
    GR_Window_View_Define(0, 0, 0, 400, 300, 0, 0, 400, 300, 0, -1, -1);
    // The left bar is 166 wide, which leaves 333 pixels. At a scale of 300 / 500 = 0.6 they come
    // to 199.8, of which the whole part is expected; y is 250 * 0.6 = 150.
    GR_Window_View_Convert(0, 166 + 333, 250, x, y);
    EXPECT_EQ(x, 199.0f);
    EXPECT_EQ(y, 150.0f);
}

TEST_F(ViewTest, WithCamerasTheConversionGoesThroughTheCamerasMatrices) {
    g_RunnerState.newRuntime = true;
    Window(640, 480);
    g_GameHeader.applicationWidth = 640;
    g_GameHeader.applicationHeight = 480;
    // This fixture does not clear the cameras itself, so the test does it here and again at its
    // end.
    g_CM.Clean();
    CCamera* camera = g_CM.CreateCamera();
    camera->SetViewX(100);
    camera->SetViewY(50);
    camera->SetViewWidth(320);
    camera->SetViewHeight(240);
    camera->SetViewDirty(true);  // rebuilt by the conversion
    GR_Window_View_Define(0, 0, 0, 640, 480, 100, 50, 320, 240, 0, -1, camera->GetID());
    float x = 0, y = 0;
    // The window's centre shows the centre of the camera's view, (100 + 160, 50 + 120), and the
    // corner (0, 0) shows its top left.
    GR_Window_View_Convert(0, 320, 240, x, y);
    EXPECT_EQ(x, 260.0f);
    EXPECT_EQ(y, 170.0f);
    GR_Window_View_Convert(0, 0, 0, x, y);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 50.0f);
    GR_Window_View_Convert_World(0, 260, 170, x, y);
    EXPECT_EQ(x, 320.0f);
    EXPECT_EQ(y, 240.0f);
    g_CM.Clean();
}

TEST_F(ViewTest, TheOutsideColourIsAlwaysOpaque) {
    ScopedValue<uint32_t> colour(g_WindowViews.outsideViewColour);
    // The setter fills the top byte with FF and the getter takes it off again, so a script reads
    // back the value it set.
    GR_Window_Set_Color(0x123456);
    EXPECT_EQ(g_WindowViews.outsideViewColour, 0xFF123456u);
    EXPECT_EQ(GR_Window_Get_Color(), 0x123456u);
}

}  // namespace
