// Fixtures: polygon and chain points, the polygon check, shape replacement, ids and the
// factory's table.
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using PhysicsFixtureTest = PhysicsTest;

// The limit is reported by the return value, and the refused point leaves the count at 8, which is
// also Box2D's usual limit for polygon corners.
TEST_F(PhysicsFixtureTest, APolygonTakesEightPointsAndDropsTheNinth) {
    CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
    fixture->SetPolygonShape();
    // An octagon, counter-clockwise in the world's frame.
    for (int32_t i = 0; i < 8; ++i) {
        // Steps of 45 degrees: i = 0 gives (1, 0) and i = 2 about (0, 1), the turning direction
        // the polygon check accepts.
        float a = static_cast<float>(i) * 3.1415927f / 4.0f;
        EXPECT_TRUE(fixture->AddShapePoint(std::cos(a), std::sin(a))) << i;
    }
    EXPECT_FALSE(fixture->AddShapePoint(0.5f, 0.5f));
    EXPECT_EQ(fixture->m_vertexCount, 8);
}

// Left means a cross product that is not negative. For (0,0), (1,0), (1,1) it is 1 and passes, the
// clockwise order gives -1 and fails, and points on a line give 0 and pass. With y pointing down,
// as in the room, the accepted order looks clockwise on screen, which fits the wording of the
// error.
TEST_F(PhysicsFixtureTest, ThePolygonCheckWantsEveryPointLeftOfEveryEdge) {
    struct Case {
        const char* name;
        std::vector<b2Vec2> points;
        bool passes;
    };
    const Case cases[] = {
        {"counter-clockwise", {{0, 0}, {1, 0}, {1, 1}}, true},
        {"clockwise", {{0, 0}, {1, 1}, {1, 0}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, true},
        {"concave", {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}, false},
    };
    for (const Case& c : cases) {
        CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
        fixture->SetPolygonShape();
        std::string error;
        bool added = true;
        int32_t tried = 0;
        // The check runs as points are added, so the loop stops at the first error. The concave
        // shape fails on its fourth point, (2, 2), because the corner at (1, 0.2) turns inwards;
        // its fifth is never tried.
        for (const b2Vec2& p : c.points) {
            ++tried;
            error = CaptureScriptError([&] { added = fixture->AddShapePoint(p.x, p.y); });
            if (error != "<no error>") break;
        }
        if (c.passes) {
            EXPECT_TRUE(added) << c.name;
            EXPECT_EQ(error, "<no error>") << c.name;
        } else {
            EXPECT_EQ(error, "ERROR: The polygon shape for fixture " + std::to_string(fixture->m_id) +
                                 " is concave or ordered anti-clockwise")
                << c.name;
            EXPECT_EQ(fixture->m_vertexCount, tried) << "the failing point stays";
        }
    }
}

TEST_F(PhysicsFixtureTest, AChainGrowsByHalfItsPoints) {
    CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
    fixture->SetChainShape(false);
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < 20; ++i) {
        ASSERT_TRUE(fixture->AddShapePoint(static_cast<float>(i), 0.0f));
        // Notes a capacity only when it differs from the last one, which leaves the sequence of
        // growth steps.
        if (capacities.empty() || capacities.back() != fixture->m_vertexCapacity)
            capacities.push_back(fixture->m_vertexCapacity);
    }
    // Each step adds half: 8 + 4 = 12, 12 + 6 = 18, 18 + 9 = 27. The 9th, 13th and 19th points
    // cause the growth.
    EXPECT_EQ(capacities, (std::vector<int32_t>{8, 12, 18, 27}));
    EXPECT_EQ(fixture->m_vertexCount, 20);
}

TEST_F(PhysicsFixtureTest, ShapesWithoutPointsTakeNone) {
    CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
    // With no shape chosen yet this is a script error, whereas a shape that takes no points just
    // returns false, as the loop further down shows.
    EXPECT_EQ(CaptureScriptError([&] { fixture->AddShapePoint(0, 0); }),
              "physics_fixture_add_point called without shape having been set");
    fixture->SetPolygonShape();
    fixture->AddShapePoint(0, 0);
    fixture->SetCircleShape(2.0f);
    EXPECT_EQ(fixture->m_pVertices, nullptr) << "the points went with the polygon";
    EXPECT_TRUE(fixture->Finalise(nullptr));
    EXPECT_EQ(fixture->m_pFixtureDef->shape->m_radius, 2.0f);
    // The unary plus turns each lambda into a plain function pointer, giving the list the single
    // element type that the loop needs.
    for (auto set : {+[](CPhysicsFixture* f) { f->SetCircleShape(1); },
                     +[](CPhysicsFixture* f) { f->SetBoxShape(1, 1); },
                     +[](CPhysicsFixture* f) { f->SetEdgeShape(0, 0, 1, 0); }}) {
        set(fixture);
        EXPECT_FALSE(fixture->AddShapePoint(3, 3));
    }
    // The edge is the last shape set by the loop, so the two vertices counted here are its ends.
    EXPECT_EQ(fixture->m_vertexCount, 2) << "an edge keeps its two ends";
}

TEST_F(PhysicsFixtureTest, APolygonNeedsThreePointsToBind) {
    int32_t crate = AddObject("oCrate");
    MakeWorld();
    CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
    fixture->SetPolygonShape();
    fixture->AddShapePoint(0, 0);
    fixture->AddShapePoint(1, 0);
    CInstance* instance = Place(crate);
    // Points are accepted one at a time, so too few of them can only be noticed at binding. The
    // error comes before the instance gets a body, which lets the same instance be used again
    // below.
    EXPECT_EQ(CaptureScriptError([&] { World()->CreateBody(fixture, instance, 0, 0, false); }),
              "Too few vertices in polygon shape fixture for oCrate");
    EXPECT_EQ(instance->m_pPhysicsObject, nullptr);
    CPhysicsFixture* empty = CPhysicsFixtureFactory::CreateFixture();
    EXPECT_EQ(CaptureScriptError([&] { World()->CreateBody(empty, instance, 0, 0, false); }),
              "No fixture shape data present for oCrate\n");
}

TEST_F(PhysicsFixtureTest, IdsKeepRisingAndADestroyedOneIsGone) {
    CPhysicsFixture* first = CPhysicsFixtureFactory::CreateFixture();
    int32_t id = first->m_id;
    EXPECT_EQ(CPhysicsFixtureFactory::FindFixture(static_cast<uint32_t>(id)), first);
    EXPECT_TRUE(CPhysicsFixtureFactory::DestroyFixture(static_cast<uint32_t>(id)));
    // Destroying an id that is already gone only returns false. The base fixture's TearDown relies
    // on this when it walks every id made during a test.
    EXPECT_FALSE(CPhysicsFixtureFactory::DestroyFixture(static_cast<uint32_t>(id)));
    EXPECT_EQ(CPhysicsFixtureFactory::FindFixture(static_cast<uint32_t>(id)), nullptr);
    // The freed id is not handed out again, so an id held by a script cannot come to mean a
    // different fixture.
    EXPECT_EQ(CPhysicsFixtureFactory::CreateFixture()->m_id, id + 1);
}

}  // namespace
}  // namespace physics_test
