// The cameras of room views in the new runtime, on a writer-built game (tests/support/scene_game.h)
// on the headless context: each view of a room read from the game data has a camera made from its
// record, the live room works on copies of them, a frame draws each view through its camera, and
// the copies go with a room that ends unless the room is kept.
#include <gtest/gtest.h>

#include <vector>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/render/camera_manager.h"
#include "runner/run/main_loop.h"
#include "runner/run/room_switch.h"
#include "tests/support/builtin_call.h"
#include "tests/support/scene_frame_test.h"

namespace {

using namespace scene_game;

class RoomCamerasTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        ASSERT_EQ(m_game.StartFile(WriteViewsGame()), "");
    }

    // A builtin of one number, its result as a number.
    static double Call(const char* name, double a) {
        RValue argument{};
        argument.val = a;
        argument.kind = VALUE_NUMBER;
        std::vector<RValue> args = {argument};
        return CallBuiltin(name, args).val;
    }
    static int32_t ViewCamera(int32_t view) { return static_cast<int32_t>(Call("view_get_camera", view)); }
    static std::vector<int32_t> RoomCameras(const CRoom* room) {
        std::vector<int32_t> ids;
        for (const CViewKF* view : room->m_pViews) ids.push_back(view->cameraId);
        return ids;
    }
};

TEST_F(RoomCamerasTest, EachEnabledViewHasItsOwnCameraOfTheRecordsArea) {
    ASSERT_TRUE(g_RunnerState.newRuntime);
    ASSERT_EQ(g_RunnerState.currentRoom, ROOM_TWO_VIEWS);
    int32_t left = ViewCamera(0), right = ViewCamera(1);
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0);
    EXPECT_NE(left, right);
    EXPECT_NE(left, g_CameraManager.defaultCameraID);
    struct Expected {
        int32_t camera;
        double x, y, width, height;
    };
    for (const Expected& e : {Expected{left, 0, 0, kViewPortWidth, kViewPortHeight},
                              Expected{right, kRightViewX, kRightViewY, kRightViewWidth, kRightViewHeight}}) {
        EXPECT_EQ(Call("camera_get_view_x", e.camera), e.x) << e.camera;
        EXPECT_EQ(Call("camera_get_view_y", e.camera), e.y) << e.camera;
        EXPECT_EQ(Call("camera_get_view_width", e.camera), e.width) << e.camera;
        EXPECT_EQ(Call("camera_get_view_height", e.camera), e.height) << e.camera;
        EXPECT_EQ(Call("camera_get_view_speed_x", e.camera), -1.0) << "the record's speed";
        EXPECT_EQ(Call("camera_get_view_border_x", e.camera), 32.0) << "the record's border";
    }
    // The live room's cameras are copies: the template keeps its own, and moving a live one
    // leaves the template's where the record put it.
    const CRoom* source = Room_Data(ROOM_TWO_VIEWS);
    ASSERT_NE(source, nullptr);
    int32_t template0 = source->m_pViews[0]->cameraId;
    CCamera* live = g_CM.GetCamera(left);
    CCamera* original = g_CM.GetCamera(template0);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(original, nullptr);
    EXPECT_NE(live, original);
    live->SetViewX(50);
    EXPECT_EQ(original->GetViewX(), 0.0f);
    // Views the record does not name have none.
    for (int32_t view = 2; view < kRoomViews; ++view) EXPECT_EQ(ViewCamera(view), -1) << view;
    // A room without views: no camera for any of them.
    for (int32_t id : RoomCameras(Room_Data(ROOM_PLAIN))) EXPECT_EQ(id, -1);
}

TEST_F(RoomCamerasTest, AFrameDrawsEachViewThroughItsCamera) {
    ClearScreen(Rgba(255, 255, 255));
    MainLoop_Process();
    ASSERT_GE(g_RunGlobals.applicationSurface, 0);
    const uint32_t room = Rgba(0x10, 0x20, 0x40), red = Rgba(255, 0, 0), green = Rgba(0, 255, 0);
    // The right view shows room (400, 200) to (560, 440) twice as large from window x 320: the
    // green sprite at room (440, 260) covers window (400, 120) to (416, 136).
    struct Probe {
        int32_t x, y;
        uint32_t colour;
        const char* what;
    };
    const Probe probes[] = {
        {kRedInLeftView[0] + 4, kRedInLeftView[1] + 4, red, "the left view shows its area one to one"},
        {402, 122, green, "the right view's sprite, scaled twice, top left"},
        {414, 134, green, "the right view's sprite, scaled twice, bottom right"},
        {418, 138, room, "past the scaled sprite"},
        {kGreenInRightView[0] + 4, kGreenInRightView[1] + 4, room,
         "nothing where the room would be one to one"},
        {319, 479, room, "the left view's last pixel"},
        {320, 0, room, "the right view's first pixel"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
}

TEST_F(RoomCamerasTest, AKeptRoomKeepsItsCamerasAndAnotherRoomsGoWithIt) {
    std::vector<int32_t> first = RoomCameras(g_RunnerState.runRoom);
    ASSERT_GE(first[0], 0);
    ASSERT_GE(first[1], 0);
    // To a room without views, which makes no camera that could take a freed id.
    SwitchRoom(ROOM_PLAIN);
    EXPECT_EQ(ViewCamera(0), -1);
    for (int32_t id : {first[0], first[1]})
        EXPECT_EQ(g_CM.GetCamera(id), nullptr) << "the ended room's " << id;
    EXPECT_NE(g_CM.GetCamera(Room_Data(ROOM_TWO_VIEWS)->m_pViews[0]->cameraId), nullptr) << "the template's";

    SwitchRoom(ROOM_KEPT);
    std::vector<int32_t> kept = RoomCameras(g_RunnerState.runRoom);
    ASSERT_GE(kept[0], 0);
    ASSERT_GE(kept[1], 0);
    g_CM.GetCamera(kept[1])->SetViewX(123);
    SwitchRoom(ROOM_PLAIN);
    for (int32_t id : {kept[0], kept[1]}) EXPECT_NE(g_CM.GetCamera(id), nullptr) << "the kept room's " << id;

    SwitchRoom(ROOM_KEPT);
    EXPECT_EQ(RoomCameras(g_RunnerState.runRoom), kept);
    EXPECT_EQ(Call("camera_get_view_x", ViewCamera(1)), 123.0) << "the same camera, as it was left";

    // Back in the first room: new copies of its template's cameras, at the record's place.
    SwitchRoom(ROOM_TWO_VIEWS);
    EXPECT_EQ(Call("camera_get_view_width", ViewCamera(1)), kRightViewWidth);
    EXPECT_EQ(Call("camera_get_view_x", ViewCamera(1)), kRightViewX);
}

}  // namespace
