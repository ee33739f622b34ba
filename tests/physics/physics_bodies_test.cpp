// Bodies: collision categories from the objects' Collision events (32 of them, beyond Box2D's
// 16 filter bits), fixture indices, body types, forces, offsets and the overlap test.
#include <set>
#include <utility>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using PhysicsBodiesTest = PhysicsTest;

// Box2D puts new fixtures at the head of the list, so this is the one added last. The instance
// must already have a body.
b2Fixture* FirstFixture(const CInstance* instance) {
    return instance->m_pPhysicsObject->m_pBody->GetFixtureList();
}

// Slots are handed out as bodies are made, in order of creation, and each mask has one bit for
// every slot its owner may collide with.
TEST_F(PhysicsBodiesTest, CategoriesFollowTheCollisionEvents) {
    int32_t a = AddObject("oA");
    int32_t b = AddObject("oB");
    CollisionEvent(a, b);
    MakePairs();
    CPhysicsWorld* world = MakeWorld();
    // The event against oB exists already, but oB has no body and so no slot yet, which leaves
    // this mask at 0.
    CInstance* first = Body(a, 0, 0, BoxFixture(1, 1));
    EXPECT_EQ(first->m_pPhysicsObject->m_collisionCategory, 0);
    EXPECT_EQ(world->m_categories[0].maskBits, 0);
    EXPECT_EQ(FixtureCategoryBits(FirstFixture(first)), 1u);
    EXPECT_EQ(FixtureMaskBits(FirstFixture(first)), 0u);

    CInstance* second = Body(b, 0, 0, BoxFixture(1, 1));
    EXPECT_EQ(second->m_pPhysicsObject->m_collisionCategory, 1);
    // oB took slot 1, so oA's mask becomes 1 << 1 = 2, and oB's becomes 1 << 0 = 1. Only oA was
    // given an event, yet both masks change, since a contact has to be let through from either
    // side.
    EXPECT_EQ(world->m_categories[0].maskBits, 2);
    EXPECT_EQ(world->m_categories[1].maskBits, 1);
    EXPECT_EQ(FixtureMaskBits(FirstFixture(first)), 2u) << "the existing body's filter was refreshed";
    EXPECT_EQ(FixtureMaskBits(FirstFixture(second)), 1u);
    EXPECT_TRUE(g_PhysicsContactFilter.ShouldCollide(FirstFixture(first), FirstFixture(second)));
}

TEST_F(PhysicsBodiesTest, TwentyObjectsCollideExactlyAsTheirEventsAsk) {
    // A ring of twenty objects, each with an event against the next: slots 16 to 19 lie beyond
    // Box2D's own filter bits.
    constexpr int32_t kObjects = 20;
    std::vector<int32_t> objects;
    for (int32_t i = 0; i < kObjects; ++i)
        objects.push_back(AddObject(("oRing" + std::to_string(i)).c_str()));
    // Ordered pairs of the object with the event and the object it is against, so the reverse pair
    // is absent.
    std::set<std::pair<int32_t, int32_t>> asked;
    for (int32_t i = 0; i < kObjects; ++i) {
        // The remainder closes the ring: for i = 19 the next object is number 0.
        int32_t next = objects[static_cast<size_t>((i + 1) % kObjects)];
        CollisionEvent(objects[static_cast<size_t>(i)], next);
        asked.insert({objects[static_cast<size_t>(i)], next});
    }
    MakePairs();
    CPhysicsWorld* world = MakeWorld();
    world->SetGravity(0, 0);
    // All twenty overlap on one spot.
    std::vector<CInstance*> instances;
    // The third argument gives the box a density, which makes its body dynamic. Box2D makes no
    // contact between two bodies when neither is dynamic.
    for (int32_t object : objects) instances.push_back(Body(object, 100, 100, BoxFixture(1, 1, 1)));
    for (CInstance* x : instances) {
        for (CInstance* y : instances) {
            if (x == y) continue;
            // The pair is looked up both ways round because the filter does not care which side
            // has the event. In a ring of twenty at most one of the two lookups finds anything, so
            // the sum is 0 or 1.
            EXPECT_EQ(g_PhysicsContactFilter.ShouldCollide(FirstFixture(x), FirstFixture(y)),
                      asked.count({x->i_objectindex, y->i_objectindex}) +
                              asked.count({y->i_objectindex, x->i_objectindex}) ==
                          1)
                << x->m_pObject->m_pName << " and " << y->m_pObject->m_pName;
        }
    }
    Frame(world);
    // Instances are turned back into object indices, and the set folds repeated reports of one
    // pair into a single entry.
    std::set<std::pair<int32_t, int32_t>> met;
    for (const CollisionSeen& seen : Collisions())
        met.insert({CInstance::Find(seen.self)->i_objectindex, CInstance::Find(seen.other)->i_objectindex});
    EXPECT_EQ(met, asked) << "each pair met, and only the side with the event heard of it";
}

TEST_F(PhysicsBodiesTest, TheThirtyThirdObjectGetsNoCategoryAndCollidesWithNothing) {
    constexpr int32_t kObjects = 33;
    std::vector<int32_t> objects;
    for (int32_t i = 0; i < kObjects; ++i) {
        objects.push_back(AddObject(("oSelf" + std::to_string(i)).c_str()));
        // An event against itself makes every object need a slot of its own, so 33 objects ask for
        // one more than the 32 there are.
        CollisionEvent(objects.back(), objects.back());
    }
    MakePairs();
    MakeWorld();
    // These bodies use up slots 0 to 31. The last object is only placed, without a body, so that
    // its own creation can be watched for the error.
    for (int32_t i = 0; i < kObjects - 1; ++i) Body(objects[static_cast<size_t>(i)], 0, 0, BoxFixture(1, 1));
    CInstance* last = Place(objects.back());
    EXPECT_EQ(CaptureScriptError([&] { World()->CreateBody(BoxFixture(1, 1), last, 0, 0, false); }),
              "Unable to assign a collision category for object oSelf32.\nConsider using parenting to reduce "
              "collision overheads where possible.");
    EXPECT_EQ(last->m_pPhysicsObject, nullptr);
    // With errors suppressed, the same call goes on past the message and makes a body that has no
    // category.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    CInstance* twin = Place(objects.back());
    ASSERT_EQ(World()->CreateBody(BoxFixture(1, 1), last, 0, 0, false), 0);
    ASSERT_EQ(World()->CreateBody(BoxFixture(1, 1), twin, 0, 0, false), 0);
    EXPECT_EQ(FixtureCategoryBits(FirstFixture(last)), 0u);
    EXPECT_EQ(FixtureMaskBits(FirstFixture(last)), 0u);
    // The two share an object that has an event against itself, but with category and mask both 0
    // no bit can ever match.
    EXPECT_FALSE(g_PhysicsContactFilter.ShouldCollide(FirstFixture(last), FirstFixture(twin)));
}

TEST_F(PhysicsBodiesTest, AChildWithItsParentsEventsSharesItsSlot) {
    int32_t wall = AddObject("oWall");
    int32_t parent = AddObject("oEnemy");
    int32_t child = AddObject("oBat", parent);
    CollisionEvent(parent, wall);
    MakePairs();
    MakeWorld();
    // The child's body is made before its parent's, so the shared slot cannot come from a parent
    // body that is already there.
    CInstance* bat = Body(child, 0, 0, BoxFixture(1, 1));
    CInstance* enemy = Body(parent, 0, 0, BoxFixture(1, 1));
    EXPECT_EQ(bat->m_pPhysicsObject->m_collisionCategory, enemy->m_pPhysicsObject->m_collisionCategory);
    // The child object itself is never entered in the slot table, although its instance's body
    // uses the slot.
    EXPECT_EQ(World()->GetCollisionCategory(child), -1);
}

TEST_F(PhysicsBodiesTest, FixtureIndicesAreNeverReused) {
    int32_t crate = AddObject("oCrate");
    MakeWorld();
    CInstance* instance = Place(crate);
    CPhysicsFixture* fixture = BoxFixture(1, 1);
    // The first call makes the body and the next two add fixtures to it, giving indices 0, 1 and
    // 2.
    for (int32_t expected = 0; expected < 3; ++expected)
        EXPECT_EQ(World()->CreateBody(fixture, instance, 0, 0, false), expected);
    CPhysicsObject* body = instance->m_pPhysicsObject;
    EXPECT_TRUE(body->RemoveFixture(1));
    EXPECT_FALSE(body->RemoveFixture(1));
    EXPECT_EQ(body->GetFriction(1), 0.0f) << "an index the body does not hold reads 0";
    // Index 1 is free again but the counter moves on to 3, so an index a script has kept cannot
    // come to mean another fixture.
    EXPECT_EQ(World()->CreateBody(fixture, instance, 0, 0, false), 3);
    // Fixtures 0, 2 and 3 are left, so the third in the list has no successor.
    EXPECT_EQ(body->m_pBody->GetFixtureList()->GetNext()->GetNext()->GetNext(), nullptr);
}

TEST_F(PhysicsBodiesTest, VelocityMakesAStaticBodyKinematicAndForcesMoveOnlyDynamicOnes) {
    int32_t crate = AddObject("oCrate");
    MakeWorld();
    CInstance* still = Body(crate, 0, 0, BoxFixture(1, 1));
    // A zero velocity asks for no movement, so the body stays static. Only the non-zero one below
    // changes its type, which it must, as Box2D ignores velocities set on static bodies.
    still->m_pPhysicsObject->SetLinearVelocity(0, 0);
    EXPECT_EQ(B2(still)->GetType(), b2_staticBody);
    still->m_pPhysicsObject->SetLinearVelocity(2, 0);
    EXPECT_EQ(B2(still)->GetType(), b2_kinematicBody);
    EXPECT_EQ(B2(still)->GetLinearVelocity(), b2Vec2(2, 0));

    CPhysicsFixture* kinematic = BoxFixture(1, 1);
    kinematic->m_kinematic = true;
    CInstance* floating = Body(crate, 50, 0, kinematic);
    EXPECT_EQ(B2(floating)->GetType(), b2_kinematicBody);
    // Put to sleep first, so that a force getting through would show as the body waking up.
    B2(floating)->SetAwake(false);
    floating->m_pPhysicsObject->ApplyForce(5, 0, 100, 0);
    floating->m_pPhysicsObject->ApplyImpulse(5, 0, 100, 0);
    floating->m_pPhysicsObject->ApplyTorque(100);
    EXPECT_FALSE(B2(floating)->IsAwake());
    EXPECT_EQ(B2(floating)->GetLinearVelocity(), b2Vec2(0, 0));

    CInstance* ball = Body(crate, 100, 0, CircleFixture(1, 1));
    EXPECT_EQ(B2(ball)->GetType(), b2_dynamicBody);
    // The ball is at 100 pixels, which is 10 metres, so the impulse goes through its centre and
    // causes no spin.
    ball->m_pPhysicsObject->ApplyImpulse(10, 0, 3.1415927f, 0);
    EXPECT_NEAR(B2(ball)->GetLinearVelocity().x, 1.0f, 1e-5) << "impulse over mass (pi for a unit circle)";
}

TEST_F(PhysicsBodiesTest, AnOffsetInOffsetModeIsTurnedWithTheInstance) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld(0.1f, 0);
    CInstance* instance = Place(crate, 200, 100);
    instance->SetImageAngle(90);
    // The offset (10, 0) turned by 90 degrees becomes (0, 10). The body's origin is then at (200,
    // 110) pixels, or (20, 11) metres at a scale of 0.1.
    ASSERT_EQ(world->CreateBody(CircleFixture(1), instance, 10, 0, true), 0);
    EXPECT_NEAR(B2(instance)->GetPosition().x, 20.0f, 1e-5);
    EXPECT_NEAR(B2(instance)->GetPosition().y, 11.0f, 1e-5) << "(x, y + 10) pixels";
    // The step copies the body's position back to the instance with the offset taken off again.
    // Otherwise the instance would jump to y = 110.
    Frame(world);
    EXPECT_NEAR(instance->i_x, 200.0f, 1e-3);
    EXPECT_NEAR(instance->i_y, 100.0f, 1e-3);

    // Without offset mode the shape moves instead, turned the same way.
    CInstance* other = Place(crate, 200, 100);
    other->SetImageAngle(90);
    ASSERT_EQ(world->CreateBody(CircleFixture(1), other, 10, 0, false), 0);
    EXPECT_NEAR(B2(other)->GetPosition().y, 10.0f, 1e-5);
    const auto* circle = static_cast<const b2CircleShape*>(FirstFixture(other)->GetShape());
    // Ten pixels are one metre. The centre is held in the body's own coordinates, while the body
    // stays at y = 100 * 0.1 = 10.
    EXPECT_NEAR(circle->m_p.y, -1.0f, 1e-5);
}

TEST_F(PhysicsBodiesTest, ObjectsWithoutCollisionEventsFallThroughEachOther) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld();
    Body(crate, 100, 200, BoxFixture(5, 1));
    CInstance* falling = Body(crate, 100, 150, BoxFixture(1, 1, 1));
    // The floor is 10 pixels thick on either side of y = 200, so a y above 300 is well past it.
    Frame(world, 60, 120);
    EXPECT_GT(falling->i_y, 300.0f) << "it went through the floor";
    EXPECT_TRUE(Collisions().empty());
}

TEST_F(PhysicsBodiesTest, OverlapIsTestedWithTheCallersFixturesMovedAndTurned) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld();
    CInstance* a = Body(crate, 0, 0, BoxFixture(1, 0.1f));
    CInstance* b = Body(crate, 30, 0, BoxFixture(0.1f, 0.1f));
    // The first box reaches x = 1 and the second starts at 3 - 0.1 = 2.9, so they are apart where
    // they stand.
    EXPECT_FALSE(world->TestOverlap(a, b, 0, 0, 0));
    // Position and angle are in metres and radians here. Moved to 2.5, the box covers 1.5 to 3.5
    // and so takes in 2.9.
    EXPECT_TRUE(world->TestOverlap(a, b, 2.5f, 0, 0));
    // At y = 1 the flat box covers only 0.9 to 1.1, above the other's 0.1. Turned by a quarter it
    // covers 0 to 2 and meets it.
    EXPECT_FALSE(world->TestOverlap(a, b, 3, 1.0f, 0));
    EXPECT_TRUE(world->TestOverlap(a, b, 3, 1.0f, 3.1415927f / 2.0f)) << "turned upright it reaches";
    CInstance* bodiless = Place(crate);
    EXPECT_FALSE(world->TestOverlap(a, bodiless, 3, 0, 0));
}

}  // namespace
}  // namespace physics_test
