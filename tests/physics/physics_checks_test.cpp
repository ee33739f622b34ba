// Every argument a script can hand the physics library that would make one of the library's own
// checks end the process: each is refused instead, with a script error in physics debug mode and
// one console line otherwise, and nothing changes. That the test program is still running after
// each row is the proof that none reached the library.
#include <cmath>
#include <functional>

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Runs every row of a table of bad physics requests twice, with the physics debug flag off and on.
// SetUp builds a world holding two dynamic boxes, the row's call then makes its request through a
// builtin or straight on a physics object, and the test body captures both the script error and
// the console text. A row may add a check that reads the world afterwards, and it shares ids and
// instances with its call through members of the fixture. Rows that need a locked world pass their
// request through WhileStepping, which runs it from a contact callback.
class PhysicsChecksTest;

// The refused call, and what must hold afterwards.
struct RefusedCase {
    // Becomes part of the test's name through CaseName, so it must stay unique even after its
    // punctuation and spaces turn into underscores.
    const char* name;
    std::function<void(PhysicsChecksTest&)> call;
    // Left null when the general checks in the test body are enough; the body tests for null
    // before calling it.
    std::function<void(PhysicsChecksTest&)> after = nullptr;
};

// The table's lambdas are not members of this class, so the helpers and fields they use are made
// public here, including those the base classes keep protected.
class PhysicsChecksTest : public PhysicsTest,
                          public testing::WithParamInterface<std::tuple<RefusedCase, bool>> {
public:
    // For the rows of the table.
    using InstanceTest::Number;
    using InstanceTest::Place;
    using PhysicsTest::B2;
    using PhysicsTest::BoxFixture;
    using PhysicsTest::CallArgs;
    using PhysicsTest::World;

    void SetUp() override {
        PhysicsTest::SetUp();
        crate = AddObject("oCrate");
        // The order matters: the event has to be registered before MakePairs builds the collision
        // pairs, or the crates would have no Collision event between them.
        CollisionEvent(crate, crate);
        MakePairs();
        MakeWorld(0.1f, 60);
        // At 0.1 metres per pixel each box is 20 pixels wide, so centres 100 pixels apart leave
        // the bodies clear of each other until WhileStepping moves one. The density of 1 makes
        // them dynamic.
        a = Body(crate, 0, 0, BoxFixture(1, 1, 1));
        b = Body(crate, 100, 0, BoxFixture(1, 1, 1));
    }
    // Binds a fixture made by `make` to a new instance; the body it left (null when refused).
    CPhysicsObject* Bind(const std::function<void(CPhysicsFixture*)>& make) {
        CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
        // Set before `make` runs, so that a row can replace it with the bad density it wants to
        // test.
        fixture->m_pFixtureDef->density = 1.0f;
        make(fixture);
        CInstance* instance = Place(crate, 300, 300);
        World()->CreateBody(fixture, instance, 0, 0, false);
        return instance->m_pPhysicsObject;
    }
    static void Points(CPhysicsFixture* fixture, std::initializer_list<b2Vec2> points) {
        for (const b2Vec2& p : points) fixture->AddShapePoint(p.x, p.y);
    }
    int32_t Joint(const char* name, std::vector<ZVRValue> args) {
        return static_cast<int32_t>(Number(CallArgs(name, std::move(args))));
    }
    ZVRValue A() const { return ZVRValue(a->i_id); }
    ZVRValue B() const { return ZVRValue(b->i_id); }

    int32_t crate = -1;
    CInstance* a = nullptr;
    CInstance* b = nullptr;
    // Id of the joint made by a row's call, kept so that the row's later check can read the same
    // joint back.
    int32_t joint = -1;
    // Instance placed by the row that creates a body during a step; its later check looks here for
    // a body that must not exist.
    CInstance* late = nullptr;
};

// Runs the call inside a step of the world, where Box2D is locked; a script error it raises is
// raised again once the step is over (it must not unwind through the library).
void WhileStepping(PhysicsChecksTest& t, const std::function<void()>& call) {
    struct Listener : b2ContactListener {
        std::function<void()> call;
        std::string error;
        void PostSolve(b2Contact*, const b2ContactImpulse*) override {
            // The captured text is never empty, being "<no error>" when nothing was raised, so a
            // filled string means the call has run. This keeps it to one run however many contacts
            // are solved, which the single expected console line depends on.
            if (!error.empty()) return;
            error = CaptureScriptError(call);
        }
    } listener;
    listener.call = call;
    // Each box reaches 1 m from its centre, so centres 1.5 m apart overlap by 0.5 m.
    t.B2(t.b)->SetTransform(b2Vec2(1.5f, 0), 0);  // touching a
    // Takes the place of the world's own listener, so these steps do not feed contacts into the
    // world's records.
    t.World()->World()->SetContactListener(&listener);
    // The moved body meets the other at the end of the first step, and is solved in the next.
    for (int32_t step = 0; step < 3 && listener.error.empty(); ++step)
        t.World()->World()->Step(1.0f / 60.0f, 8, 3);
    // The local listener dies when this function returns, so the world must get its own back first
    // or it would keep a dangling pointer.
    t.World()->World()->SetContactListener(t.World()->m_pContactListener);
    ASSERT_FALSE(listener.error.empty()) << "the call ran inside the step";
    // Raised here so that the capture in the test body sees it just as it sees the error of a
    // direct call. With the debug flag off there is nothing to raise.
    if (listener.error != "<no error>") ZVErrorC(listener.error.c_str());
}

// A call that builds something valid first, such as a joint to be written to, must do so silently,
// because the test allows one console line for the whole call.
const RefusedCase kRefusedCases[] = {
    {"NaN gravity",
     [](PhysicsChecksTest& t) {
         t.CallArgs("physics_world_gravity", {NAN, 10});
     }},
    {"NaN position", [](PhysicsChecksTest& t) { t.a->m_pPhysicsObject->SetPosition(NAN, 0); }},
    {"infinite force",
     [](PhysicsChecksTest& t) {
         t.CallArgs("physics_apply_force", {0, 0, INFINITY, 0}, t.a);
     }},
    {"NaN mass",
     [](PhysicsChecksTest& t) {
         t.CallArgs("physics_mass_properties", {NAN, 0, 0, 1}, t.a);
     }},
    {"negative density when bound",
     [](PhysicsChecksTest& t) {
         // The shape is valid, so the density is the only thing left to refuse.
         t.Bind([](CPhysicsFixture* f) { f->SetBoxShape(1, 1), f->m_pFixtureDef->density = -1; });
     }},
    {"negative density on a body",
     [](PhysicsChecksTest& t) {
         t.CallArgs("physics_set_density", {0, -1}, t.a);
     }},
    {"negative linear damping", [](PhysicsChecksTest& t) { t.a->m_pPhysicsObject->SetLinearDamping(-1); }},
    {"NaN friction when bound",
     [](PhysicsChecksTest& t) {
         t.Bind([](CPhysicsFixture* f) { f->SetBoxShape(1, 1), f->m_pFixtureDef->friction = NAN; });
     }},
    {"collinear polygon",
     [](PhysicsChecksTest& t) {
         t.Bind([](CPhysicsFixture* f) {
             // Adding these points raises nothing, since the polygon check accepts points on a
             // line. The refusal has to come when the fixture is bound.
             f->SetPolygonShape(), PhysicsChecksTest::Points(f, {{0, 0}, {1, 0}, {2, 0}});
         });
     }},
    {"polygon of welded points",
     [](PhysicsChecksTest& t) {
         t.Bind([](CPhysicsFixture* f) {
             // The points are at most about 0.0014 m apart, close enough for Box2D to merge them
             // while building the hull, which leaves fewer than the three corners it needs.
             f->SetPolygonShape(), PhysicsChecksTest::Points(f, {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}});
         });
     }},
    {"box without width",
     [](PhysicsChecksTest& t) { t.Bind([](CPhysicsFixture* f) { f->SetBoxShape(0, 1); }); }},
    {"box turned inside out",
     [](PhysicsChecksTest& t) { t.Bind([](CPhysicsFixture* f) { f->SetBoxShape(-1, 1); }); }},
    {"chain with coincident points",
     [](PhysicsChecksTest& t) {
         t.Bind([](CPhysicsFixture* f) {
             // The first two points are equal, which would give the chain an edge of zero length.
             f->SetChainShape(false), PhysicsChecksTest::Points(f, {{0, 0}, {0, 0}, {1, 0}});
         });
     }},
    {"loop of two points",
     [](PhysicsChecksTest& t) {
         t.Bind([](CPhysicsFixture* f) {
             // A closed loop needs at least three points; two would only run back over the same
             // edge.
             f->SetChainShape(true), PhysicsChecksTest::Points(f, {{0, 0}, {1, 0}});
         });
     }},
    {"revolute limits inverted",
     [](PhysicsChecksTest& t) {
         t.Joint("physics_joint_revolute_create", {t.A(), t.B(), 50, 0, 45, -45, true, 0, 0, false, false});
     }},
    {"lower limit written above the upper",
     [](PhysicsChecksTest& t) {
         // The joint starts with valid limits of -45 and 45, so writing 60 as the lower one would
         // put it above the upper.
         t.joint = t.Joint("physics_joint_revolute_create",
                           {t.A(), t.B(), 50, 0, -45, 45, true, 0, 0, false, false});
         t.CallArgs("physics_joint_set_value", {t.joint, JOINT_VALUE_LOWER_ANGLE, 60});
     },
     [](PhysicsChecksTest& t) {
         // The old limit must still be there; the tolerance allows for floating-point rounding.
         EXPECT_NEAR(t.Number(t.CallArgs("physics_joint_get_value", {t.joint, JOINT_VALUE_LOWER_ANGLE})), -45,
                     1e-4);
     }},
    {"upper limit written below the lower",
     [](PhysicsChecksTest& t) {
         t.joint = t.Joint("physics_joint_revolute_create",
                           {t.A(), t.B(), 50, 0, -45, 45, true, 0, 0, false, false});
         t.CallArgs("physics_joint_set_value", {t.joint, JOINT_VALUE_UPPER_ANGLE, -60});
     },
     [](PhysicsChecksTest& t) {
         EXPECT_NEAR(t.Number(t.CallArgs("physics_joint_get_value", {t.joint, JOINT_VALUE_UPPER_ANGLE})), 45,
                     1e-4);
     }},
    {"prismatic limits inverted",
     [](PhysicsChecksTest& t) {
         t.Joint("physics_joint_prismatic_create",
                 {t.A(), t.B(), 50, 0, 1, 0, 10, -10, true, 0, 0, false, false});
     }},
    {"pulley ratio 0",
     [](PhysicsChecksTest& t) {
         // The ratio is the last 0 before the flag. Box2D keeps lengthA + ratio * lengthB constant
         // and requires a ratio other than zero.
         t.Joint("physics_joint_pulley_create", {t.A(), t.B(), 0, -100, 100, -100, 0, 0, 0, 0, 0, false});
     }},
    {"a body joined to itself",
     [](PhysicsChecksTest& t) {
         // The two anchors are 10 pixels apart, so the shared body is the only thing wrong with
         // the request.
         t.Joint("physics_joint_distance_create", {t.A(), t.A(), 0, 0, 10, 0, false});
     }},
    {"negative friction joint force",
     [](PhysicsChecksTest& t) {
         t.Joint("physics_joint_friction_create", {t.A(), t.B(), 50, 0, -1, 1, false});
     }},
    {"negative friction joint force written",
     [](PhysicsChecksTest& t) {
         t.joint = t.Joint("physics_joint_friction_create", {t.A(), t.B(), 50, 0, 1, 1, false});
         t.CallArgs("physics_joint_set_value", {t.joint, JOINT_VALUE_MAX_FORCE, -1});
     },
     [](PhysicsChecksTest& t) {
         EXPECT_EQ(t.Number(t.CallArgs("physics_joint_get_value", {t.joint, JOINT_VALUE_MAX_FORCE})), 1);
     }},
    {"inertia of 0",
     [](PhysicsChecksTest& t) {
         t.CallArgs("physics_mass_properties", {1, 0, 0, 0}, t.a);
     }},
    {"inertia below the centre's share",
     [](PhysicsChecksTest& t) {
         // Box2D takes the inertia about the body's origin and subtracts mass times the squared
         // distance to the centre. Reading the 10 as pixels, that is 1 m here, so the share is 1 *
         // 1 * 1 = 1, and 0.5 - 1 is negative.
         t.CallArgs("physics_mass_properties", {1, 10, 0, 0.5}, t.a);
     }},
    {"a body made while the world steps",
     [](PhysicsChecksTest& t) {
         // Placed before stepping starts, so the only thing attempted under the lock is creating
         // the body.
         t.late = t.Place(t.crate, 500, 500);
         WhileStepping(t, [&] { t.World()->CreateBody(t.BoxFixture(1, 1), t.late, 0, 0, false); });
     },
     [](PhysicsChecksTest& t) { EXPECT_EQ(t.late->m_pPhysicsObject, nullptr); }},
    {"a fixture removed while the world steps",
     [](PhysicsChecksTest& t) { WhileStepping(t, [&] { t.a->m_pPhysicsObject->RemoveFixture(0); }); },
     [](PhysicsChecksTest& t) { EXPECT_NE(t.a->m_pPhysicsObject->m_pBody->GetFixtureList(), nullptr); }},
    {"a body moved while the world steps",
     [](PhysicsChecksTest& t) { WhileStepping(t, [&] { t.a->m_pPhysicsObject->SetPosition(5, 5); }); }},
    {"a joint made while the world steps",
     [](PhysicsChecksTest& t) {
         WhileStepping(t, [&] {
             t.World()->CreateDistanceJoint(t.a->m_pPhysicsObject, t.b->m_pPhysicsObject, 0, 0, 1, 0, false);
         });
     },
     [](PhysicsChecksTest& t) { EXPECT_EQ(t.World()->World()->GetJointCount(), 0); }},
};

TEST_P(PhysicsChecksTest, IsRefusedWithoutEndingTheProcess) {
    const auto& [row, debug] = GetParam();
    // The base fixture holds this flag in a ScopedValue, so it is put back after the test.
    g_CommandLineOptions.physicsDebugDraw = debug;
    int32_t bodies = World()->World()->GetBodyCount();
    ConsoleCapture console;
    std::string error = CaptureScriptError([&] { row.call(*this); });
    // Runs while the console is still being captured, so anything a check prints counts towards
    // the one line allowed below. It is outside the error capture, so it must not raise a script
    // error.
    if (row.after) row.after(*this);
    if (debug) {
        EXPECT_NE(error, "<no error>");
        EXPECT_EQ(console.console.text.find("Physics: "), std::string::npos) << console.console.text;
    } else {
        EXPECT_EQ(error, "<no error>");
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // text begins with the prefix.
        EXPECT_EQ(console.console.text.rfind("Physics: ", 0), 0u) << console.console.text;
        EXPECT_EQ(std::count(console.console.text.begin(), console.console.text.end(), '\n'), 1)
            << "one line: " << console.console.text;
    }
    EXPECT_EQ(World()->World()->GetBodyCount(), bodies) << "a refused call adds no body";
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique. "NaN
// gravity" becomes NaN_gravity_debug or NaN_gravity_console.
std::string CaseName(const testing::TestParamInfo<std::tuple<RefusedCase, bool>>& info) {
    std::string name;
    for (const char* c = std::get<0>(info.param).name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + (std::get<1>(info.param) ? "_debug" : "_console");
}

INSTANTIATE_TEST_SUITE_P(Arguments, PhysicsChecksTest,
                         testing::Combine(testing::ValuesIn(kRefusedCases), testing::Bool()), CaseName);

}  // namespace
}  // namespace physics_test
