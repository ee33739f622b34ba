// Room drawing on the headless context: the writer-built scene game (tests/support/scene_game.h:
// sprites on two layers, an object that draws a line of text in its Draw event, a tilemap with
// tile indices past its tileset's frame table) run for one frame by the runner's own frame,
// through the application surface into the window, probed pixel by pixel; a crowd room's layer
// of plain and scaled sprites in order; and the application surface presented letterboxed.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "runner/core/run_globals.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/room.h"
#include "runner/platform/input_state.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/gui_view.h"
#include "runner/render/surface_table.h"
#include "runner/render/window_views.h"
#include "runner/run/main_loop.h"
#include "runner/run/room_draw.h"
#include "tests/support/scene_frame_test.h"

namespace {

using namespace scene_game;

// A window pixel the frame should have drawn, and what it shows.
struct RoomProbe {
    int32_t x, y;
    uint32_t colour;
    const char* what;
};

class RoomPixelsTest : public SceneFrameTest {
protected:
    void Start() { ASSERT_EQ(m_game.Start(), ""); }
    void ExpectPixels(const std::vector<RoomProbe>& probes) {
        for (const RoomProbe& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << p.what;
    }
};

TEST_F(RoomPixelsTest, OneFrameOfAWriterBuiltRoomDrawsItsLayersAndTextThroughTheApplicationSurface) {
    Start();
    ClearScreen(Rgba(255, 255, 255));
    MainLoop_Process();
    ASSERT_GE(g_RunGlobals.applicationSurface, 0) << "made by the frame";
    EXPECT_EQ(GR_Surface_Get_Width(g_RunGlobals.applicationSurface), kWidth);
    const uint32_t room = Rgba(0x10, 0x20, 0x40);
    const uint32_t red = Rgba(255, 0, 0), green = Rgba(0, 255, 0);
    ExpectPixels({
        {5, 5, room, "the room colour clears the surface"},
        {102, 102, red, "the back layer's sprite"},
        {106, 106, green, "the top layer drawn over the back one"},
        {110, 110, green, "the top layer's sprite"},
        {101, 109, room, "beside both sprites"},
        {639, 479, room, "the far corner"},
        {204, 254, Rgba(0, 0, 255), "tile 1 of the tilemap"},
        {212, 254, Rgba(255, 255, 0), "tile 2 of the tilemap"},
        {220, 254, room, "a tile index at the tileset's tile count draws nothing"},
        {228, 254, room, "the largest tile index draws nothing"},
        {236, 254, room, "an empty cell draws nothing, mirrored, flipped and rotated"},
        {244, 254, Rgba(255, 255, 0), "a mirrored, flipped and rotated tile"},
        {199, 254, room, "left of the tilemap"},
        {204, 258, room, "below the tilemap"},
    });
    // The text object's Draw event ran instead of its sprite (which would be green at 0, 0),
    // and the line of text touched pixels only near (300, 200) (the built-in font's glyphs
    // reach a little above and left of the position).
    EXPECT_EQ(PixelAt(2, 2), room);
    int32_t inside = 0, outside = 0;
    for (int32_t y = 180; y < 240; ++y) {
        for (int32_t x = 280; x < 360; ++x) {
            if (PixelAt(x, y) == room) continue;
            if (x >= 296 && x < 330 && y >= 196 && y < 220) {
                ++inside;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

// A layer's plain sprite instances draw as one run of quads; an instance drawn another way (here
// scaled) between them keeps its place in the layer's order, under the plain ones after it.
TEST_F(RoomPixelsTest, AScaledInstanceAmongPlainOnesKeepsItsPlaceInTheLayersOrder) {
    ASSERT_EQ(m_game.StartFile(WriteCrowdGame(5, 1)), "");
    ASSERT_NE(g_RunnerState.runRoom, nullptr);
    ASSERT_NE(g_RunnerState.runRoom->m_pFirstLayer, nullptr);
    struct Placed {
        int32_t sprite;  // 0 red, 1 green (8 x 8 squares)
        float x, y, scale;
    };
    const Placed placed[] = {
        {0, 100, 100, 1}, {1, 100, 100, 2}, {0, 104, 104, 1}, {1, 300, 300, 1}, {0, 304, 304, 1}};
    size_t n = 0;
    for (CLayerElementBase* element = g_RunnerState.runRoom->m_pFirstLayer->m_pFirstElement;
         element != nullptr; element = element->m_pNext) {
        if (element->m_type != LAYER_ELEMENT_INSTANCE) continue;
        ASSERT_LT(n, std::size(placed));
        CInstance* instance = static_cast<CLayerInstanceElement*>(element)->m_pInstance;
        const Placed& p = placed[n++];
        instance->i_spriteindex = p.sprite;
        instance->i_x = p.x;
        instance->i_y = p.y;
        instance->SetImageScaleX(p.scale);
        instance->SetImageScaleY(p.scale);
    }
    ASSERT_EQ(n, std::size(placed));
    MainLoop_Process();
    const uint32_t red = Rgba(255, 0, 0), green = Rgba(0, 255, 0), room = Rgba(0x10, 0x20, 0x40);
    ExpectPixels({
        {101, 101, green, "the scaled square over the plain one before it"},
        {106, 106, red, "the plain square after the scaled one over it"},
        {114, 114, green, "the scaled square beyond the plain one"},
        {117, 117, room, "past the scaled square"},
        {302, 302, green, "a plain square"},
        {306, 306, red, "the next plain square over it"},
        {310, 310, red, "the next plain square alone"},
    });
}

TEST_F(RoomPixelsTest, TheApplicationSurfaceIsPresentedLetterboxed) {
    // A 400 x 300 application surface shown in a 1000 x 500 target: 666.67 wide from x 166.
    int32_t app = GR_Surface_Create(400, 300, -1);
    int32_t target = GR_Surface_Create(1000, 500, -1);
    ASSERT_GE(app, 0);
    ASSERT_GE(target, 0);
    g_RunGlobals.applicationSurface = app;
    ASSERT_TRUE(ZVVQL_surface_set_target(app));
    Graphics::Clear(Rgba(0, 0, 255), 1.0f, 0, 7);
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    ASSERT_TRUE(ZVVQL_surface_set_target(target));
    Graphics::Clear(Rgba(0, 0, 0), 1.0f, 0, 7);
    RenderSurface_AspectAdjusted(app, 0, 0, 1000, 500, true, false, true);
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    EXPECT_EQ(g_Gui.displayX1, 166);
    EXPECT_EQ(g_Gui.displayX2, 833);  // the picture's right edge, 833.33, truncated
    uint8_t* row = GR_Surface_Screenshot_Part(target, 0, 250, 1000, 1);
    ASSERT_NE(row, nullptr);
    auto at = [&](int32_t x) { return row[x * 4 + 2]; };  // blue
    // The picture covers 166.67 to 833.33: pixel centres 167.5 to 832.5.
    EXPECT_EQ(at(166), 0);
    EXPECT_EQ(at(167), 255);
    EXPECT_EQ(at(832), 255);
    EXPECT_EQ(at(833), 0);
    MemoryManager::Free(row);
    GR_Surface_Free(target, true);
    g_RunGlobals.applicationSurface = kNoApplicationSurface;
    GR_Surface_Free(app, true);
}

}  // namespace
