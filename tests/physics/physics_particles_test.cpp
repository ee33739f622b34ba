// Particles through their builtins: records written to buffers, groups and their slots, joins,
// regions, world settings, the simple solver, and drawing in batches.
#include <cstring>

#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "tests/physics/physics_draw_fixture.h"

namespace physics_test {
namespace {

// Drives particles through the script builtins and looks at the outcome in three places: the
// builtins' results, the bytes written to a buffer, and the world's particle system, whose
// positions are in metres. At 0.1 metres to the pixel, dividing a position by 0.1 gives the pixels
// that script passed in. A group takes a fixed order of calls, begin, shape, end, and it is the
// end call that returns its slot.
class PhysicsParticlesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MakeWorld(0.1f, 60);
    }
    // Colour and alpha are fixed so that record tests can predict the bytes. The result is the
    // particle's index, or -1 once the maximum count is reached.
    int32_t Particle(float x, float y, int32_t category = 0, uint32_t flags = 0) {
        return static_cast<int32_t>(Number(
            CallArgs("physics_particle_create", {ZVRValue(flags), x, y, 0, 0, 0x332211, 0.5, category})));
    }
    // A group of the box's half extents at (x, y), in pixels.
    int32_t BoxGroup(float x, float y, float halfWidth, float halfHeight, int32_t category = 0,
                     int32_t colour = 0) {
        // Begin holds the description, the box call gives the shape, and end builds the group from
        // both; calling them out of this order would leave end without its input.
        CallArgs("physics_particle_group_begin", {0, 0, x, y, 0, 0, 0, 0, colour, 1, 1, category});
        CallArgs("physics_particle_group_box", {halfWidth, halfHeight, 0});
        return static_cast<int32_t>(Number(CallArgs("physics_particle_group_end", {})));
    }
    int32_t Count() { return static_cast<int32_t>(Number(CallArgs("physics_particle_count", {}))); }
};

// Copies the bytes out because a record may start at an offset that does not suit T's alignment.
// The offset counts from the start of the buffer, not from its position, and is not checked
// against the size.
template <typename T>
T Read(const IBuffer* buffer, int32_t offset) {
    T value;
    std::memcpy(&value, buffer->m_pData + offset, sizeof(T));
    return value;
}

TEST_F(PhysicsParticlesTest, RecordsAreWrittenAheadOfTheBufferPosition) {
    // Position and category both follow from the index, so a record shows which particle it came
    // from: particle 3 is at x = 30 with category 103.
    for (int32_t i = 0; i < 6; ++i) Particle(10.0f * static_cast<float>(i), 20, i + 100, 1u << 4);
    int32_t index = CreateBuffer(256, eBuffer_Format_Grow, 1);
    IBuffer* buffer = GetIBuffer(index);
    // Starting at 4 instead of 0 shows that records go where the position stands.
    buffer->Seek(eBuffer_Start, 4);
    // Mask 31 sets the five low bits, one for each field of the record. Counted from the buffer's
    // start, the flags are at 4, the position at 8 and 12, the colour at 24 and the category at
    // 28, which ends the record at 32.
    CallArgs("physics_particle_get_data_particle", {3, index, 31});
    EXPECT_EQ(buffer->m_Tell, 4) << "the position is put back";
    EXPECT_EQ(buffer->m_UsedSize, 4 + 28) << "one whole record of 28 bytes";
    EXPECT_EQ(Read<uint32_t>(buffer, 4), 1u << 4);
    EXPECT_FLOAT_EQ(Read<float>(buffer, 8), 30.0f);
    EXPECT_FLOAT_EQ(Read<float>(buffer, 12), 20.0f);
    // Script's 0x332211 has red in its low byte, so the bytes swap to 0x112233. The alpha of 0.5
    // becomes 127.5 of 255, cut to 0x7F.
    EXPECT_EQ(Read<uint32_t>(buffer, 24), 0x7F112233u) << "alpha, then red, green, blue from the high byte";
    EXPECT_EQ(Read<int32_t>(buffer, 28), 103);

    CPhysicsWorld* world = World();
    buffer->Seek(eBuffer_Start, 100);
    // The end is exclusive: 2 to 5 covers particles 2, 3 and 4. Flags and position take 4 + 8 = 12
    // bytes, and three records take 36.
    world->GetParticleData(buffer, PARTICLE_DATA_FLAGS | PARTICLE_DATA_POSITION, 2, 5);
    EXPECT_EQ(buffer->m_UsedSize, 100 + 36) << "three records of flags and position";
    // Skips the first record's 12 bytes and the second one's 4 bytes of flags.
    EXPECT_FLOAT_EQ(Read<float>(buffer, 100 + 12 + 4), 30.0f) << "the second record is particle 3";
    // With six particles, these are a negative start, a start at the count, an end before the
    // start and an end past the count. Each is refused whole rather than clamped.
    for (auto [start, end] : {std::pair{-1, 2}, std::pair{6, 6}, std::pair{3, 2}, std::pair{0, 7}}) {
        buffer->Seek(eBuffer_Start, 200);
        world->GetParticleData(buffer, 31, start, end);
        EXPECT_EQ(buffer->m_UsedSize, 136) << start << ".." << end << " writes nothing";
    }
    EXPECT_EQ(Number(CallArgs("physics_particle_get_data", {index, 31})), -1) << "the result stays -1";
    // The next index was never created, which makes it a reliable bad one.
    EXPECT_EQ(CallError("physics_particle_get_data", {index + 1, 31}), "Illegal Buffer Index");
    FreeIBuffer(index);
}

TEST_F(PhysicsParticlesTest, AnEmptyBoxGroupIsTwoPixelsSquare) {
    // The particles must be much smaller than the box, or too few would fit into two pixels to
    // show its extent.
    CallArgs("physics_particle_set_radius", {0.25});
    int32_t group = BoxGroup(100, 100, 0, 0);
    ASSERT_EQ(group, 0);
    int32_t count = static_cast<int32_t>(Number(CallArgs("physics_particle_group_count", {group})));
    EXPECT_GT(count, 4);
    EXPECT_EQ(count, Count());
    const CParticleSystem& particles = World()->Particles();
    // Half extents of 0 are taken as one pixel each way, so no particle may lie more than a pixel
    // from the centre (100, 100).
    for (int32_t i = 0; i < particles.Count(); ++i) {
        EXPECT_NEAR(particles.Position(i).x / 0.1f, 100.0f, 1.0f);
        EXPECT_NEAR(particles.Position(i).y / 0.1f, 100.0f, 1.0f);
    }
}

TEST_F(PhysicsParticlesTest, GroupSlotsAreReusedAndGrowAsNeeded) {
    CallArgs("physics_particle_set_radius", {2});
    std::vector<int32_t> slots;
    // The boxes are 10 pixels wide and 50 apart, so the groups stay clear of each other.
    for (int32_t i = 0; i < 4; ++i) slots.push_back(BoxGroup(50.0f * static_cast<float>(i), 0, 5, 5));
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 2, 3}));
    CallArgs("physics_particle_group_delete", {0});
    // A freed slot counts as an empty group at once, without waiting for a step.
    EXPECT_EQ(Number(CallArgs("physics_particle_group_count", {0})), 0);
    EXPECT_EQ(BoxGroup(0, 0, 5, 5), 0) << "slot 0 again";
    EXPECT_EQ(BoxGroup(0, 0, 5, 5), 4);
    // The sizes match the slots used: 1 holds slot 0, 3 adds slots 1 and 2, and 6 adds slots 3 to
    // 5. Slots 0 to 4 are taken now, so 5 is free without further growth.
    EXPECT_EQ(World()->GetFreeParticleGroupSlot(), 5) << "the slots grew 0, 1, 3, 6";
}

TEST_F(PhysicsParticlesTest, AJoinedGroupStaysOneRunOfParticles) {
    CallArgs("physics_particle_set_radius", {2});
    int32_t a = BoxGroup(0, 0, 6, 6, 1, 0x0000FF);
    // Created between the two groups, this particle lies between their index ranges. The join has
    // to move it out of the way, because a group is just a first and a last index.
    int32_t loose = Particle(500, 500, 7);
    int32_t b = BoxGroup(200, 0, 6, 6, 2, 0x00FF00);
    // Counted before the join, since b's slot no longer names a group afterwards.
    int32_t countA = World()->GetParticleGroupCount(a), countB = World()->GetParticleGroupCount(b);
    CallArgs("physics_particle_group_join", {a, b});
    const CParticleGroup* group = World()->GetParticleGroup(a);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(World()->GetParticleGroup(b), nullptr) << "b's slot is free";
    EXPECT_EQ(group->Count(), countA + countB);
    const CParticleSystem& particles = World()->Particles();
    // The run is half open: m_last is one past the group's final particle.
    for (int32_t i = group->m_first; i < group->m_last; ++i)
        EXPECT_NE(particles.UserData(i), 7) << "the loose particle is outside the run";
    EXPECT_EQ(particles.UserData(group->m_last - 1), 2) << "b's particles follow a's";
    // The one extra is the loose particle: a join moves particles but neither adds nor drops any.
    EXPECT_EQ(Count(), countA + countB + 1);
    EXPECT_GE(loose, 0);
}

TEST_F(PhysicsParticlesTest, DeletionByRegionAndByIndexTakesEffectAtTheNextStep) {
    CallArgs("physics_particle_set_radius", {2});
    // Ten particles at x = 0, 10 and so on to 90, far enough apart that each region below picks
    // out exact ones.
    for (int32_t i = 0; i < 10; ++i) Particle(10.0f * static_cast<float>(i), 0);
    CallArgs("physics_particle_delete", {0});
    // Reaches from 25 to 35 and so takes only the particle at 30; the box after it takes only the
    // one at 60.
    CallArgs("physics_particle_delete_region_circle", {30, 0, 5});
    CallArgs("physics_particle_delete_region_box", {60, 0, 5, 5});
    EXPECT_EQ(Count(), 10) << "deleted particles stay numbered until the step";
    int32_t list = g_DataStructures.lists.Add(new CDS_List());
    EXPECT_EQ(CallError("physics_particle_delete_region_poly", {list}), "<no error>") << "an empty list";
    // Corners as x, y pairs: a rectangle from 75 to 95 across and -5 to 5 down, which holds the
    // particles at 80 and 90.
    for (float v : {75.0f, -5.0f, 95.0f, -5.0f, 95.0f, 5.0f, 75.0f, 5.0f}) {
        RValue value{};
        value.val = v;
        value.kind = VALUE_NUMBER;
        g_DataStructures.lists.Get(list)->Add(&value);
    }
    CallArgs("physics_particle_delete_region_poly", {list});
    DestroyDsList(list);
    EXPECT_EQ(CallError("physics_particle_delete_region_poly", {-1}),
              "Data structure with index does not exist.");
    // Without gravity the step removes the marked particles and leaves the others in place, so
    // they can be told apart by position.
    World()->SetGravity(0, 0);
    Frame(World());
    EXPECT_EQ(Count(), 5);
    const CParticleSystem& particles = World()->Particles();
    std::vector<float> left;
    // Rounding drops the small error of going from pixels to metres and back. Of the ten, 0, 30,
    // 60, 80 and 90 are gone, and the rest keep their order.
    for (int32_t i = 0; i < particles.Count(); ++i)
        left.push_back(std::round(particles.Position(i).x / 0.1f));
    EXPECT_EQ(left, (std::vector<float>{10, 20, 40, 50, 70}));
}

TEST_F(PhysicsParticlesTest, SettingsReadBackInTheirUnits) {
    // Radii are converted on the way in and out, so 8 must come back under scales below and above
    // 1. The tolerance is there because these scales have no exact float form.
    for (float scale : {0.1f, 0.03f, 1.7f}) {
        World()->m_pixelToMetreScale = scale;
        CallArgs("physics_particle_set_radius", {8});
        EXPECT_NEAR(Number(CallArgs("physics_particle_get_radius", {})), 8, 1e-5) << scale;
    }
    CallArgs("physics_particle_set_max_count", {3});
    CallArgs("physics_particle_set_density", {2});
    CallArgs("physics_particle_set_damping", {0.5});
    CallArgs("physics_particle_set_gravity_scale", {-1});
    EXPECT_EQ(Number(CallArgs("physics_particle_get_max_count", {})), 3);
    EXPECT_EQ(Number(CallArgs("physics_particle_get_density", {})), 2);
    EXPECT_EQ(Number(CallArgs("physics_particle_get_damping", {})), 0.5);
    EXPECT_EQ(Number(CallArgs("physics_particle_get_gravity_scale", {})), -1);
    // With a maximum of 3, the indices 0, 1 and 2 are handed out and the fourth creation fails.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Particle(0, 0), i);
    EXPECT_EQ(Particle(0, 0), -1) << "the maximum count is reached";
}

TEST_F(PhysicsParticlesTest, WithoutAWorldEachBuiltinNamesItself) {
    // The world is kept here and put back at the end, as the room no longer points to it in
    // between.
    CPhysicsWorld* world = World();
    m_room->m_pPhysicsWorld = nullptr;
    // The prefix has its own field because some messages do not start with the builtin's exact
    // name.
    struct Case {
        const char* name;
        std::vector<ZVRValue> args;
        const char* prefix;
    };
    const Case cases[] = {
        {"physics_particle_count", {}, "physics_particle_count"},
        {"physics_particle_draw", {0, 0, 0, 0}, "physics_particles_draw"},
        {"physics_particle_get_data", {0, 0}, "physics_particle_data"},
        {"physics_particle_get_radius", {}, "physics_particle_radius"},
        {"physics_particle_get_max_count", {}, "physics_particle_max_count"},
        {"physics_particle_group_end", {}, "physics_particle_group_end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallError(c.name, c.args),
                  std::string(c.prefix) + "() The current room does not have a physics world representation");
    }
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    EXPECT_EQ(Count(), -1);
    m_room->m_pPhysicsWorld = world;
}

TEST_F(PhysicsParticlesTest, ParticlesFallAndRestOnFixturesAndWallsStayPut) {
    int32_t shelf = AddObject("oShelf");
    // The shelf's half height is 0.5 metres around y = 20, so its top is at 19.5.
    Body(shelf, 100, 200, BoxFixture(15, 0.5f));
    CallArgs("physics_particle_set_radius", {2});
    BoxGroup(100, 100, 20, 10);
    int32_t wall = Particle(400, 100, 0, PARTICLE_FLAG_WALL);
    // 180 frames at 60 a second give three seconds, enough to fall from about y = 10 onto the
    // shelf.
    Frame(World(), 60, 180);
    const CParticleSystem& particles = World()->Particles();
    for (int32_t i = 0; i < particles.Count(); ++i) {
        if (i == wall) continue;
        EXPECT_LT(particles.Position(i).y, 19.5f + 1e-3f) << "resting on the shelf's top";
        EXPECT_GT(particles.Position(i).y, 15.0f) << "they came down";
    }
    // Compared exactly: a wall particle may not move at all, even under gravity.
    EXPECT_EQ(particles.Position(wall), b2Vec2(40, 10));
}

using PhysicsParticleDrawTest = PhysicsDrawTest;

TEST_F(PhysicsParticleDrawTest, ThreeThousandParticlesDrawInTwoBatches) {
    MakeWorld(0.1f, 60);
    // A grid of 60 columns, 10 pixels apart. Each particle takes two triangles, or 6 vertices, so
    // 3000 need 18000, which is 16380 + 1620.
    for (int32_t i = 0; i < 3000; ++i)
        World()->CreateParticle(0, static_cast<float>(i % 60) * 10, static_cast<float>(i / 60) * 10, 0, 0,
                                0xFFFFFF, 1, 0);
    CSprite& sprite = SquareSprite(4, 2, 2);
    // The open batch is filled so that 16380 more vertices fit and 1620 after them do not: the
    // draw's requests show as where the batch was submitted.
    constexpr int32_t kJoinReserve = 3;  // vertices the batch keeps free for joining strips
    // The filler uses the sprite's own texture page and the same kind of vertices; otherwise the
    // particles would start a batch of their own.
    Texture* texture = GR_Texture_Get(m_entry.page)->texture;
    // Empties the open batch so that the filler alone decides how much room is left.
    Graphics::Flush();
    int32_t prefill = g_Batch.sizeSrcVerts / static_cast<int32_t>(sizeof(Vertex24)) - kJoinReserve - 16380;
    ASSERT_GT(prefill, 0);
    Graphics::AllocVerts(ePrimType_TriangleList, texture, 24, prefill);
    DrawCallRecorder recorder;
    World()->DrawParticles(~0u, 0, &sprite, 0);
    Graphics::Flush();
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].count, prefill + 16380);
    EXPECT_EQ(recorder.Calls()[1].count, 1620);
    // The filler's vertices come first and hold nothing of interest, so the particles start at
    // this index.
    const Vertex24& corner = recorder.Calls()[0].vertices[static_cast<size_t>(prefill)];
    EXPECT_FLOAT_EQ(corner.x, -2.0f) << "the first particle's top-left: its position less the origin";
    EXPECT_FLOAT_EQ(corner.y, -2.0f);
    EXPECT_EQ(recorder.Calls()[0].vertices[static_cast<size_t>(prefill) + 2].x, 2.0f)
        << "then top-right, bottom-right";
    EXPECT_EQ(recorder.Calls()[0].vertices[static_cast<size_t>(prefill) + 2].y, 2.0f);
    // The last particle's six vertices close the second batch, so its top-left corner is six from
    // the end.
    const Vertex24& last = recorder.Calls()[1].vertices[1620 - 6];
    EXPECT_FLOAT_EQ(last.x, 590.0f - 2.0f) << "the last particle, at (590, 490)";
    EXPECT_FLOAT_EQ(last.y, 490.0f - 2.0f);
}

TEST_F(PhysicsParticleDrawTest, ParticlesAreChosenByFlagsAndCategoryAndTurnedByTheExtendedDraw) {
    MakeWorld(0.1f, 60);
    World()->CreateParticle(0, 100, 100, 0, 0, 0, 1, 1);        // no flags: always drawn
    World()->CreateParticle(1u << 3, 200, 100, 0, 0, 0, 1, 2);  // a spring particle
    World()->CreateParticle(1u << 4, 300, 100, 0, 0, 0, 1, 2);  // an elastic one
    CSprite& sprite = SquareSprite(4, 0, 0);
    DrawCallRecorder recorder;
    struct Case {
        uint32_t mask;
        int32_t category;
        size_t drawn;
    };
    // Category 0 stands for any. The spring mask draws the spring particle and the one without
    // flags; all flags with category 2 draw the two of that category; an unmatched flag still
    // draws the flagless one in category 1; category 3 has none.
    for (Case c : {Case{1u << 3, 0, 2}, Case{~0u, 2, 2}, Case{1u << 5, 1, 1}, Case{1u << 5, 3, 0}}) {
        recorder.Clear();
        World()->DrawParticles(c.mask, c.category, &sprite, 0);
        Graphics::Flush();
        // When nothing is drawn there is no call to look at, and indexing the first would read
        // past the end.
        size_t vertices = recorder.Calls().empty() ? 0 : static_cast<size_t>(recorder.Calls()[0].count);
        EXPECT_EQ(vertices, c.drawn * 6) << c.mask << " " << c.category;
    }
    recorder.Clear();
    CallArgs("physics_particle_draw_ext", {0, 1, 0, 0, 2, 1, 90, 0x0000FF, 0.5});  // no such sprite: nothing
    // Category 1 leaves only the particle at (100, 100). The sprite, 4 pixels square with its
    // origin at the corner, becomes 8 by 4, and the angle is in radians here, where the builtin
    // was given 90.
    World()->DrawParticlesExt(~0u, 1, &sprite, 0, 2, 1, 1.5707964f, 0x0000FF, 0.5f);
    Graphics::Flush();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    const std::vector<Vertex24>& v = recorder.Calls()[0].vertices;
    // Corners (0, 0), (8, 0), (8, 4), (0, 4) turned a quarter: (x, y) to (y, -x).
    EXPECT_NEAR(v[1].x, 100.0f, 1e-3);
    // The corner (8, 0) turns to (0, -8), which puts it 8 pixels above the particle.
    EXPECT_NEAR(v[1].y, 92.0f, 1e-3);
    EXPECT_NEAR(v[2].x, 104.0f, 1e-3);
    // The particle itself was made with colour 0, so the red can only come from the draw's
    // argument.
    EXPECT_EQ(v[0].colour, 0x7F0000FFu) << "red with half alpha";
}

}  // namespace
}  // namespace physics_test
