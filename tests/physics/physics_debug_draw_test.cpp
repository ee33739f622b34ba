// Debug drawing on the headless context: what the script flags choose, Box2D's colours as
// drawing colours (full components drawn full, not black), and one body's outline.
#include "runner/draw/primitives.h"
#include "runner/physics/physics_debug_render.h"
#include "runner/render/colours.h"
#include "tests/physics/physics_draw_fixture.h"

namespace physics_test {
namespace {

// Draws the physics world on a headless render target and checks the pixels, the recorded draw
// calls and the drawing state. SetUp adds one static box, and the tests then go through three
// routes: the whole world by flags, the debug drawer called directly, and the builtin that draws a
// single body. Pixels from one drawing stay on the target until it is cleared.
class PhysicsDebugDrawTest : public PhysicsDrawTest {
protected:
    void SetUp() override {
        PhysicsDrawTest::SetUp();
        MakeWorld(0.1f, 60);
        m_floor = AddObject("oFloor");
        // A static box from (100, 100) to (200, 140) pixels.
        Body(m_floor, 150, 120, BoxFixture(5, 2));
    }
    int32_t m_floor = -1;
};

TEST_F(PhysicsDebugDrawTest, FlagsChooseWhatTheWorldDraws) {
    DrawCallRecorder recorder;
    for (uint32_t flags : {0u, 16u | 32u}) {
        World()->DebugRender(flags);
        // Sends out anything still batched, so that an empty recording really means nothing was
        // drawn.
        Graphics::Flush();
        EXPECT_TRUE(recorder.Calls().empty()) << flags;
        EXPECT_EQ(World()->m_pDebugRender->GetFlags(), 0u);
    }
    World()->DebugRender(PHYSICS_DEBUG_SHAPES);
    EXPECT_EQ(World()->m_pDebugRender->GetFlags(), 0u) << "back to 0 afterwards";
    // Box2D's colour of a static shape, (0.5, 0.9, 0.5), inside the box.
    EXPECT_EQ(m_render.PixelAt(150, 120), Rgba(128, 230, 128));
    EXPECT_EQ(m_render.PixelAt(250, 120), Rgba(0, 0, 0));
    // Removes the filled box drawn above; otherwise its colour would still be at the pixel tested
    // next.
    m_render.ClearScreen(Rgba(0, 0, 0));
    World()->DebugRender(PHYSICS_DEBUG_BOXES);
    EXPECT_EQ(m_render.PixelAt(150, 120), Rgba(0, 0, 0)) << "a bounding box is an outline";
}

TEST_F(PhysicsDebugDrawTest, ComponentsBecomeBytesAndAFullOneStaysFull) {
    struct Case {
        b2Color colour;
        uint32_t drawn;
    };
    // The drawing colour keeps red in the lowest byte, so (1, 0, 0.25) becomes 0x4000FF: blue
    // 0x40, green 0x00, red 0xFF.
    for (Case c : {Case{{0.5f, 0.5f, 0.5f}, 0x808080}, Case{{1.0f, 1.0f, 1.0f}, 0xFFFFFF},
                   Case{{1.0f, 0.0f, 0.25f}, 0x4000FF}}) {
        EXPECT_EQ(CPhysicsDebugRender::TranslateColour(c.colour), c.drawn);
    }
    CPhysicsDebugRender& drawer = *World()->m_pDebugRender;
    const b2Vec2 square[] = {{30, 30}, {40, 30}, {40, 40}, {30, 40}};  // metres: 300 to 400 pixels
    drawer.DrawSolidPolygon(square, 4, b2Color(1, 1, 1));
    EXPECT_EQ(m_render.PixelAt(350, 350), Rgba(255, 255, 255)) << "white, not black";
    drawer.DrawSolidPolygon(square, 2, b2Color(1, 0, 0));
    // The mask leaves out the top byte, so only the three colour components are compared.
    EXPECT_EQ(g_DrawColour.drawColour & 0xFFFFFF, 0x0000FFu) << "the colour is set";
    EXPECT_EQ(m_render.PixelAt(350, 350), Rgba(255, 255, 255)) << "but two corners draw nothing";
}

TEST_F(PhysicsDebugDrawTest, ABodyDrawsItsOutlineInTheDrawingColour) {
    // Half extents of 2 m make a box 40 pixels wide, so its top edge lies at y = 300 - 20 = 280.
    CInstance* crate = Body(m_floor, 400, 300, BoxFixture(2, 2));
    ZVVQL_draw_set_colour(0x00FFFF);  // yellow
    CallArgs("physics_draw_debug", {}, crate);
    EXPECT_EQ(m_render.PixelAt(400, 280), Rgba(255, 255, 0)) << "the top edge";
    EXPECT_EQ(m_render.PixelAt(400, 300), Rgba(0, 0, 0)) << "an outline only";
}

}  // namespace
}  // namespace physics_test
