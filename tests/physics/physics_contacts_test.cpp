// Contacts: records per pair of fixtures, the Collision events they raise, the collision points
// scripts read while an event runs, fixtures removed and instances destroyed by events, sensors,
// and the manifold limit.
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Steps small sets of overlapping bodies and checks which Collision events come out. SetUp gives
// one object a Collision event against itself, builds the pairs and makes a world without gravity,
// so bodies move only through their contacts. Each event's handler stores the two instances and
// the point count in Collisions(), then runs the OnCollision() hook, through which a test can
// remove fixtures or mark instances halfway through a frame. Some tests skip the stepping and fill
// or register contact records by hand.
class PhysicsContactsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        m_crate = AddObject("oCrate");
        CollisionEvent(m_crate, m_crate);
        MakePairs();
        MakeWorld();
        World()->SetGravity(0, 0);
    }
    // A pair of boxes that overlap where they are put.
    std::pair<CInstance*, CInstance*> TouchingPair(float x, float y) {
        // Each box is 20 pixels wide, so centres 15 pixels apart overlap by 5 pixels.
        return {Body(m_crate, x, y, BoxFixture(1, 1, 1)), Body(m_crate, x + 15, y, BoxFixture(1, 1, 1))};
    }
    int32_t m_crate = -1;
};

TEST_F(PhysicsContactsTest, TwoFixturesOfOneBodyGiveTwoRecordsAndTwoEventPairs) {
    // The floor's upper face is at y = 110. The wheels have a radius of 10.5 pixels and centres at
    // y = 100, so they reach 110.5 and sink half a pixel into it.
    CInstance* floor = Body(m_crate, 100, 120, BoxFixture(5, 1));
    CInstance* cart = Place(m_crate, 100, 100);
    CPhysicsFixture* wheel = CircleFixture(1.05f, 1);
    // The same fixture is bound twice, 20 pixels to either side. The second call adds to the
    // instance's existing body and returns the next index, 1.
    ASSERT_EQ(World()->CreateBody(wheel, cart, -20, 0, false), 0);
    ASSERT_EQ(World()->CreateBody(wheel, cart, 20, 0, false), 1);
    Frame(World());
    // Two wheels touch the floor, and each contact raises one event for either side: 2 * 2 = 4.
    ASSERT_EQ(Collisions().size(), 4u);
    for (const CollisionSeen& seen : Collisions()) {
        EXPECT_TRUE((seen.self == cart->i_id && seen.other == floor->i_id) ||
                    (seen.self == floor->i_id && seen.other == cart->i_id));
        EXPECT_GE(seen.points, 1) << "the running record's points, read in the event";
    }
}

TEST_F(PhysicsContactsTest, CollisionPointsCountThroughTheManifoldsInOrder) {
    CInstance* a = Body(m_crate, 0, 0, BoxFixture(1, 1));
    CInstance* stranger = Body(m_crate, 500, 0, BoxFixture(1, 1));
    // Built by hand with one point in the first manifold and two in the second, to test the
    // indexing without a simulation. Only fixtureA is set, so `a` is recognised through it and the
    // other instance is not.
    SContactRecord record{};
    record.manifoldCount = 2;
    record.fixtureA = B2(a)->GetFixtureList();
    record.manifolds[0].pointCount = 1;
    record.manifolds[1].pointCount = 2;
    record.worldData[0].points[0].Set(1, 2);
    record.worldData[0].normal.Set(0, 1);
    record.worldData[1].points[0].Set(3, 4);
    record.worldData[1].points[1].Set(5, 6);
    record.worldData[1].normal.Set(1, 0);
    float x = -1, y = -1;
    EXPECT_EQ(World()->GetCurrentContactPointCount(a), 0) << "outside an event";
    EXPECT_FALSE(World()->GetCurrentContactPosition(a, 0, x, y));
    // Setting this pointer is what makes the queries behave as if an event were running.
    World()->m_pCurrentContact = &record;
    EXPECT_EQ(World()->GetCurrentContactPointCount(a), 3);
    EXPECT_EQ(World()->GetCurrentContactPointCount(stranger), 0) << "not part of the pair";
    struct Case {
        int32_t index;
        float x, y, nx, ny;
    };
    // Index 0 uses up the first manifold, so indices 1 and 2 land on points 0 and 1 of the second.
    // Positions come back in pixels, (3, 4) metres as (30, 40), while the normal belongs to the
    // whole manifold and is not scaled.
    for (Case c : {Case{0, 10, 20, 0, 1}, Case{1, 30, 40, 1, 0}, Case{2, 50, 60, 1, 0}}) {
        ASSERT_TRUE(World()->GetCurrentContactPosition(a, c.index, x, y)) << c.index;
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        ASSERT_TRUE(World()->GetCurrentContactNormal(a, c.index, x, y));
        EXPECT_EQ(x, c.nx);
        EXPECT_EQ(y, c.ny);
    }
    x = y = -7;
    // Three points exist, so 3 is the first index out of range.
    EXPECT_FALSE(World()->GetCurrentContactPosition(a, 3, x, y));
    EXPECT_FALSE(World()->GetCurrentContactNormal(a, 3, x, y));
    EXPECT_EQ(x, -7) << "the outputs are left alone";
    // The record is a local variable, so the world must let go of it before the test ends.
    World()->m_pCurrentContact = nullptr;
}

TEST_F(PhysicsContactsTest, AFixtureRemovedInAnEventSilencesTheRecordsStillWaiting) {
    auto [a, b] = TouchingPair(100, 100);
    auto [c, d] = TouchingPair(400, 100);
    std::vector<CInstance*> all = {a, b, c, d};
    // Whichever pair comes first strips the fixtures from the other pair before that pair's record
    // is reached, so its two events never run.
    OnCollision() = [&all](CInstance* self, CInstance* other) {
        for (CInstance* instance : all) {
            if (instance != self && instance != other && instance->m_pPhysicsObject != nullptr)
                instance->m_pPhysicsObject->RemoveFixture(0);
        }
        // The event's own partner loses its fixture too; the pair's second event still runs.
        if (other->m_pPhysicsObject != nullptr) other->m_pPhysicsObject->RemoveFixture(0);
    };
    Frame(World());
    ASSERT_EQ(Collisions().size(), 2u) << "one pair's events; the other pair's record was forgotten";
    EXPECT_EQ(Collisions()[1].self, Collisions()[0].other);
    // The first event removed this instance's fixture. Its own event still follows, but no points
    // can be matched to it any more.
    EXPECT_EQ(Collisions()[1].points, 0) << "its fixture is gone from the running record";
}

TEST_F(PhysicsContactsTest, AnInstanceDestroyedByAnEarlierEventRaisesNoMore) {
    // The neighbours overlap the hub by 5 pixels on either side but are 30 pixels apart, so there
    // are two records and both involve the hub.
    CInstance* hub = Body(m_crate, 100, 100, BoxFixture(1, 1, 1));
    Body(m_crate, 115, 100, BoxFixture(1, 1, 1));
    Body(m_crate, 85, 100, BoxFixture(1, 1, 1));
    OnCollision() = [hub](CInstance* self, CInstance*) {
        // The hub is self in one of the first pair's two events, so it is marked by the time that
        // pair is done. Both of those events still run, whichever comes first.
        if (self == hub) hub->m_Instflags |= INSTANCE_MARKED;
    };
    Frame(World());
    EXPECT_EQ(Collisions().size(), 2u) << "the second record involves the destroyed hub";
}

TEST_F(PhysicsContactsTest, ASensorReportsOnlyTheFrameItBeginsToOverlap) {
    CPhysicsFixture* sensor = BoxFixture(1, 1);
    // Set before the fixture is bound, because the body's fixture is created from this definition.
    sensor->m_pFixtureDef->isSensor = true;
    Body(m_crate, 100, 100, sensor);
    Body(m_crate, 105, 100, BoxFixture(1, 1, 1));
    Frame(World());
    EXPECT_EQ(Collisions().size(), 2u);
    Collisions().clear();
    // Without gravity, and with a sensor that pushes nothing, the box stays inside the overlap.
    // The silence therefore comes from the sensor rule and not from the bodies parting.
    Frame(World(), 60, 3);
    EXPECT_TRUE(Collisions().empty());
}

TEST_F(PhysicsContactsTest, TheNinthManifoldOfAPairInAFrameIsDroppedWithAWarning) {
    TouchingPair(100, 100);
    // A step of zero time updates the contacts but solves nothing, so the registrations below are
    // the only ones.
    World()->World()->Step(0.0f, 1, 1);  // Box2D finds the touching contact
    b2Contact* contact = World()->World()->GetContactList();
    ASSERT_NE(contact, nullptr);
    ConsoleCapture console;
    // The first eight are kept; the ninth and tenth each print the warning, hence two lines.
    for (int32_t i = 0; i < 10; ++i) World()->RegisterContactResult(contact);
    EXPECT_EQ(console.console.text,
              "WARNING: Too many manifolds in collision\nWARNING: Too many manifolds in collision\n");
    World()->m_updateSpeed = 0;
    Frame(World());
    // All the registrations belong to one pair, so they share one record and raise one pair of
    // events.
    ASSERT_EQ(Collisions().size(), 2u);
    EXPECT_EQ(Collisions()[0].points, 8 * contact->GetManifold()->pointCount) << "eight manifolds kept";
}

}  // namespace
}  // namespace physics_test
