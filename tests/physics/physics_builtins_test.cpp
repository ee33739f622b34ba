// The world, fixture and body builtins: what they store, whom a selector binds, results, the
// order of their checks and their messages.
#include "runner/object/instance_commands.h"
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

// Runs the builtins by name, as a script would, then looks at the fixtures, bodies and world they
// leave behind.
class PhysicsBuiltinsTest : public PhysicsTest {
protected:
    int32_t NewFixture() { return static_cast<int32_t>(Number(CallArgs("physics_fixture_create", {}))); }
    // Finds the fixture behind a script's id, or null once it has been deleted.
    CPhysicsFixture* Fixture(int32_t id) {
        return CPhysicsFixtureFactory::FindFixture(static_cast<uint32_t>(id));
    }
};

TEST_F(PhysicsBuiltinsTest, FixtureSettingsAreStoredAsTheyAreGiven) {
    int32_t id = NewFixture();
    // A negative friction is stored as 0, while the negative density on the next line is kept as
    // given.
    CallArgs("physics_fixture_set_friction", {id, -0.5});
    CallArgs("physics_fixture_set_density", {id, -0.5});
    // The group is held in 16 bits, so 70000 wraps round to 70000 - 65536 = 4464.
    CallArgs("physics_fixture_set_collision_group", {id, 70000});
    CallArgs("physics_fixture_set_restitution", {id, 0.25});
    CallArgs("physics_fixture_set_sensor", {id, true});
    CallArgs("physics_fixture_set_linear_damping", {id, 0.5});
    CallArgs("physics_fixture_set_awake", {id, false});
    CallArgs("physics_fixture_set_kinematic", {id});
    const CPhysicsFixture* fixture = Fixture(id);
    EXPECT_EQ(fixture->m_pFixtureDef->friction, 0.0f);
    EXPECT_EQ(fixture->m_pFixtureDef->density, -0.5f);
    EXPECT_EQ(fixture->m_pFixtureDef->filter.groupIndex, 4464);
    EXPECT_EQ(fixture->m_pFixtureDef->restitution, 0.25f);
    EXPECT_TRUE(fixture->m_pFixtureDef->isSensor);
    EXPECT_EQ(fixture->m_linearDamping, 0.5f);
    EXPECT_FALSE(fixture->m_awake);
    EXPECT_TRUE(fixture->m_kinematic);
    // Without a world a fixture takes every setting but the sizes.
    CallArgs("physics_fixture_set_polygon_shape", {id});
    EXPECT_EQ(fixture->ShapeKind(), PHYSICS_SHAPE_POLYGON);
    EXPECT_EQ(CallError("physics_fixture_set_circle_shape", {id, 5}),
              "The current room does not have a physics world representation");
    // There is still no world at this point, so this message shows that the fixture is looked up
    // before the world is.
    EXPECT_EQ(CallError("physics_fixture_set_circle_shape", {999999, 5}),
              "The physics fixture does not exist");
    MakeWorld(0.5f);
    // Sizes are scaled as they are set: 5 pixels at 0.5 metres each give a radius of 2.5. This is
    // why the setting needs a world.
    CallArgs("physics_fixture_set_circle_shape", {id, 5});
    EXPECT_EQ(fixture->m_pFixtureDef->shape->m_radius, 2.5f);
    CallArgs("physics_fixture_delete", {id});
    EXPECT_EQ(Fixture(id), nullptr);
    // Deleting an id that is already gone does nothing and raises no error.
    EXPECT_EQ(CallError("physics_fixture_delete", {id}), "<no error>");
}

TEST_F(PhysicsBuiltinsTest, PointsAreScaledAndARefusedPointIsAnError) {
    MakeWorld(0.5f);
    int32_t id = NewFixture();
    CallArgs("physics_fixture_set_polygon_shape", {id});
    // Three corners going clockwise on a screen whose y axis points down. At a scale of 0.5 the
    // last one, (10, 10), is stored as (5, 5).
    for (b2Vec2 p : {b2Vec2(0, 0), b2Vec2(10, 0), b2Vec2(10, 10)})
        CallArgs("physics_fixture_add_point", {id, p.x, p.y});
    EXPECT_EQ(Fixture(id)->m_pVertices[2], b2Vec2(5, 5));
    // Making the fixture a circle is enough to have the next point refused. The one message covers
    // each of the reasons it lists.
    CallArgs("physics_fixture_set_circle_shape", {id, 1});
    EXPECT_EQ(
        CallError("physics_fixture_add_point", {id, 1, 1}),
        "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
}

TEST_F(PhysicsBuiltinsTest, BindingWalksTheSelectorAndAnswersTheLastIndex) {
    int32_t crate = AddObject("oCrate");
    int32_t wall = AddObject("oWall");
    CInstance* a = Place(crate, 0, 0);
    CInstance* b = Place(crate, 50, 0);
    CInstance* c = Place(wall, 100, 0);
    CInstance* gone = Place(wall, 150, 0);
    // The mark makes the instance count as no longer live although it is still in the room.
    gone->m_Instflags |= INSTANCE_MARKED;
    int32_t id = NewFixture();
    EXPECT_EQ(CallError("physics_fixture_bind", {id, -3}, a),
              "Cannot bind a fixture if no physics world exists for the current room");
    // With both the fixture and the world missing, the fixture is the one reported.
    EXPECT_EQ(CallError("physics_fixture_bind", {999999, -3}, a), "The physics fixture does not exist");
    MakeWorld();
    CallArgs("physics_fixture_set_box_shape", {id, 10, 10});
    EXPECT_EQ(Number(CallArgs("physics_fixture_bind", {id, -2}, a)), 0) << "-2 is the caller here";
    // Every live instance, the last one in the room's order deciding the result.
    CInstance* last = nullptr;
    // Finds the instance whose index the call should answer, by walking the same list order and
    // skipping those that are not live.
    for (CInstance* i = m_room->m_Active.m_pFirst; i != nullptr; i = i->m_pNext) {
        if (i->IsLive()) last = i;
    }
    // The caller already holds fixture 0, so it gets index 1 here, while the others get their
    // first fixture, index 0. The answer therefore depends on who comes last.
    EXPECT_EQ(Number(CallArgs("physics_fixture_bind", {id, -3}, a)), last == a ? 1 : 0);
    EXPECT_EQ(a->m_pPhysicsObject->m_nextFixtureIndex, 2);
    EXPECT_NE(b->m_pPhysicsObject, nullptr);
    EXPECT_NE(c->m_pPhysicsObject, nullptr);
    EXPECT_EQ(gone->m_pPhysicsObject, nullptr) << "an instance on its way out is skipped";
    EXPECT_EQ(Number(CallArgs("physics_fixture_bind", {id, 123456}, a)), -1) << "no instance picked";
    // Only one live instance of the wall is left. It got fixture 0 from the call for all
    // instances, so this one is index 1.
    EXPECT_EQ(Number(CallArgs("physics_fixture_bind_ext", {id, ZVRValue(wall), 20, 0}, a)), 1);
    const auto* box =
        static_cast<const b2PolygonShape*>(c->m_pPhysicsObject->m_pBody->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[1].x, 3.0f) << "the offset moved the shape: 1 + 2 metres";
}

TEST_F(PhysicsBuiltinsTest, ASecondWorldCreationKeepsTheWorldAndSetsScaleAndSpeed) {
    // The world takes its update speed from the room when it is created, so the room's speed has
    // to be set first.
    m_room->m_speed = 30;
    CallArgs("physics_world_create", {0.1});
    CPhysicsWorld* world = World();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->m_updateSpeed, 30);
    int32_t crate = AddObject("oCrate");
    Body(crate, 0, 0, BoxFixture(1, 1));
    CallArgs("physics_world_gravity", {1, 2});
    CallArgs("physics_world_update_iterations", {3});
    // Set to 90 so that the second creation can be seen to replace it with the room's speed of 40,
    // while gravity, iterations and bodies stay as they were.
    CallArgs("physics_world_update_speed", {90});
    m_room->m_speed = 40;
    CallArgs("physics_world_create", {0.2});
    EXPECT_EQ(World(), world);
    EXPECT_EQ(world->m_pixelToMetreScale, 0.2f);
    EXPECT_EQ(world->m_updateSpeed, 40);
    EXPECT_EQ(world->m_iterations, 3);
    EXPECT_EQ(world->World()->GetGravity(), b2Vec2(1, 2));
    EXPECT_EQ(world->World()->GetBodyCount(), 1);
    CallArgs("physics_pause_enable", {true});
    EXPECT_TRUE(world->m_paused);
    CRoom* room = g_RunnerState.runRoom;
    // Taken away for the error checks only, and put back at the end of the test.
    g_RunnerState.runRoom = nullptr;
    EXPECT_EQ(CallError("physics_world_create", {0.1}), "No room is available to create a physics world for");
    EXPECT_EQ(CallError("physics_world_gravity", {0, 1}),
              "No room is available to create a physics world for");
    EXPECT_EQ(CallError("physics_pause_enable", {true}),
              "physics_pause_enable() The current room does not have a physics world representation");
    g_RunnerState.runRoom = room;
}

TEST_F(PhysicsBuiltinsTest, BodyBuiltinsNeedABodyAndMostAWorld) {
    int32_t crate = AddObject("oCrate");
    CInstance* bodiless = Place(crate);
    MakeWorld();
    CInstance* body = Body(crate, 0, 0, BoxFixture(1, 1, 1));
    // One builtin with arguments it accepts, and whether it also refuses to run when the room has
    // no world.
    struct Case {
        const char* name;
        std::vector<ZVRValue> args;
        bool needsWorld;
    };
    const Case cases[] = {
        {"physics_apply_force", {0, 0, 1, 1}, true},
        {"physics_apply_impulse", {0, 0, 1, 1}, true},
        {"physics_apply_local_force", {0, 0, 1, 1}, true},
        {"physics_apply_local_impulse", {0, 0, 1, 1}, true},
        {"physics_apply_angular_impulse", {1}, true},
        {"physics_apply_torque", {1}, false},
        {"physics_mass_properties", {1, 0, 0, 1}, true},
        {"physics_test_overlap", {0, 0, 0, -1}, true},
        {"physics_get_friction", {0}, false},
        {"physics_set_density", {0, 1}, false},
    };
    for (const Case& c : cases) {
        // The world exists here, so the missing body is all that can be reported.
        EXPECT_EQ(CallError(c.name, c.args, bodiless),
                  "The instance does not have an associated physics representation")
            << c.name;
    }
    CPhysicsWorld* world = World();
    // Only the room's pointer is cleared. The world and the body live on, which shows the builtins
    // that work on the body alone.
    m_room->m_pPhysicsWorld = nullptr;
    for (const Case& c : cases) {
        EXPECT_EQ(
            CallError(c.name, c.args, body),
            c.needsWorld ? "The current room does not have a physics world representation" : "<no error>")
            << c.name;
    }
    // Drawing is the reverse case: it needs the world, but not a body on the caller.
    EXPECT_EQ(CallError("physics_draw_debug", {}, bodiless),
              "The current room does not have a physics world representation");
    m_room->m_pPhysicsWorld = world;
    EXPECT_EQ(CallError("physics_draw_debug", {}, bodiless), "<no error>");
    ScopedValue<bool> suppressed(g_Errors.suppressErrors, true);
    // With errors suppressed, the call comes back with -1 in place of a friction.
    EXPECT_EQ(Number(CallArgs("physics_get_friction", {0}, bodiless)), -1);
    EXPECT_EQ(Number(CallArgs("physics_remove_fixture", {ZVRValue(bodiless->i_id), 0}, body)), -1)
        << "only instances without bodies were picked";
}

TEST_F(PhysicsBuiltinsTest, FixturesOfABodyAreReadAndChangedByIndex) {
    int32_t crate = AddObject("oCrate");
    MakeWorld();
    CInstance* body = Body(crate, 0, 0, BoxFixture(1, 1, 1));
    CallArgs("physics_set_friction", {0, -3}, body);
    EXPECT_EQ(Number(CallArgs("physics_get_friction", {0}, body)), 0) << "below 0 is passed as 0";
    // The box is 2 by 2 metres, so its area of 4 times a density of 2 gives a mass of 8.
    CallArgs("physics_set_density", {0, 2}, body);
    EXPECT_NEAR(B2(body)->GetMass(), 8.0, 1e-5) << "the mass follows the density";
    CallArgs("physics_set_restitution", {0, 0.5}, body);
    EXPECT_EQ(Number(CallArgs("physics_get_restitution", {0}, body)), 0.5);
    EXPECT_EQ(Number(CallArgs("physics_get_density", {7}, body)), 0) << "an index the body never gave out";
    EXPECT_EQ(Number(CallArgs("physics_remove_fixture", {-1, 0}, body)), 1);
    // The second removal finds the body but no fixture 0, and answers 0. That differs from the -1
    // given when no picked instance has a body.
    EXPECT_EQ(Number(CallArgs("physics_remove_fixture", {-1, 0}, body)), 0);
}

TEST_F(PhysicsBuiltinsTest, OverlapWithMinusOneTestsTheCallerAgainstItself) {
    int32_t crate = AddObject("oCrate");
    MakeWorld();
    CInstance* a = Body(crate, 0, 0, BoxFixture(1, 1));
    CInstance* b = Body(crate, 100, 0, BoxFixture(1, 1));
    EXPECT_EQ(Number(CallArgs("physics_test_overlap", {0, 0, 0, -1}, a)), 1);
    // The last argument of CallArgs is the other instance, which -2 selects. It stands 10 metres
    // away, out of reach.
    EXPECT_EQ(Number(CallArgs("physics_test_overlap", {0, 0, 0, -2}, a, b)), 0);
    // The builtin takes pixels and degrees. At 90 pixels the caller's centre is at 9 metres, right
    // on the edge of the other box, which covers 9 to 11.
    EXPECT_EQ(Number(CallArgs("physics_test_overlap", {90, 0, 45, -2}, a, b)), 1);
    // The object selects both crates, the caller included. The caller's own body at 0 is too far
    // off, so the hit comes from the second one.
    EXPECT_EQ(Number(CallArgs("physics_test_overlap", {90, 0, 45, ZVRValue(crate)}, a)), 1);
}

TEST_F(PhysicsBuiltinsTest, ForcesReachTheBodyInItsUnits) {
    int32_t crate = AddObject("oCrate");
    MakeWorld(0.1f);
    CInstance* body = Body(crate, 100, 100, BoxFixture(1, 1, 1));
    // The point given is the body's own centre, so the impulse causes no spin and the next check
    // starts from an angular velocity of 0.
    CallArgs("physics_apply_impulse", {100, 100, 8, 0}, body);
    EXPECT_NEAR(B2(body)->GetLinearVelocity().x, 2.0f, 1e-6) << "8 over a mass of 4";
    // The point (0, 10) in pixels is (0, 1) in metres. Its cross product with (4, 0) is 0 * 0 - 1
    // * 4 = -4, which is then divided by the inertia.
    CallArgs("physics_apply_local_impulse", {0, 10, 4, 0}, body);
    EXPECT_NEAR(B2(body)->GetAngularVelocity(), -4.0f / B2(body)->GetInertia(), 1e-5)
        << "one metre below the centre";
    // These values replace the mass of 4 worked out from the fixture. With the centre at (0, 0),
    // the inertia reads back exactly as given.
    CallArgs("physics_mass_properties", {10, 0, 0, 5}, body);
    EXPECT_EQ(B2(body)->GetMass(), 10.0f);
    EXPECT_EQ(B2(body)->GetInertia(), 5.0f);
}

}  // namespace
}  // namespace physics_test
