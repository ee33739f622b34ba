// Joints through their builtins: ids, the value table with its units, limits, gears, motors,
// deletion (gears first), the bodies' joints going with them, and the messages for missing
// instances, bodies, worlds and joints.
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsJointsTest : public PhysicsTest {
protected:
    // The world has to exist before the two bodies are made in it, and the scale must be known to
    // turn their pixel positions into metres.
    void SetUp() override {
        PhysicsTest::SetUp();
        m_crate = AddObject("oCrate");
        MakeWorld(0.1f, 60);
        m_a = Body(m_crate, 100, 100, BoxFixture(1, 1, 1));
        m_b = Body(m_crate, 200, 100, BoxFixture(1, 1, 1));
    }
    ZVRValue A() const { return ZVRValue(m_a->i_id); }
    ZVRValue B() const { return ZVRValue(m_b->i_id); }
    // The anchor (150, 100) lies midway between the bodies. The limits are given in degrees and
    // switched on, while the motor starts off.
    int32_t Revolute(float lower = -45, float upper = 45) {
        return static_cast<int32_t>(Number(CallArgs(
            "physics_joint_revolute_create", {A(), B(), 150, 100, lower, upper, true, 0, 0, false, false})));
    }
    // The anchors are the bodies' own positions, which makes the joint 100 pixels long.
    int32_t Distance() {
        return static_cast<int32_t>(
            Number(CallArgs("physics_joint_distance_create", {A(), B(), 100, 100, 200, 100, false})));
    }
    double Value(int32_t joint, int32_t id) {
        return Number(CallArgs("physics_joint_get_value", {joint, id}));
    }
    void SetValue(int32_t joint, int32_t id, double value) {
        CallArgs("physics_joint_set_value", {joint, id, value});
    }

    int32_t m_crate = -1;
    CInstance* m_a = nullptr;
    CInstance* m_b = nullptr;
};

TEST_F(PhysicsJointsTest, IdsStartAtOneAndLengthsReadInPixels) {
    // The counter is static and outlives a test, so it is reset to make the first id predictable.
    CPhysicsJointFactory::ms_LastJointID = 0;
    int32_t joint = Distance();
    EXPECT_EQ(joint, 1);
    // Box2D holds 10 metres, and the read divides by the scale: 10 / 0.1 = 100 pixels.
    EXPECT_NEAR(Value(joint, JOINT_VALUE_LENGTH), 100, 1e-3);
    EXPECT_NEAR(Value(joint, JOINT_VALUE_ANCHOR_B_X), 200, 1e-3);
    // Reading and writing are not symmetric for a length: the same 100 that was read as pixels is
    // stored as 100 metres, ten times the joint's present length.
    SetValue(joint, JOINT_VALUE_LENGTH, 100);
    // The cast is unchecked and holds only because Distance() made this joint; the id must belong
    // to the kind named here.
    auto* distance = static_cast<b2DistanceJoint*>(CPhysicsJointFactory::FindJoint(1u)->m_pJoint);
    EXPECT_FLOAT_EQ(distance->GetLength(), 100) << "the write is taken as metres";
    EXPECT_EQ(Distance(), 2);
}

TEST_F(PhysicsJointsTest, RevoluteLimitsReadInDegreesAndTheAngleInRadians) {
    int32_t joint = Revolute();
    auto* revolute = static_cast<b2RevoluteJoint*>(
        CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(joint))->m_pJoint);
    // 45 degrees is pi / 4, or 0.7853982 radians, which is what Box2D stores.
    EXPECT_EQ(revolute->GetLowerLimit(), -0.7853982f);
    EXPECT_EQ(revolute->GetUpperLimit(), 0.7853982f);
    // The upper limit is raised first, so the range goes from -45..45 to -45..60 and then to
    // 45..60. Box2D asserts that the lower limit does not exceed the upper one, so each single
    // write has to leave a valid range.
    SetValue(joint, JOINT_VALUE_UPPER_ANGLE, 60);
    SetValue(joint, JOINT_VALUE_LOWER_ANGLE, 45);
    EXPECT_NEAR(Value(joint, JOINT_VALUE_LOWER_ANGLE), 45, 1e-4);
    EXPECT_NEAR(Value(joint, JOINT_VALUE_UPPER_ANGLE), 60, 1e-4);
    EXPECT_EQ(Value(joint, JOINT_VALUE_LIMIT_ENABLED), 1);
    // A half does not count as true here, unlike in a plain test for non-zero.
    SetValue(joint, JOINT_VALUE_LIMIT_ENABLED, 0.5);
    EXPECT_EQ(Value(joint, JOINT_VALUE_LIMIT_ENABLED), 0);
    // Turning B in place sets the joint angle directly, as it is B's angle less A's less the
    // reference angle. No step follows, so the solver cannot pull it back.
    B2(m_b)->SetTransform(B2(m_b)->GetPosition(), 0.5f);
    EXPECT_NEAR(Value(joint, JOINT_VALUE_ANGLE), 0.5, 1e-6) << "radians, not converted";
}

TEST_F(PhysicsJointsTest, EachKindAnswersItsOwnValuesAndZeroForOthers) {
    // A third body, 200 pixels from A, is the other end of the joints below.
    CInstance* c = Body(m_crate, 300, 100, BoxFixture(1, 1, 1));
    ZVRValue C(c->i_id);
    // One read of a joint value, with an optional write before it.
    struct Case {
        const char* kind;
        int32_t joint;
        int32_t valueId;
        double written;  // NAN: read only
        double expected;
    };
    auto make = [&](const char* name, std::vector<ZVRValue> args) {
        return static_cast<int32_t>(Number(CallArgs(name, std::move(args))));
    };
    // The 250 is a maximum length in pixels, longer than the 200 between the bodies.
    int32_t rope = make("physics_joint_rope_create", {A(), C, 100, 100, 300, 100, 250, false});
    int32_t friction = make("physics_joint_friction_create", {A(), C, 100, 100, 3, 4, false});
    // The 5 and the 4 come back below as motor torque and frequency. The damping ratio of 0.5 is
    // overwritten before it is read.
    int32_t wheel = make("physics_joint_wheel_create", {A(), C, 300, 100, 0, 1, true, 5, 2, 4, 0.5, false});
    int32_t weld = make("physics_joint_weld_create", {A(), C, 200, 100, 90, 2, 0.3, false});
    // The ground anchors sit at y = 0 above bodies at y = 100, so each side of the pulley measures
    // 100 pixels.
    int32_t pulley = make("physics_joint_pulley_create", {A(), C, 100, 0, 300, 0, 0, 0, 0, 0, 1, false});
    int32_t prismatic =
        make("physics_joint_prismatic_create", {A(), C, 100, 100, 1, 0, -10, 10, true, 7, 1, true, false});
    // The rows run in order on shared joints, and a write stays in force for later rows. The rope
    // first reads its 250 pixels; then 2 is written as metres and reads back as 2 / 0.1 = 20
    // pixels. A value the joint's kind lacks reads 0, even after a write. The weld's 90 degrees
    // come back as -pi / 2: radians, with the sign turned.
    const Case cases[] = {
        {"rope length", rope, JOINT_VALUE_MAX_LENGTH, NAN, 250},
        {"rope length as metres", rope, JOINT_VALUE_MAX_LENGTH, 2, 20},
        {"rope has no length", rope, JOINT_VALUE_LENGTH, NAN, 0},
        {"friction force", friction, JOINT_VALUE_MAX_FORCE, NAN, 3},
        {"friction torque", friction, JOINT_VALUE_MAX_TORQUE, 6, 6},
        {"wheel frequency as set", wheel, JOINT_VALUE_FREQUENCY, NAN, 4},
        {"wheel damping ratio as set", wheel, JOINT_VALUE_DAMPING_RATIO, 0.8, 0.8},
        {"wheel motor torque", wheel, JOINT_VALUE_MAX_MOTOR_TORQUE, NAN, 5},
        {"weld reference angle", weld, JOINT_VALUE_ANGLE, NAN, -3.1415927 / 2},
        {"weld frequency", weld, JOINT_VALUE_FREQUENCY, NAN, 2},
        {"pulley side A", pulley, JOINT_VALUE_LENGTH, NAN, 100},
        {"pulley side B", pulley, JOINT_VALUE_LENGTH_B, NAN, 100},
        {"pulley length cannot be written", pulley, JOINT_VALUE_LENGTH, 5, 100},
        {"prismatic motor force", prismatic, JOINT_VALUE_MAX_MOTOR_FORCE, NAN, 7},
        {"prismatic translation", prismatic, JOINT_VALUE_TRANSLATION, NAN, 0},
        {"prismatic motor speed", prismatic, JOINT_VALUE_MOTOR_SPEED, 3, 3},
        {"an id beyond the table", prismatic, 25, 4, 0},
        {"a spring value of a friction joint", friction, JOINT_VALUE_FREQUENCY, 4, 0},
    };
    for (const Case& k : cases) {
        // A failed creation stops the test here, before an invalid id could be used for a lookup.
        ASSERT_GT(k.joint, 0) << k.kind;
        // NAN is unequal even to itself, so only isnan can recognise the marker.
        if (!std::isnan(k.written)) SetValue(k.joint, k.valueId, k.written);
        EXPECT_NEAR(Value(k.joint, k.valueId), k.expected, 1e-3) << k.kind;
    }
    // The Box2D joint works with a stiffness, while the table above still reads back the frequency
    // of 4 as it was given.
    auto* wheelJoint =
        static_cast<b2WheelJoint*>(CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(wheel))->m_pJoint);
    EXPECT_GT(wheelJoint->GetStiffness(), 0.0f) << "the frequency became a stiffness";
}

TEST_F(PhysicsJointsTest, AGearDrivesOnlyRevoluteAndPrismaticJoints) {
    int32_t revolute = Revolute();
    int32_t distance = Distance();
    CInstance* c = Body(m_crate, 300, 100, BoxFixture(1, 1, 1));
    // A second revolute joint, between B and C with its limits off, gives the gear a valid
    // partner.
    int32_t other = static_cast<int32_t>(
        Number(CallArgs("physics_joint_revolute_create",
                        {B(), ZVRValue(c->i_id), 250, 100, 0, 0, false, 0, 0, false, false})));
    // One unsuitable joint is enough to refuse the gear: the revolute would do, but the distance
    // joint makes the result -1.
    EXPECT_EQ(Number(CallArgs("physics_joint_gear_create", {A(), ZVRValue(c->i_id), revolute, distance, 1})),
              -1);
    int32_t gear = static_cast<int32_t>(
        Number(CallArgs("physics_joint_gear_create", {A(), ZVRValue(c->i_id), revolute, other, 2})));
    ASSERT_GT(gear, 0);
    // Deleting a joint the gear drives takes the gear first; the world steps on.
    CallArgs("physics_joint_delete", {revolute});
    // A Box2D gear joint keeps pointers to the two joints it drives, so it must be gone before
    // either of them is destroyed.
    EXPECT_EQ(CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(gear)), nullptr);
    EXPECT_EQ(CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(revolute)), nullptr);
    // Stepping would run into a gear left behind with a pointer to the deleted joint.
    Frame(World(), 60, 5);
    // Four joints were made; the revolute and its gear are gone, which leaves the distance joint
    // and the one between B and C.
    EXPECT_EQ(World()->World()->GetJointCount(), 2);
}

TEST_F(PhysicsJointsTest, ABodyThatGoesTakesItsJointsAndTheirGears) {
    int32_t revolute = Revolute();
    CInstance* c = Body(m_crate, 300, 100, BoxFixture(1, 1, 1));
    int32_t other = static_cast<int32_t>(
        Number(CallArgs("physics_joint_revolute_create",
                        {B(), ZVRValue(c->i_id), 250, 100, 0, 0, false, 0, 0, false, false})));
    int32_t gear = static_cast<int32_t>(
        Number(CallArgs("physics_joint_gear_create", {A(), ZVRValue(c->i_id), revolute, other, 1})));
    ASSERT_GT(gear, 0);
    // The gear hangs on this body twice, by its own body A and by the revolute joint it drives.
    // The joint between B and C touches neither and has to survive.
    m_a->DestroyPhysicsBody();  // the revolute joint's body A
    EXPECT_EQ(CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(revolute)), nullptr);
    EXPECT_EQ(CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(gear)), nullptr);
    EXPECT_NE(CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(other)), nullptr);
    Frame(World(), 60, 5);
}

TEST_F(PhysicsJointsTest, MotorsSwitchOnlyOnJointsThatHaveThem) {
    int32_t revolute = Revolute();
    int32_t distance = Distance();
    // Revolute() creates the joint with its motor off, so the state checked next can only come
    // from this call.
    CallArgs("physics_joint_enable_motor", {revolute, true});
    auto* joint = static_cast<b2RevoluteJoint*>(
        CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(revolute))->m_pJoint);
    EXPECT_TRUE(joint->IsMotorEnabled());
    CallArgs("physics_joint_enable_motor", {distance, true});  // nothing to switch
    // An unknown id raises an error here, whereas physics_joint_delete passes over one silently.
    EXPECT_EQ(CallError("physics_joint_enable_motor", {999, true}), "A joint does not exist");
}

TEST_F(PhysicsJointsTest, CreationNamesWhatIsMissing) {
    // A valid object index with no instances must fail just like an instance id that does not
    // exist.
    int32_t empty = AddObject("oEmpty");
    // Placed without a body, so the instance is found and only its physics part is lacking.
    CInstance* bodiless = Place(m_crate, 0, 0);
    struct Case {
        const char* name;
        std::vector<ZVRValue> args;
        std::string error;
    };
    // Where several things are missing, the message shows which check comes first: a gear between
    // a bodiless instance and two unknown joints reports the body, not the joints.
    std::vector<Case> cases = {
        {"physics_joint_distance_create",
         {ZVRValue(empty), B(), 0, 0, 0, 0, false},
         "Unable to find instance: " + std::to_string(empty)},
        {"physics_joint_distance_create", {-3, B(), 0, 0, 0, 0, false}, "Unable to find instance: -3"},
        {"physics_joint_distance_create", {A(), -5, 0, 0, 0, 0, false}, "Unable to find instance: -5"},
        {"physics_joint_distance_create",
         {A(), 109999, 0, 0, 0, 0, false},
         "Unable to find instance: 109999"},
        {"physics_joint_distance_create",
         {A(), ZVRValue(bodiless->i_id), 0, 0, 0, 0, false},
         "physics_joint_distance_create: An instance does not have an associated physics representation"},
        {"physics_joint_rope_create",
         {ZVRValue(bodiless->i_id), A(), 0, 0, 0, 0, 10, false},
         "physics_rope_distance_create: An instance does not have an associated physics representation"},
        {"physics_joint_gear_create", {A(), B(), 998, 999, 1}, "A joint does not exist"},
        {"physics_joint_gear_create",
         {A(), ZVRValue(bodiless->i_id), 998, 999, 1},
         "physics_joint_gear_create: An instance does not have an associated physics representation"},
    };
    for (Case& c : cases) {
        ZVRValue result;
        EXPECT_EQ(CaptureScriptError([&] { result = CallArgs(c.name, c.args); }), c.error) << c.name;
    }
    // An object index names its oldest instance.
    EXPECT_GT(Number(CallArgs("physics_joint_distance_create", {ZVRValue(m_crate), B(), 0, 0, 0, 0, false})),
              0);
    // The world is only unhooked from the room, and its pointer is kept so that it can be put back
    // for the checks that follow.
    CPhysicsWorld* world = World();
    m_room->m_pPhysicsWorld = nullptr;
    // The instance has no body either, yet the message is about the world: that check comes first.
    EXPECT_EQ(CallError("physics_joint_distance_create", {ZVRValue(bodiless->i_id), A(), 0, 0, 0, 0, false}),
              "The current room does not have a physics world representation");
    EXPECT_EQ(CallError("physics_joint_delete", {1}),
              "The current room does not have a physics world representation");
    m_room->m_pPhysicsWorld = world;
    EXPECT_EQ(CallError("physics_joint_delete", {999}), "<no error>");
    // With script errors suppressed the call returns normally, and its result is -1.
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    EXPECT_EQ(Number(CallArgs("physics_joint_distance_create", {-3, B(), 0, 0, 0, 0, false})), -1);
}

}  // namespace
}  // namespace physics_test
