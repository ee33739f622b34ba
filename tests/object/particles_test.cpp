// Particles as seeded traces: types and their slots, particle creation and colours, the update's
// life, spawning (and its limit on runaway spawn cycles), motion and fading, emitters and their
// regions, the built-in effects and their speed factor, and systems on the room's layers across
// depth changes and room changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/random.h"
#include "runner/core/runner_state.h"
#include "runner/object/active_lists.h"
#include "runner/object/layer_manager.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/render/colours.h"
#include "runner/sequence/sequence.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using instance_test::InstanceTest;

// Each test starts with empty particle tables and the generator seeded with 1234, so random draws
// repeat from run to run. The statistical checks below rest on that: an added or reordered draw
// changes the particles they see, though their bounds leave room for it.
class ParticlesTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        // The generator's state has to be saved before the seeding on the next line; saved after
        // it, TearDown would put back the test's own sequence.
        GetRndState(m_random);
        InitRandom(1234);
        INITIALIZE_Particle_Main();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: particle state first, then the generator, then the base
        // fixture, so systems and types made by one test cannot take up slots in the next.
        INITIALIZE_Particle_Main();
        SetRndState(m_random);
        InstanceTest::TearDown();
    }

    // A system with one particle of a fresh type set up by the caller.
    int32_t SystemWithOne(int32_t type, float x = 0, float y = 0) {
        // Here -1 means no layer was asked for, and true makes the system persistent instead of
        // bound to the room.
        int32_t system = ParticleSystem_Create(-1, true);
        ParticleSystem_Particles_Create(system, x, y, type, 1);
        return system;
    }
    // The reference points into the system's particle vector, so fetch it again after an update or
    // a creation, either of which may move or remove elements. With no particles left, at(0)
    // throws instead of reading past the end.
    static const RParticle& Only(int32_t system) { return ParticleSystem_Get(system)->particles.at(0); }

    RndState m_random{};
};

TEST_F(ParticlesTest, ANewTypeIsAStillWhitePixelOfSizeOneThatLivesAHundredSteps) {
    int32_t type = ParticleType_Create();
    int32_t system = SystemWithOne(type, 10, 20);
    const RParticle& p = Only(system);
    EXPECT_EQ(p.life, 100);
    EXPECT_EQ(p.colour, 0xFFFFFFu);
    EXPECT_FLOAT_EQ(p.size, 1.0f);
    EXPECT_FLOAT_EQ(p.alpha, 1.0f);
    EXPECT_EQ(ParticleType_Get(type)->shape, 0);
    ParticleSystem_Update(system);
    EXPECT_FLOAT_EQ(Only(system).x, 10.0f);
    EXPECT_FLOAT_EQ(Only(system).y, 20.0f);
}

TEST_F(ParticlesTest, SlotsOfDestroyedTypesAndSystemsAreTakenAgainLowestFirst) {
    int32_t a = ParticleType_Create(), b = ParticleType_Create(), c = ParticleType_Create();
    ParticleType_Destroy(b);
    EXPECT_FALSE(ParticleType_Exists(b));
    // Slot b is the one gap, so the next type takes it. With the gap filled, the type after that
    // has to go past c.
    EXPECT_EQ(ParticleType_Create(), b);
    EXPECT_EQ(ParticleType_Create(), c + 1);
    int32_t highest = 0, slots = 0;
    // Leaves a gap at the bottom. Types b, c and c + 1 remain, so the count is 3, while the table
    // still has 4 slots because the empty one for a is included.
    ParticleType_Destroy(a);
    EXPECT_EQ(CountParticleTypes(&highest, &slots), 3);
    EXPECT_EQ(highest, c + 1);
    EXPECT_EQ(slots, 4);
    int32_t s0 = ParticleSystem_Create(-1, true), s1 = ParticleSystem_Create(-1, true);
    ParticleSystem_Destroy(s0);
    EXPECT_EQ(ParticleSystem_Create(-1, true), s0);
    EXPECT_NE(s0, s1);
    // Ids below zero and past the end of the tables must be harmless in setters and queries alike.
    // Counting gives 0 and creating an emitter gives -1, with no error raised.
    for (int32_t bad : {-1, 99, b + 100}) {
        ParticleType_Size(bad, 1, 2, 3, 4);  // ignored
        EXPECT_FALSE(ParticleType_Exists(bad));
        EXPECT_EQ(ParticleSystem_Particles_Count(bad), 0);
        EXPECT_EQ(ParticleSystem_Emitter_Create(bad), -1);
    }
}

TEST_F(ParticlesTest, ClearRestoresDefaultsButKeepsTheBlendAndTheLastThreeColourWords) {
    int32_t type = ParticleType_Create();
    ParticleType_Blend(type, true);
    // Gives the six colour words six different values, so the checks after the clear can tell
    // which were reset (the first three) and which were left alone (4 and 6 are looked at).
    ParticleType_Color_RGB(type, 1, 2, 3, 4, 5, 6);
    ParticleType_Size(type, 3, 4, 1, 1);
    ParticleType_Sprite(type, 2, false, true, true);
    ParticleType_Clear(type);
    const RParticleType* t = ParticleType_Get(type);
    EXPECT_TRUE(t->additive);
    EXPECT_EQ(t->colour_mode, 0);
    EXPECT_EQ(t->colour1, 0xFFFFFFu);
    EXPECT_EQ(t->colour3, 0xFFFFFFu);
    EXPECT_EQ(t->colour4, 4u);
    EXPECT_EQ(t->colour6, 6u);
    EXPECT_FLOAT_EQ(t->size_min, 1.0f);
    EXPECT_EQ(t->sprite, -1);
    EXPECT_TRUE(t->sprite_animate);
    // A two-point fade is stored as a three-point one with the middle filled in as the average:
    // from 1 to 0 the middle is 0.5, and the given end goes into alpha3.
    ParticleType_Alpha2(type, 1, 0);
    EXPECT_FLOAT_EQ(t->alpha2, 0.5f);
    EXPECT_FLOAT_EQ(t->alpha3, 0.0f);
}

TEST_F(ParticlesTest, RangesDrawWithinTheirBoundsAndAnEmptySpreadGivesTheMinimum) {
    int32_t type = ParticleType_Create();
    // The maximum lies below the minimum here. Such a range does not draw from 0.3 to 0.4 but
    // gives the minimum, 0.4, for each particle.
    ParticleType_Size(type, 0.4f, 0.3f, 0, 0);
    // The upper bound is left out of the draw: 10 to 15 gives lives of 10, 11, 12, 13 or 14. The
    // red range of 0 to 255 likewise ends at 254.
    ParticleType_Life(type, 10, 15);
    ParticleType_Color_RGB(type, 0, 255, 0, 0, 0, 0);
    int32_t system = ParticleSystem_Create(-1, true);
    ParticleSystem_Particles_Create(system, 0, 0, type, 400);
    // Indexed directly by life, so slots 0 to 9 stay unused. The two ASSERT lines in the loop come
    // before the increment because a life out of range would write outside the vector.
    std::vector<int32_t> lives(16, 0);
    for (const RParticle& p : ParticleSystem_Get(system)->particles) {
        EXPECT_FLOAT_EQ(p.size, 0.4f);
        ASSERT_GE(p.life, 10);
        ASSERT_LE(p.life, 14);
        ++lives[static_cast<size_t>(p.life)];
        // Red is in the lowest byte of a colour, so the mask 0xFFFF00 picks out green and blue.
        EXPECT_EQ(p.colour & 0xFFFF00u, 0u) << "green and blue stay 0";
        EXPECT_LE(p.colour & 0xFF, 254u);
    }
    // 400 particles over five possible lives average 80 each. Asking for more than 40 shows that
    // all five turn up in fair numbers without depending on exact draws.
    for (int32_t life = 10; life <= 14; ++life) EXPECT_GT(lives[static_cast<size_t>(life)], 40) << life;
    uint32_t first = Only(system).colour;
    ParticleSystem_Update(system);
    EXPECT_EQ(Only(system).colour, first) << "a random colour never changes";
}

TEST_F(ParticlesTest, AGivenColourShowsUntilATwoColourTypeRecomputesIt) {
    int32_t type = ParticleType_Create();
    ParticleType_Color2(type, 0x0000FF, 0xFF0000);
    ParticleType_Life(type, 10, 10);
    int32_t system = ParticleSystem_Create(-1, true);
    ParticleSystem_Particles_Create_Color(system, 0, 0, type, 0x00FF00, 1);
    EXPECT_EQ(Only(system).colour, 0x00FF00u);
    ParticleSystem_Update(system);
    // The update replaces the green given at creation with the type's own blend. At age 1 of a
    // life of 10 the blend amount is 1 / 10 = 0.1 from the first colour to the second.
    EXPECT_EQ(Only(system).colour, Color_Merge(0x0000FF, 0xFF0000, 0.1f));
}

TEST_F(ParticlesTest, AParticleOfLifeThreeIsUpdatedToAgesOneAndTwoAndRemovedByTheThird) {
    int32_t type = ParticleType_Create();
    ParticleType_Life(type, 3, 3);
    ParticleType_Alpha3(type, 1.0f, 0.5f, 0.0f);
    int32_t system = SystemWithOne(type);
    EXPECT_EQ(Only(system).age, 0);
    std::vector<int32_t> ages;
    std::vector<float> alphas;
    // Stops after two updates because the third removes the particle, and Only would then throw.
    // Life 3 therefore means ages 0, 1 and 2 can be seen.
    for (int step = 0; step < 2; ++step) {
        ParticleSystem_Update(system);
        ages.push_back(Only(system).age);
        alphas.push_back(Only(system).alpha);
    }
    EXPECT_EQ(ages, (std::vector<int32_t>{1, 2}));
    // The middle alpha is reached at half the life. Age 1 of 3 is a third of the life and so two
    // thirds of the way to that middle: 1/3 * 1 + 2/3 * 0.5 = 0.667.
    EXPECT_FLOAT_EQ(alphas[0], 1.0f / 3.0f * 1.0f + 2.0f / 3.0f * 0.5f) << "a third of the way to the middle";
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_Particles_Count(system), 0);
}

TEST_F(ParticlesTest, GravityTowardsTheFloorAcceleratesAStillParticleDownTheScreen) {
    int32_t type = ParticleType_Create();
    // Direction 270 points down the screen, where y grows. The particle starts at rest, so after
    // the first update its direction comes wholly from gravity.
    ParticleType_Gravity(type, 0.5f, 270.0f);
    int32_t system = SystemWithOne(type, 0, 0);
    std::vector<float> speeds;
    for (int step = 0; step < 3; ++step) {
        ParticleSystem_Update(system);
        speeds.push_back(Only(system).speed);
        EXPECT_NEAR(Only(system).direction, 270.0f, 1e-3f);
    }
    EXPECT_NEAR(speeds[0], 0.5f, 1e-5f);
    EXPECT_NEAR(speeds[1], 1.0f, 1e-5f);
    EXPECT_NEAR(speeds[2], 1.5f, 1e-5f);
    // The speed is raised before the particle is moved, so the first step already covers 0.5 and y
    // runs 0.5, 1.5, 3.0. Moving first would end at 1.5.
    EXPECT_NEAR(Only(system).y, 3.0f, 1e-4f) << "0.5 + 1 + 1.5 down the screen";
    EXPECT_NEAR(Only(system).x, 0.0f, 1e-4f);
}

TEST_F(ParticlesTest, ASlowingParticleStopsAndNeverReverses) {
    int32_t type = ParticleType_Create();
    ParticleType_Speed(type, 2.5f, 2.5f, -1.0f, 0.0f);
    int32_t system = SystemWithOne(type);
    std::vector<float> xs;
    for (int step = 0; step < 5; ++step) {
        ParticleSystem_Update(system);
        xs.push_back(Only(system).x);
    }
    // Speed goes 2.5, 1.5, 0.5 and would then be -0.5, but is held at 0, so x stays at 2.0. These
    // values are exact in binary floating point, which is why the vectors can be compared for
    // equality.
    EXPECT_EQ(xs, (std::vector<float>{1.5f, 2.0f, 2.0f, 2.0f, 2.0f}));
}

TEST_F(ParticlesTest, SpawningTheParticlesOwnTypeEveryStepIsAnErrorThatSpawnsNothing) {
    int32_t type = ParticleType_Create();
    ParticleType_Step(type, 1, type);
    int32_t system = SystemWithOne(type);
    EXPECT_EQ(CaptureScriptError([&] { ParticleSystem_Update(system); }),
              "Error: a particle cannot spawn another of the same type");
    // The particle that was there survives the error, and the count of 1 shows that the refused
    // spawn added nothing.
    EXPECT_EQ(ParticleSystem_Particles_Count(system), 1);
}

// A type that spawns itself at death, and two types that spawn each other every step, would
// grow one update without end; the system stops taking spawns at its limit and says so once.
TEST_F(ParticlesTest, RunawaySpawnCyclesStopAtTheLimitWithOneConsoleLine) {
    struct Case {
        const char* what;
        // True builds the cycle from one type's death spawn, false from two types' step spawns.
        bool deathCycle;
        int32_t left;  // particles after the update
    };
    // In the death cycle each particle dies within the same update that made it, so once a spawn
    // is refused the last one leaves no successor and 0 remain. In the step cycle the particles
    // have the default life of 100, so none dies and the count stays at the limit of 2000.
    const Case cases[] = {
        {"death spawn of its own type at life 1", true, 0},
        {"step spawns from each type to the other", false, 2000},
    };
    // A low limit keeps the test short; the previous one comes back when the test ends.
    ScopedValue<int32_t> limit{g_Particles.spawnLimit, 2000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied for each case, so a and b are fresh types with default lives and
        // no spawn settings left from the case before.
        ParticleType_DestroyAll();
        ParticleSystem_DestroyAll();
        int32_t a = ParticleType_Create(), b = ParticleType_Create();
        if (c.deathCycle) {
            ParticleType_Life(a, 1, 1);
            ParticleType_Death(a, 1, a);
        } else {
            ParticleType_Step(a, 1, b);
            ParticleType_Step(b, 1, a);
        }
        int32_t system = SystemWithOne(a);
        ConsoleCapture capture;
        ParticleSystem_Update(system);
        EXPECT_EQ(ParticleSystem_Particles_Count(system), c.left);
        const std::string& text = capture.console.text;
        EXPECT_NE(text.find("further spawns refused"), std::string::npos) << text;
        // The first newline is also the last character, which proves exactly one line was written
        // however many spawns were refused.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    }
}

TEST_F(ParticlesTest, NegativeSpawnNumbersSpawnOneWithAChanceOfOneInTheirMagnitude) {
    int32_t dying = ParticleType_Create(), child = ParticleType_Create();
    ParticleType_Life(dying, 1, 1);
    ParticleType_Death(dying, -10, child);
    int32_t system = ParticleSystem_Create(-1, true);
    // All 2000 have a life of 1 and die in the single update below, so what is left to count is
    // children alone. A chance of 1 in 10 gives about 200, and the bounds of 140 and 260 lie more
    // than four standard deviations away.
    ParticleSystem_Particles_Create(system, 0, 0, dying, 2000);
    ParticleSystem_Update(system);
    int32_t spawned = ParticleSystem_Particles_Count(system);
    EXPECT_GT(spawned, 140);
    EXPECT_LT(spawned, 260);
}

TEST_F(ParticlesTest, EmitterBurstsStayInTheirRegionShapes) {
    int32_t type = ParticleType_Create();
    int32_t system = ParticleSystem_Create(-1, true);
    int32_t emitter = ParticleSystem_Emitter_Create(system);
    EXPECT_TRUE(ParticleSystem_Emitter_Exists(system, emitter));
    struct Case {
        int32_t shape, distribution;
        const char* what;
    };
    // As the labels show, shape 1 is the ellipse, 2 the diamond and 3 the line; distribution 1 is
    // gaussian and 2 inverse. The shape must hold whichever distribution places the points.
    for (const Case& c : {Case{1, 0, "ellipse"}, Case{1, 1, "gaussian ellipse"},
                          Case{2, 2, "inverse diamond"}, Case{3, 0, "line"}, Case{3, 2, "inverse line"}}) {
        SCOPED_TRACE(c.what);
        // Without this, particles from the previous shape would still be there and would fail both
        // the count and the region check.
        ParticleSystem_Particles_Clear(system);
        // The bounds go left, right, top, bottom: x from 100 to 200 and y from 50 to 150.
        ParticleSystem_Emitter_Region(system, emitter, 100, 200, 50, 150, c.shape, c.distribution);
        ParticleSystem_Emitter_Burst(system, emitter, type, 300);
        ASSERT_EQ(ParticleSystem_Particles_Count(system), 300);
        for (const RParticle& p : ParticleSystem_Get(system)->particles) {
            // Maps the region to a unit square, so each shape can be tested by a simple formula.
            // The centre (150, 100) becomes (0.5, 0.5).
            float u = (p.x - 100) / 100, v = (p.y - 50) / 100;
            if (c.shape == 1) {
                // A circle of radius 0.5 about the centre of the unit square, compared by squares:
                // 0.5 * 0.5 = 0.25, plus a little for rounding.
                ASSERT_LE((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f), 0.25f + 1e-5f);
            } else if (c.shape == 2) {
                ASSERT_LE(std::fabs(u - 0.5f) + std::fabs(v - 0.5f), 0.5f + 1e-5f);
            } else {
                // The line runs from the left top corner to the right bottom one, so both
                // coordinates are the same fraction of the way along.
                ASSERT_NEAR(u, v, 1e-5f);
            }
        }
    }
    // Clearing resets the region to the single point (0, 0), which is where the next burst must
    // land.
    ParticleSystem_Emitter_Clear(system, emitter);
    ParticleSystem_Particles_Clear(system);
    ParticleSystem_Emitter_Burst(system, emitter, type, 3);
    for (const RParticle& p : ParticleSystem_Get(system)->particles) EXPECT_TRUE(p.x == 0 && p.y == 0);
    EXPECT_TRUE(ParticleSystem_Emitter_Exists(system, emitter)) << "a cleared emitter stays";
}

TEST_F(ParticlesTest, ANegativeBurstPlacesOneParticleInAboutAQuarterOfTheCalls) {
    int32_t type = ParticleType_Create();
    int32_t system = ParticleSystem_Create(-1, true);
    int32_t emitter = ParticleSystem_Emitter_Create(system);
    // A number of -4 means one particle with a chance of 1 in 4, so 1000 calls give about 250. A
    // burst of 0, further down, must add nothing at all.
    for (int i = 0; i < 1000; ++i) ParticleSystem_Emitter_Burst(system, emitter, type, -4);
    EXPECT_GT(ParticleSystem_Particles_Count(system), 200);
    EXPECT_LT(ParticleSystem_Particles_Count(system), 300);
    int32_t before = ParticleSystem_Particles_Count(system);
    ParticleSystem_Emitter_Burst(system, emitter, type, 0);
    EXPECT_EQ(ParticleSystem_Particles_Count(system), before);
}

TEST_F(ParticlesTest, StreamsBurstEveryUpdateAndEmitterCountsFollowCreationAndDestruction) {
    int32_t type = ParticleType_Create();
    int32_t system = ParticleSystem_Create(-1, true);
    // The emitter counter is shared by all systems, so the checks compare against its starting
    // value and not against zero.
    int32_t base = g_Particles.activeParticleEmitters;
    int32_t e0 = ParticleSystem_Emitter_Create(system), e1 = ParticleSystem_Emitter_Create(system);
    ParticleSystem_Emitter_Stream(system, e1, type, 5);
    EXPECT_EQ(g_Particles.activeParticleEmitters, base + 2);
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_Particles_Count(system), 5);
    EXPECT_EQ(Only(system).age, 0) << "streamed particles age from the next update";
    ParticleSystem_Emitter_Destroy(system, e0);
    // Destroying the same emitter twice must lower the shared counter once; the check below
    // expects base + 1, not base.
    ParticleSystem_Emitter_Destroy(system, e0);
    EXPECT_EQ(g_Particles.activeParticleEmitters, base + 1);
    EXPECT_EQ(ParticleSystem_Emitter_Create(system), e0) << "the first inactive slot";
    ParticleSystem_Emitter_DestroyAll(system);
    EXPECT_EQ(g_Particles.activeParticleEmitters, base);
    ConsoleCapture capture;
    // Each of these three calls names something that does not exist: an emitter, a system, then a
    // type. They are reported on the console in call order and do not raise a script error.
    ParticleSystem_Emitter_Stream(system, 7, type, 1);
    ParticleSystem_Particles_Create(system + 1, 0, 0, type, 1);
    ParticleSystem_Particles_Create(system, 0, 0, type + 1, 1);
    EXPECT_EQ(capture.console.text,
              "part_emitter_stream :: specified emitter does not exist\n"
              "part_particles_create :: particle system does not exist!\n"
              "part_particles_create :: particle type does not exist!\n");
}

TEST_F(ParticlesTest, DepthQueriesWalkTheAutomaticallyDrawnSystemsFromTheDeepest) {
    int32_t a = ParticleSystem_Create(-1, true), b = ParticleSystem_Create(-1, true),
            c = ParticleSystem_Create(-1, true), hidden = ParticleSystem_Create(-1, true);
    ParticleSystem_Depth(a, 100);
    ParticleSystem_Depth(b, 50);
    ParticleSystem_Depth(c, 0);
    ParticleSystem_Depth(hidden, 500);
    // This system is the deepest at 500, but with automatic drawing off the walk must pass over
    // it, so the largest depth found is 100.
    ParticleSystem_AutomaticDraw(hidden, false);
    EXPECT_EQ(ParticleSystem_LargestDepth(), 100.0f);
    // The next depth is the largest one strictly below the given depth. After 100 comes 50, and
    // below 0 there is nothing, which gives kNoParticleDepth.
    EXPECT_EQ(ParticleSystem_NextDepth(100), 50.0f);
    EXPECT_EQ(ParticleSystem_NextDepth(0), kNoParticleDepth);
    ParticleSystem_DestroyAll();
    EXPECT_EQ(ParticleSystem_LargestDepth(), kNoParticleDepth);
}

// ---------------------------------------------------------------------------------------------
// Built-in effects

class EffectsTest : public ParticlesTest {
protected:
    static int32_t Count(int32_t system) { return ParticleSystem_Particles_Count(system); }
    // Holds the frame-rate hook at null for each effect test and restores it afterwards. The speed
    // factor test puts its own function there.
    ScopedValue<int32_t (*)()> m_fps{g_SequenceHooks.framesLastSecond, nullptr};
};

TEST_F(EffectsTest, EffectsMakeTheirParticleCountsInTheirSystem) {
    m_room->m_width = 400;
    m_room->m_height = 300;
    struct Case {
        int32_t kind, size;
        int32_t count;
        const char* what;
    };
    const Case cases[] = {
        {0, 1, 21, "medium explosion"},
        {1, 0, 1, "ring"},
        {3, 2, 250, "large firework"},
        {3, 0, 75, "small firework"},
        {4, 2, 16, "large smoke"},
        {5, 1, 11, "medium rising smoke"},
        {9, 0, 1, "cloud"},
        {10, 2, 9, "large rain"},
        {11, 1, 3, "medium snow"},
        {12, 1, 0, "no such kind"},
        {-1, 1, 0, "negative kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first argument picks the system: true for the one below, false for the one above.
        // The other system must stay empty.
        Effect_Create(true, c.kind, 50, 60, c.size, 0x123456);
        EXPECT_EQ(Count(g_Particles.ps_below), c.count);
        EXPECT_EQ(Count(g_Particles.ps_above), 0);
        // Empties the systems so that each count belongs to one effect, but does not destroy them,
        // as the checks after the loop confirm.
        Effect_Clear();
    }
    EXPECT_TRUE(ParticleSystem_Exists(g_Particles.ps_below));
    EXPECT_TRUE(ParticleSystem_Exists(g_Particles.ps_above));
    EXPECT_EQ(ParticleSystem_Get(g_Particles.ps_below)->depth, 100000.0f);
    EXPECT_EQ(ParticleSystem_Get(g_Particles.ps_above)->depth, -100000.0f);
    // The effects share one set of types. Eleven calls of different kinds and sizes still leave
    // 35, so types do not pile up with use.
    EXPECT_EQ(CountParticleTypes(nullptr, nullptr), 35);
}

TEST_F(EffectsTest, AMediumExplosionIsTwentyParticlesInItsColourAndOneBlack) {
    Effect_Create(false, 0, 10, 20, 1, 0x00FF00);
    const std::vector<RParticle>& ps = ParticleSystem_Get(g_Particles.ps_above)->particles;
    ASSERT_EQ(ps.size(), 21u);
    // The order matters: the coloured particles are created first, and the single black one, which
    // does not move, comes last at index 20.
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(ps[i].colour, 0x00FF00u);
    EXPECT_EQ(ps[20].colour, 0u);
    EXPECT_FLOAT_EQ(ps[0].speed, 4.0f);
    EXPECT_FLOAT_EQ(ps[20].speed, 0.0f);
}

TEST_F(EffectsTest, RainStartsAboveTheRoomSpreadOverOneAndAFifthOfItsWidth) {
    m_room->m_width = 500;
    m_room->m_height = 300;
    Effect_Create(true, 10, 0, 0, 2, 0xFFFFFF);
    const std::vector<RParticle>& ps = ParticleSystem_Get(g_Particles.ps_below)->particles;
    ASSERT_EQ(ps.size(), 9u);
    for (const RParticle& p : ps) {
        EXPECT_GE(p.y, -30.0f);
        EXPECT_LT(p.y, -10.0f);
        EXPECT_GE(p.x, 0.0f);
        // The room is 500 wide, and 500 * 1.2 = 600. The life of 60 below comes from the height in
        // the same way: 300 * 0.2.
        EXPECT_LT(p.x, 600.0f);
        EXPECT_EQ(p.life, 60) << "the room's height times 0.2";
    }
}

TEST_F(EffectsTest, TheSpeedFactorScalesSpeedsAndLifetimesAgainstThirtyStepsASecond) {
    // The hook is a plain function pointer, so the lambda may not capture. A static variable is
    // how it can return a value the loop changes.
    static int32_t measured = 0;
    g_SequenceHooks.framesLastSecond = [] { return measured; };
    struct Case {
        int32_t roomSpeed, fps;
        float factor;
    };
    // The factor is 30 divided by the measured rate, but at most 1: 60 frames give 0.5 and 45 give
    // 0.667, while 20 would give 1.5 and is held at 1. The third case shows that the measured rate
    // counts, not the room speed of 60.
    const Case cases[] = {{30, 30, 1.0f}, {60, 60, 0.5f}, {60, 45, 30.0f / 45.0f}, {60, 20, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roomSpeed * 1000 + c.fps);
        m_room->m_speed = c.roomSpeed;
        measured = c.fps;
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(), c.factor);
    }
    m_room->m_speed = 60;
    measured = 60;
    // Sizes outside the known ones count as medium, so 5 and -1 must give the same ring as 1.
    for (int32_t size : {1, 5, -1}) {
        Effect_Create(true, 1, 0, 0, size, 0);
        const RParticleType* ring =
            ParticleType_Get(ParticleSystem_Get(g_Particles.ps_below)->particles[0].type);
        EXPECT_FLOAT_EQ(ring->size_incr, 0.125f) << "medium ring, halved";
        EXPECT_EQ(ring->life_min, 26);
        EXPECT_EQ(ring->life_max, 30);
        // The next pass reads particles[0], which would still be this ring if the system were not
        // emptied.
        Effect_Clear();
    }
    Effect_Create(true, 1, 0, 0, 0, 0);
    const RParticleType* small =
        ParticleType_Get(ParticleSystem_Get(g_Particles.ps_below)->particles[0].type);
    EXPECT_FLOAT_EQ(small->size_incr, 0.075f);
    EXPECT_EQ(small->life_min, 20);
    EXPECT_EQ(small->life_max, 24);
}

TEST_F(EffectsTest, ADestroyedEffectTypeLeavesItsEffectSayingSoUntilAllTypesGo) {
    Effect_Create(true, 6, 0, 0, 0, 0);
    int32_t star = ParticleSystem_Get(g_Particles.ps_below)->particles[0].type;
    ParticleType_Destroy(star);
    // Removes the first star, so the count of 0 below shows that the second call created nothing.
    Effect_Clear();
    ConsoleCapture capture;
    Effect_Create(true, 6, 0, 0, 0, 0);
    EXPECT_EQ(Count(g_Particles.ps_below), 0);
    EXPECT_EQ(capture.console.text, "part_particles_create :: particle type does not exist!\n");
    // The set of effect types is rebuilt as a whole, not type by type. Destroying one leaves a
    // hole that later effects run into, while destroying all lets the next effect make the set
    // afresh.
    ParticleType_DestroyAll();
    Effect_Create(true, 6, 0, 0, 0, 0);
    EXPECT_EQ(Count(g_Particles.ps_below), 1) << "the types are made again";
}

// ---------------------------------------------------------------------------------------------
// Systems on layers

class ParticleLayersTest : public ParticlesTest {
protected:
    // The base SetUp has to run first, since the layers are added to the room it provides.
    void SetUp() override {
        ParticlesTest::SetUp();
        m_back = CLayerManager::AddLayer(m_room, 100, "Back");
        m_front = CLayerManager::AddLayer(m_room, -10, "Front");
    }
    // The layer holding the system's element, or null.
    CLayer* LayerOf(int32_t system) {
        CLayer* layer = nullptr;
        CLayerManager::GetElementFromID(m_room, ParticleSystem_Get(system)->layer_element, &layer);
        return layer;
    }
    // Set while the fixture is constructed, so the flag is already true when SetUp runs, and the
    // layer builtins can be registered there by the derived fixture.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};
    CLayer* m_back = nullptr;
    CLayer* m_front = nullptr;
};

TEST_F(ParticleLayersTest, SystemsAreMadeOnALayerOrAtDepthZeroAndMoveWithTheirDepth) {
    int32_t onBack = ParticleSystem_Create(m_back->m_id, false);
    EXPECT_EQ(LayerOf(onBack), m_back);
    EXPECT_EQ(ParticleSystem_Get(onBack)->depth, 100.0f);
    EXPECT_EQ(ParticleSystem_GetLayer(onBack), m_back->m_id);
    EXPECT_EQ(ParticleSystem_Create(9999, false), -1) << "no such layer";
    int32_t plain = ParticleSystem_Create(-1, true);
    ASSERT_NE(LayerOf(plain), nullptr);
    EXPECT_EQ(LayerOf(plain)->m_depth, 0);
    EXPECT_TRUE(LayerOf(plain)->m_dynamic);

    // Two depth changes before the update put the system in the queue once, and the later depth,
    // 40, is the one applied.
    ParticleSystem_Depth(plain, -10);
    ParticleSystem_Depth(plain, 40);
    EXPECT_EQ(LayerOf(plain)->m_depth, 0) << "the move waits for the active-list update";
    EXPECT_EQ(g_Particles.depthChange.size(), 1u);
    UpdateActiveLists();
    EXPECT_EQ(LayerOf(plain)->m_depth, 40);
    EXPECT_TRUE(g_Particles.depthChange.empty());

    // Unlike a depth change, a move to a named layer takes effect at once, and the system takes
    // over that layer's depth.
    ParticleSystem_Layer(plain, m_front->m_id);
    EXPECT_EQ(LayerOf(plain), m_front);
    EXPECT_EQ(ParticleSystem_Get(plain)->depth, -10.0f);
    ParticleSystem_Clear(plain, true);
    EXPECT_EQ(LayerOf(plain)->m_depth, 0) << "a script clear puts it back at depth 0";
    ParticleSystem_Destroy(plain);
    EXPECT_EQ(CLayerManager::GetLayerWithDepth(m_room, 0, true), nullptr)
        << "its empty dynamic layer goes too";
}

TEST_F(ParticleLayersTest, ASystemMadeOnALayerOfAnotherTargetRoomGoesToTheCurrentRoomAtDepthZero) {
    int32_t other = Room_Add();
    CLayer* elsewhere = CLayerManager::AddLayer(Room_Data(other), 70, "Elsewhere");
    ScopedValue<int32_t> target{CLayerManager::g_State.targetRoom, other};
    // The id is looked up in the target room, so creation succeeds, but the system is placed in
    // the current room. LayerOf searches m_room, which is how the test sees the difference. An id
    // unknown to the target room still gives -1.
    int32_t system = ParticleSystem_Create(elsewhere->m_id, false);
    ASSERT_NE(system, -1);
    ASSERT_NE(LayerOf(system), nullptr);
    EXPECT_EQ(LayerOf(system)->m_depth, 0);
    EXPECT_EQ(ParticleSystem_Create(elsewhere->m_id + 1000, false), -1);
    Room_Init();
}

TEST_F(ParticleLayersTest, PersistentSystemsFollowTheirLayerNameIntoTheNextRoomAndRoomBoundOnesEnd) {
    int32_t named = ParticleSystem_Create(m_back->m_id, true);
    int32_t onFront = ParticleSystem_Create(m_front->m_id, true);
    int32_t dynamic = ParticleSystem_Create(-1, true);
    // Gives this system a dynamic layer at depth 30, which has no name to be found by in the next
    // room.
    ParticleSystem_Depth(dynamic, 30);
    UpdateActiveLists();
    int32_t bound = ParticleSystem_Create(m_back->m_id, false);
    // Stands for leaving the room. Room-bound systems are destroyed here, while persistent ones
    // live on without a layer element, marked by -1.
    ParticleSystem_RemoveAllFromLayers();
    EXPECT_FALSE(ParticleSystem_Exists(bound));
    for (int32_t system : {named, onFront, dynamic}) EXPECT_EQ(ParticleSystem_Get(system)->layer_element, -1);

    CRoom* next = new CRoom();
    CLayer* nextBack = CLayerManager::AddLayer(next, 5, "back");  // names match ignoring case
    // The old room goes only after the systems have left its layers. The fixture's pointer and
    // runRoom are both switched to the new room before systems are added again. m_back and m_front
    // belonged to the old room, so the checks below do not use them.
    delete m_room;
    m_room = next;
    g_RunnerState.runRoom = next;
    ParticleSystem_AddAllToLayers();
    EXPECT_EQ(LayerOf(named), nextBack);
    ASSERT_NE(LayerOf(onFront), nullptr);
    EXPECT_STREQ(LayerOf(onFront)->m_pName, "Front") << "a new layer of that name";
    EXPECT_EQ(LayerOf(onFront)->m_depth, -10);
    ASSERT_NE(LayerOf(dynamic), nullptr);
    EXPECT_EQ(LayerOf(dynamic)->m_depth, 30) << "a dynamic layer is not remembered: placed at its depth";
    // The remembered names are used up by the move and must not affect a later room change.
    EXPECT_TRUE(g_Particles.persistentsystemlayernames.empty());
}

// ---------------------------------------------------------------------------------------------
// The builtins

class ParticleBuiltinsTest : public ParticleLayersTest {
protected:
    void SetUp() override {
        ParticleLayersTest::SetUp();
        // Empties the registry before the particle builtins are added. The flag for layer games is
        // already true, so this first registration includes the layer builtins.
        FINALIZE_Code_Function();
        InitParticlesFunctions();
    }
    double Num(const char* name, std::vector<ZVRValue> args) {
        ZVRValue result = CallBuiltinKept(name, std::move(args));
        // An undefined result becomes -999, which cannot be mistaken for the -1 or 0 that these
        // builtins return.
        return result.kind == VALUE_UNDEFINED ? -999 : result.val;
    }
    static int32_t Index(const char* name) {
        int32_t index = -1;
        return Code_Function_Find(name, &index) ? index : -1;
    }
};

TEST_F(ParticleBuiltinsTest, TheLayerBuiltinsAreRegisteredOnlyInGamesBuiltOfLayers) {
    const char* layerNames[] = {"part_system_create_layer", "part_system_get_layer", "part_system_layer"};
    for (const char* name : layerNames) EXPECT_GE(Index(name), 0) << name;
    // Registration reads the flag when it runs, so the registry is emptied and filled again with
    // the flag off to see the layer names disappear.
    FINALIZE_Code_Function();
    g_RunnerState.newRuntime = false;
    InitParticlesFunctions();
    for (const char* name : layerNames) EXPECT_EQ(Index(name), -1) << name;
    // The colour setters: the "color" spellings first, then the "colour" ones, each pair one routine.
    const char* suffixes[] = {"_mix", "_rgb", "_hsv", "1", "2", "3"};
    int32_t first = Index("part_type_color_mix");
    for (int i = 0; i < 6; ++i) {
        std::string color = std::string("part_type_color") + suffixes[i];
        std::string colour = std::string("part_type_colour") + suffixes[i];
        EXPECT_EQ(Index(color.c_str()), first + i);
        // The six "colour" names follow the six "color" ones in the same order. For i = 1,
        // part_type_color_rgb is at first + 1 and part_type_colour_rgb at first + 7.
        EXPECT_EQ(Index(colour.c_str()), first + 6 + i);
        EXPECT_EQ(g_BuiltinRegistry.the_functions[Index(color.c_str())].f_routine,
                  g_BuiltinRegistry.the_functions[Index(colour.c_str())].f_routine);
    }
}

TEST_F(ParticleBuiltinsTest, SystemsMadeOnLayersByNameOrIdAreRoomBoundUnlessAskedOtherwise) {
    EXPECT_EQ(Num("part_system_create_layer", {test_values::Str("Nowhere")}), -1);
    EXPECT_EQ(CountParticleSystems(nullptr, nullptr), 0) << "no system for a missing layer";
    // With no second argument the system is bound to the room; passing true, as in the next call,
    // makes it persistent. A name is matched ignoring case, so "back" finds "Back".
    int32_t bound = static_cast<int32_t>(Num("part_system_create_layer", {test_values::Str("back")}));
    int32_t kept =
        static_cast<int32_t>(Num("part_system_create_layer", {ZVRValue(m_front->m_id), ZVRValue(true)}));
    int32_t plain = static_cast<int32_t>(Num("part_system_create", {}));
    EXPECT_TRUE(ParticleSystem_Get(bound)->room_bound);
    EXPECT_FALSE(ParticleSystem_Get(kept)->room_bound);
    EXPECT_FALSE(ParticleSystem_Get(plain)->room_bound);
    EXPECT_EQ(Num("part_system_get_layer", {ZVRValue(bound)}), m_back->m_id);
    // The return value says nothing about success, so the move is confirmed by asking for the
    // layer afterwards.
    EXPECT_EQ(Num("part_system_layer", {ZVRValue(bound), test_values::Str("Front")}), -1)
        << "even when it moved";
    EXPECT_EQ(Num("part_system_get_layer", {ZVRValue(bound)}), m_front->m_id);
    EXPECT_EQ(Num("part_system_get_layer", {ZVRValue(99)}), -1);
}

TEST_F(ParticleBuiltinsTest, TypesAndParticlesThroughTheBuiltins) {
    int32_t type = static_cast<int32_t>(Num("part_type_create", {}));
    Num("part_type_colour2", {ZVRValue(type), ZVRValue(255), ZVRValue(65280)});
    // A copy, not a pointer, so it keeps what the "colour" spelling stored while the "color" call
    // writes to the same type.
    const RParticleType settled = *ParticleType_Get(type);
    Num("part_type_color2", {ZVRValue(type), ZVRValue(255), ZVRValue(65280)});
    EXPECT_EQ(ParticleType_Get(type)->colour_mode, PART_COLOUR_TWO);
    EXPECT_EQ(ParticleType_Get(type)->colour2, settled.colour2);
    EXPECT_EQ(settled.colour2, 65280u);
    Num("part_type_destroy", {ZVRValue(type)});
    EXPECT_EQ(Num("part_type_exists", {ZVRValue(type)}), 0);
    EXPECT_EQ(Num("part_type_create", {}), type);
    int32_t system = static_cast<int32_t>(Num("part_system_create", {}));
    Num("part_particles_create_colour",
        {ZVRValue(system), ZVRValue(1), ZVRValue(2), ZVRValue(type), ZVRValue(255), ZVRValue(4)});
    EXPECT_EQ(Num("part_particles_count", {ZVRValue(system)}), 4);
    EXPECT_EQ(Num("part_emitter_create", {ZVRValue(system + 5)}), -1);
    // Kind 3 at size 2 is the large firework, so the builtin must give the same 250 particles as
    // the direct call, this time in the system above.
    Num("effect_create_above", {ZVRValue(3), ZVRValue(0), ZVRValue(0), ZVRValue(2), ZVRValue(255)});
    EXPECT_EQ(Num("part_particles_count", {ZVRValue(g_Particles.ps_above)}), 250);
    Num("effect_clear", {});
    EXPECT_EQ(Num("part_particles_count", {ZVRValue(g_Particles.ps_above)}), 0);
}

}  // namespace
