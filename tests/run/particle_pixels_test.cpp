// Particle systems drawn on the scene game's layers by the runner's own frame, probed pixel by
// pixel: a system on a layer below the red sprite's, one above it, one hidden from automatic
// drawing, additive particles over the room colour, and newest-first drawing order.
#include <gtest/gtest.h>

#include "runner/object/layer_manager.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/run/main_loop.h"
#include "tests/support/scene_frame_test.h"

namespace {

using namespace scene_game;

class ParticlePixelsTest : public SceneFrameTest {
protected:
    void SetUp() override {
        SceneFrameTest::SetUp();
        INITIALIZE_Particle_Main();
        Part_CreateTextures();
        ASSERT_EQ(m_game.Start(), "");
    }
    void TearDown() override {
        FINALIZE_Particle_Main();
        SceneFrameTest::TearDown();
    }
    // A system on the named layer of the running room.
    static int32_t SystemOn(const char* layer) {
        CLayer* found = CLayerManager::GetLayerFromName(g_RunnerState.runRoom, layer);
        return found != nullptr ? ParticleSystem_Create(found->m_id, false) : -1;
    }
    // A still, square particle type of a quarter size (16 x 16 pixels) in a colour.
    static int32_t Square(uint32_t colour) {
        int32_t type = ParticleType_Create();
        ParticleType_Shape(type, 2);
        ParticleType_Size(type, 0.25f, 0.25f, 0, 0);
        ParticleType_Color1(type, colour);
        return type;
    }
};

constexpr uint32_t kBlueColour = 0xFF0000, kWhiteColour = 0xFFFFFF, kRedColour = 0x0000FF;

TEST_F(ParticlePixelsTest, SystemsDrawOnTheirLayersInLayerOrder) {
    // The red sprite covers (100, 100) to (108, 108) on "Back" (depth 0); "Tiles" (depth 10) is
    // drawn before it and "Top" (depth -10) after it.
    int32_t below = SystemOn("Tiles"), above = SystemOn("Top"), hidden = SystemOn("Top");
    ASSERT_GE(below, 0);
    ASSERT_GE(above, 0);
    ParticleSystem_Particles_Create(below, 102, 102, Square(kWhiteColour), 1);
    ParticleSystem_Particles_Create(above, 300, 300, Square(kBlueColour), 1);
    ParticleSystem_Particles_Create(hidden, 400, 300, Square(kWhiteColour), 1);
    ParticleSystem_AutomaticDraw(hidden, false);
    ParticleSystem_Position(above, 10, 0);  // drawn 10 pixels to the right
    MainLoop_Process();
    const uint32_t room = Rgba(0x10, 0x20, 0x40);
    struct Probe {
        int32_t x, y;
        uint32_t colour;
        const char* what;
    };
    const Probe probes[] = {
        {96, 96, Rgba(255, 255, 255), "the lower system around the sprite"},
        {102, 102, Rgba(255, 0, 0), "the sprite over the lower system"},
        {312, 300, Rgba(0, 0, 255), "the upper system, offset by its position"},
        {294, 300, room, "left of the offset particle"},
        {400, 300, room, "a system that is not drawn automatically"},
    };
    for (const Probe& p : probes) EXPECT_EQ(PixelAt(p.x, p.y), p.colour) << p.what;
}

TEST_F(ParticlePixelsTest, AdditiveParticlesAddToWhatIsBelowAndTheNewestCanBeDrawnFirst) {
    int32_t system = SystemOn("Top");
    int32_t red = Square(kRedColour), blue = Square(kBlueColour);
    ParticleType_Blend(blue, true);
    ParticleSystem_Particles_Create(system, 200, 200, red, 1);
    ParticleSystem_Particles_Create(system, 200, 200, blue, 1);
    int32_t layered = SystemOn("Top");
    ParticleSystem_Particles_Create(layered, 400, 200, red, 1);
    ParticleSystem_Particles_Create(layered, 400, 200, Square(kWhiteColour), 1);
    ParticleSystem_DrawOrder(layered, false);
    MainLoop_Process();
    EXPECT_EQ(PixelAt(200, 200), Rgba(255, 0, 255)) << "blue added to red";
    EXPECT_EQ(PixelAt(400, 200), Rgba(255, 0, 0)) << "the older red particle drawn last";
}

}  // namespace
