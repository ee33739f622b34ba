// The room's world: stepping compared with Box2D itself, the sub-step rule, pause, position
// transfer with visual offsets, gravity, copies, worlds made at room start and taken down, and
// the motion phase handing a physics room to its world.
#include <cmath>

#include "runner/object/room.h"
#include "runner/run/main_loop.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/bare_box2d.h"

namespace physics_test {
namespace {

// Checks the room's world mostly by running it beside a plain Box2D world: MirrorWorld copies the
// bodies, both are stepped, and the transforms must agree exactly. The other tests move bodies
// directly and then call Frame, which steps the world as its speeds allow and carries body
// positions over to the instances. BuildPile supplies a scene with enough contacts for small
// differences to grow.
class PhysicsWorldTest : public PhysicsTest {
protected:
    // A chain floor and crates (boxes and circles, turned) above it, all colliding.
    void BuildPile(int32_t crates) {
        // The collision events are declared and the pairs made from them before the world and its
        // bodies exist.
        int32_t crate = AddObject("oCrate");
        int32_t ground = AddObject("oGround");
        CollisionEvent(crate, crate);
        CollisionEvent(crate, ground);
        MakePairs();
        CPhysicsWorld* world = MakeWorld(0.1f, 60);
        // An open chain in metres: the floor runs at y = 48, or 480 pixels, and its ends rise to y
        // = 30 to keep crates from rolling off.
        CPhysicsFixture* floor = CPhysicsFixtureFactory::CreateFixture();
        floor->SetChainShape(false);
        for (b2Vec2 p : {b2Vec2(-1, 30), b2Vec2(0, 48), b2Vec2(70, 48), b2Vec2(71, 30)})
            floor->AddShapePoint(p.x, p.y);
        Body(ground, 0, 0, floor);
        CPhysicsFixture* box = BoxFixture(1.5f, 1.0f, 1.0f);
        CPhysicsFixture* ball = CircleFixture(1.2f, 2.0f);
        ball->m_pFixtureDef->restitution = 0.4f;
        // Ten crates to a row, 60 pixels apart, with rows 45 pixels apart. Every third is a ball,
        // and each is turned 17 degrees further than the last.
        for (int32_t i = 0; i < crates; ++i) {
            CInstance* instance = Place(crate, 40.0f + static_cast<float>(i % 10) * 60.0f,
                                        60.0f + static_cast<float>(i / 10) * 45.0f);
            instance->SetImageAngle(static_cast<float>(i * 17));
            // In a helper, a failed ASSERT only leaves the helper; the calling test goes on with
            // the bodies made so far.
            ASSERT_GE(world->CreateBody(i % 3 == 0 ? ball : box, instance, 0.0f, 0.0f, false), 0);
        }
    }
};

TEST_F(PhysicsWorldTest, SixHundredFramesMatchABareBox2DWorldBitForBit) {
    BuildPile(60);
    CPhysicsWorld* world = World();
    // Mirrored before the first frame, because both worlds must start from the same state to stay
    // identical.
    std::unique_ptr<b2World> bare = MirrorWorld(*world->World());
    for (int32_t frame = 0; frame < 600; ++frame) {
        Frame(world);
        StepLikeTheEngine(*bare, 60, 60, kDefaultPhysicsIterations);
    }
    EXPECT_EQ(TransformsDiffering(*world->World(), *bare), 0);
    EXPECT_FALSE(Collisions().empty()) << "the pile touched: contacts became events";
    // Each instance sits where its body is, and the crates came down.
    int32_t fallen = 0;
    for (b2Body* body = world->World()->GetBodyList(); body != nullptr; body = body->GetNext()) {
        auto* instance = reinterpret_cast<CInstance*>(body->GetUserData().pointer);
        // Compared exactly, so the expected value has to multiply by the reciprocal of the scale;
        // dividing by 0.1 may round differently.
        EXPECT_EQ(instance->i_x, body->GetPosition().x * (1.0f / 0.1f));
        EXPECT_EQ(instance->i_y, body->GetPosition().y * (1.0f / 0.1f));
        if (instance->i_y > instance->i_ystart + 100.0f) ++fallen;
    }
    // The floor's body is in the list as well, but it does not move, so only the 60 crates count.
    EXPECT_EQ(fallen, 60);
}

// Update speed, room speed and pause of a world, against a bare world stepped by the rule.
struct SteppingCase {
    int32_t updateSpeed, roomSpeed;
    bool paused;
};
class PhysicsSteppingTest : public PhysicsWorldTest, public testing::WithParamInterface<SteppingCase> {};

TEST_P(PhysicsSteppingTest, StepsFollowTheUpdateSpeedAgainstTheRoomSpeed) {
    SteppingCase c = GetParam();
    BuildPile(12);
    CPhysicsWorld* world = World();
    world->m_updateSpeed = c.updateSpeed;
    world->m_paused = c.paused;
    std::unique_ptr<b2World> bare = MirrorWorld(*world->World());
    // The start position is noted before any frame, for the cases in which nothing may move.
    CInstance* first = m_room->m_Active.m_pFirst;
    float x = first->i_x, y = first->i_y;
    for (int32_t frame = 0; frame < 90; ++frame) {
        Frame(world, c.roomSpeed);
        // The bare world knows no pause, so the test leaves out its step instead.
        if (!c.paused) StepLikeTheEngine(*bare, c.updateSpeed, c.roomSpeed, kDefaultPhysicsIterations);
    }
    EXPECT_EQ(TransformsDiffering(*world->World(), *bare), 0);
    if (c.paused || c.updateSpeed == 0) {
        EXPECT_EQ(first->i_x, x) << "nothing moved";
        EXPECT_EQ(first->i_y, y);
    }
}

// One step a frame; two full steps; a full and a shortened step (50 at 30); none at update speed
// 0; none while paused.
INSTANTIATE_TEST_SUITE_P(Rates, PhysicsSteppingTest,
                         testing::Values(SteppingCase{60, 60, false}, SteppingCase{60, 30, false},
                                         SteppingCase{50, 30, false}, SteppingCase{0, 60, false},
                                         SteppingCase{60, 60, true}));

TEST_F(PhysicsWorldTest, WithoutStepsPositionsStillReachInstancesAndEventsStillRun) {
    int32_t crate = AddObject("oCrate");
    CollisionEvent(crate, crate);
    MakePairs();
    // An update speed of 0 means that no frame takes a step.
    CPhysicsWorld* world = MakeWorld(0.1f, 0);
    CInstance* a = Body(crate, 100, 100, BoxFixture(1, 1, 1));
    CInstance* b = Body(crate, 115, 100, BoxFixture(1, 1, 1));
    // A contact the last step left: the two overlapping boxes touch once Box2D has looked.
    world->World()->Step(0.0f, 1, 1);
    b2Contact* contact = world->World()->GetContactList();
    ASSERT_NE(contact, nullptr);
    ASSERT_TRUE(contact->IsTouching());
    // Registered by hand, since no step will run to report it.
    world->RegisterContactResult(contact);
    // Moves only the body. The instance learns of it in the next frame: 3 and 4 metres become 30
    // and 40 pixels.
    B2(a)->SetTransform(b2Vec2(3, 4), 0.0f);
    Frame(world);
    EXPECT_EQ(a->i_x, 30.0f);
    EXPECT_EQ(a->i_y, 40.0f);
    // One contact gives two events, one for each instance.
    EXPECT_EQ(Collisions().size(), 2u) << "the waiting contact raised both events";
    EXPECT_EQ(B2(b)->GetPosition(), b2Vec2(11.5f, 10.0f)) << "no step was taken";
}

TEST_F(PhysicsWorldTest, APausedWorldLeavesInstancesAndTheBodiesOfDestroyedOnes) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld();
    CInstance* a = Body(crate, 100, 100, BoxFixture(1, 1, 1));
    world->m_paused = true;
    B2(a)->SetTransform(b2Vec2(5, 5), 1.0f);
    // The mark stands for a destroyed instance whose removal is still to be dealt with.
    a->m_Instflags |= INSTANCE_MARKED;
    Frame(world, 60, 10);
    EXPECT_EQ(a->i_x, 100.0f);
    EXPECT_EQ(a->i_imageangle, 0.0f);
    ASSERT_NE(a->m_pPhysicsObject, nullptr) << "the destroyed instance keeps its body while paused";
    world->m_paused = false;
    // The first frame after the pause clears up the body that the pause had kept.
    Frame(world);
    EXPECT_EQ(a->m_pPhysicsObject, nullptr);
    EXPECT_EQ(world->World()->GetBodyCount(), 0);
}

TEST_F(PhysicsWorldTest, AfterAHalfTurnAnInstanceLiesAtTheBodyOriginMinusItsOffset) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld(0.1f, 0);
    CInstance* instance = Place(crate, 100, 100);
    ASSERT_EQ(world->CreateBody(CircleFixture(1, 1), instance, 10.0f, 0.0f, true), 0);
    // The offset of 10 pixels is taken off the instance's position: 100 - 10 = 90 pixels, or 9
    // metres.
    EXPECT_NEAR(B2(instance)->GetPosition().x, 9.0f, 1e-6) << "the body sits at the offset point";
    B2(instance)->SetTransform(B2(instance)->GetPosition(), 3.1415927f);
    Frame(world);
    // Unturned, the instance lies 10 pixels right of the body's origin; half a turn puts it 10 to
    // the left, at 90 - 10 = 80. The image angle runs against the body's angle, hence -180.
    EXPECT_NEAR(instance->i_x, 80.0f, 1e-4);
    EXPECT_NEAR(instance->i_y, 100.0f, 1e-4);
    EXPECT_NEAR(instance->i_imageangle, -180.0f, 1e-3);
}

TEST_F(PhysicsWorldTest, GravityOtherThanNoneWakesSleepingDynamicBodies) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld();
    CInstance* dynamic = Body(crate, 0, 0, BoxFixture(1, 1, 1));
    B2(dynamic)->SetAwake(false);
    // Setting gravity to nothing gives a sleeping body no reason to move, so it stays asleep.
    world->SetGravity(0, 0);
    EXPECT_FALSE(B2(dynamic)->IsAwake());
    // Box2D itself leaves sleeping bodies alone when gravity changes, and without the wake-up this
    // one would hang in place.
    world->SetGravity(0, 4);
    EXPECT_TRUE(B2(dynamic)->IsAwake());
    EXPECT_EQ(world->World()->GetGravity(), b2Vec2(0, 4));
}

TEST_F(PhysicsWorldTest, ACopyKeepsTheSettingsAndNothingElse) {
    int32_t crate = AddObject("oCrate");
    CollisionEvent(crate, crate);
    MakePairs();
    CPhysicsWorld* world = MakeWorld(0.25f, 45);
    // The values differ from what a fresh world would be expected to hold, so a match shows that
    // they were copied.
    world->SetGravity(-1, 9);
    world->m_iterations = 4;
    world->m_paused = true;
    Body(crate, 0, 0, BoxFixture(1, 1));
    CPhysicsWorld copy(world);
    EXPECT_EQ(copy.m_pixelToMetreScale, 0.25f);
    EXPECT_EQ(copy.m_updateSpeed, 45);
    EXPECT_EQ(copy.m_iterations, 4);
    EXPECT_EQ(copy.World()->GetGravity(), b2Vec2(-1, 9));
    EXPECT_FALSE(copy.m_paused);
    EXPECT_EQ(copy.World()->GetBodyCount(), 0);
    // -1 means that the object has no category: the copy starts without the ones the source gave
    // out, where crate has 0.
    EXPECT_EQ(copy.GetCollisionCategory(crate), -1);
    EXPECT_EQ(world->GetCollisionCategory(crate), 0);
}

TEST_F(PhysicsWorldTest, ARoomThatStartsTakesItsWorldFromItsSettings) {
    CRoom stored;
    stored.m_speed = 40;
    stored.m_physicsEnabled = true;
    stored.m_physicsGravityX = -1;
    stored.m_physicsGravityY = 9;
    stored.m_physicsPixToMeters = 0.25f;
    {
        // The inner scope ends the live room, and its world with it, before the stored settings
        // change.
        CRoom live;
        live.Assign(&stored, false, true);
        ASSERT_NE(live.m_pPhysicsWorld, nullptr);
        EXPECT_EQ(live.m_pPhysicsWorld->m_pixelToMetreScale, 0.25f);
        EXPECT_EQ(live.m_pPhysicsWorld->m_updateSpeed, 40);
        EXPECT_EQ(live.m_pPhysicsWorld->World()->GetGravity(), b2Vec2(-1, 9));
    }
    ConsoleCapture console;
    // None of these can serve as a scale. NAN needs care of its own, as it fails every ordered
    // comparison and would slip past a plain test for zero or less.
    for (float scale : {0.0f, -1.0f, NAN}) {
        stored.m_physicsPixToMeters = scale;
        CRoom live;
        live.Assign(&stored, false, true);
        EXPECT_EQ(live.m_pPhysicsWorld, nullptr) << scale;
    }
    EXPECT_NE(console.console.text.find("runs without a physics world"), std::string::npos);
    // The scale is still NAN here, so only the switch decides that no world is made.
    stored.m_physicsEnabled = false;
    CRoom plain;
    plain.Assign(&stored, false, true);
    EXPECT_EQ(plain.m_pPhysicsWorld, nullptr);
    // The rooms above are locals, so the run room must point at the fixture's own room again
    // before they go.
    g_RunnerState.runRoom = m_room;
}

TEST_F(PhysicsWorldTest, AWorldThatGoesTakesEveryBodyFromItsInstances) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld();
    CInstance* active = Body(crate, 0, 0, BoxFixture(1, 1, 1));
    CInstance* deactivated = Body(crate, 50, 0, BoxFixture(1, 1, 1));
    // A deactivated instance must be reached too, or it would keep a pointer to a body that no
    // longer exists.
    deactivated->SetDeactivated(true);
    CInstance* joined = Body(crate, 100, 0, BoxFixture(1, 1, 1));
    ASSERT_GT(
        world->CreateDistanceJoint(active->m_pPhysicsObject, joined->m_pPhysicsObject, 0, 0, 100, 0, false),
        0);
    // Cleared before the delete, so that the room never holds a pointer to a deleted world.
    m_room->m_pPhysicsWorld = nullptr;
    delete world;
    EXPECT_EQ(active->m_pPhysicsObject, nullptr);
    EXPECT_EQ(deactivated->m_pPhysicsObject, nullptr);
    EXPECT_EQ(joined->m_pPhysicsObject, nullptr);
    EXPECT_EQ(CPhysicsJointFactory::ms_Joints.m_Count, 0) << "no joint record outlives its world";
}

TEST_F(PhysicsWorldTest, TheMotionPhaseHandsAPhysicsRoomToItsWorld) {
    int32_t crate = AddObject("oCrate");
    CPhysicsWorld* world = MakeWorld(0.1f, 60);
    CInstance* instance = Body(crate, 100, 100, BoxFixture(1, 1, 1));
    instance->i_hspeed = 50.0f;  // ordinary motion would move it 50 pixels
    // True means that the world has taken care of motion and the ordinary movement was skipped.
    EXPECT_TRUE(HandleInstanceMovement(false));
    EXPECT_FLOAT_EQ(instance->i_x, 100.0f) << "the world moved it: straight down";
    EXPECT_GT(instance->i_y, 100.0f);
    // Holds the place before the step, in metres: 100 pixels at 0.1 is 10.
    EXPECT_EQ(instance->m_pPhysicsObject->m_previousPosition, b2Vec2(10, 10));
    m_room->m_pPhysicsWorld = nullptr;
    delete world;
    // With no world the same call falls back to ordinary motion, and the speed ignored so far
    // moves x from 100 to 150.
    EXPECT_FALSE(HandleInstanceMovement(false));
    EXPECT_FLOAT_EQ(instance->i_x, 150.0f);
}

}  // namespace
}  // namespace physics_test
