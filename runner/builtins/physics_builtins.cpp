// The physics builtins: the room's world, fixtures and their binding to instances, and the
// calling instance's body (forces, mass, overlap, fixtures by index); the registrar of every
// physics builtin, joints and particles included.
#include "runner/builtins/physics_builtins.h"

#include <algorithm>
#include <cmath>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/object/instance.h"
#include "runner/object/room.h"
#include "runner/object/with_obj_iterator.h"
#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"

// Scripts reach the physics engine through the functions here, which read loosely typed arguments,
// check that what they need exists, convert room pixels to metres and hand the work to the world,
// fixture or body classes. The world hangs off the running room, so it is looked up afresh on each
// call, and this lookup gives null both with no room and with a room that has no world. A script
// normally creates the world, then a fixture, gives it a shape and points, and binds it to
// instances, which gives them bodies. Failed checks report an error and leave the call without
// effect.
CPhysicsWorld* Physics_RoomWorld() {
    return g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_pPhysicsWorld : nullptr;
}

// The kind is tested before the downcast because self may be an object that is not an instance,
// and the static cast itself checks nothing. Callers get null for that case as well as for a null
// self.
CInstance* Physics_SelfInstance(ZVObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// Null covers two cases that callers need not tell apart: the caller is not an instance, or it is
// an instance with no body bound yet.
CPhysicsObject* Physics_SelfBody(ZVObjectBase* self) {
    CInstance* instance = Physics_SelfInstance(self);
    return instance != nullptr ? instance->m_pPhysicsObject : nullptr;
}

// The kind test must stay ahead of the cast, and short-circuiting guarantees it. A null object is
// simply not selectable, so callers can pass whatever an iterator yields.
bool Physics_Selectable(const ZVObjectBase* object) {
    return object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE &&
           static_cast<const CInstance*>(object)->IsLive();
}

namespace {

constexpr const char kNoRoomError[] = "No room is available to create a physics world for";
constexpr const char kNoFixtureError[] = "The physics fixture does not exist";
// Shared by binding a fixture and by removing one, since both need the room's world first.
constexpr const char kNoBindWorldError[] =
    "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char kNoBodyError[] = "The instance does not have an associated physics representation";
constexpr const char kPointRefusedError[] =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points";

// The checks of the table, each reporting its text and answering whether it passed.
bool HasRoom() {
    // Run first in the builtins that set up the world, so a missing room gets its own message;
    // without it the world lookup would report a missing world instead.
    if (g_RunnerState.runRoom != nullptr) return true;
    ZVError(kNoRoomError);
    return false;
}
// Returns null after reporting, so the caller has to stop on null itself. The default text suits
// most builtins; binding, removal and pausing pass their own.
CPhysicsWorld* WorldOrError(const char* message = kPhysicsNoWorldError) {
    CPhysicsWorld* world = Physics_RoomWorld();
    // The text goes in as an argument to a fixed format, so a percent sign in a caller's message
    // would be printed and not read as a conversion.
    if (world == nullptr) ZVError("%s", message);
    return world;
}
CPhysicsFixture* FixtureOrError(const RValue* args) {
    // The fixture id is always argument 0. It is read as signed and looked up as unsigned, so -1
    // is searched for as 4294967295, and an id that finds nothing ends in the error below.
    CPhysicsFixture* fixture =
        CPhysicsFixtureFactory::FindFixture(static_cast<uint32_t>(ZVGetInt32(args, 0)));
    if (fixture == nullptr) ZVError(kNoFixtureError);
    return fixture;
}
CPhysicsObject* BodyOrError(ZVObjectBase* self) {
    // A non-null result also proves that self is an instance, which the overlap test relies on
    // when it reads the caller's id.
    CPhysicsObject* body = Physics_SelfBody(self);
    if (body == nullptr) ZVError(kNoBodyError);
    return body;
}

// The walk over the instances a selector picks that are not on their way out.
template <typename Visit>
void ForSelected(int32_t selector, ZVObjectBase* self, ZVObjectBase* other, Visit visit) {
    // The visitor returns true to go on and false to stop the walk early. Instances that are not
    // selectable are passed over without ending it.
    WithObjIterator it(selector, self, other, false);
    for (ZVObjectBase* object = *it; object != nullptr; object = *it) {
        // The iterator moves on before the visitor runs, so the step to the next instance is
        // already taken when the visitor changes the current one. The loop header then only reads
        // the new position.
        it.Next();
        if (Physics_Selectable(object) && !visit(static_cast<CInstance*>(object))) return;
    }
}

// ---- World

void F_PhysicsCreateWorld(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // This has to come first: the speed below may be read straight from the room, and the world is
    // stored in it.
    if (!HasRoom()) return;
    float scale = ZVGetFloat(args, 0);
    // The starting update speed follows the game timer on the new runtime and the room's own speed
    // otherwise. The cast drops any fraction of the timer's rate.
    int32_t speed = g_RunnerState.newRuntime ? static_cast<int32_t>(g_GameTimer.GetFPS())
                                             : g_RunnerState.runRoom->m_speed;
    // Every conversion divides by the scale.
    if (!Physics_Check(std::isfinite(scale) && scale > 0.0f,
                       "a world's pixel-to-metre scale must be above 0"))
        return;
    // A second call keeps the existing world object and changes only its scale and speed, so
    // pointers to the world stay valid. Iterations and the paused flag are not touched here.
    if (CPhysicsWorld* world = g_RunnerState.runRoom->m_pPhysicsWorld; world != nullptr) {
        world->SetPixelToMetreScale(scale);
        world->m_updateSpeed = speed;
        return;
    }
    // Reached only when the room has no world, so no earlier pointer is overwritten. From here on
    // Physics_RoomWorld finds it through the room.
    g_RunnerState.runRoom->m_pPhysicsWorld = new CPhysicsWorld(scale, speed);
}

void F_PhysicsSetGravity(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!HasRoom()) return;
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr)
        world->SetGravity(ZVGetFloat(args, 0), ZVGetFloat(args, 1));
}

void F_PhysicsSetUpdateSpeed(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!HasRoom()) return;
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr) world->m_updateSpeed = ZVGetInt32(args, 0);
}

void F_PhysicsSetUpdateIterations(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!HasRoom()) return;
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr) world->m_iterations = ZVGetInt32(args, 0);
}

void F_PhysicsDebugRenderAll(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // There is no separate room check: with no room the world lookup gives null, and the missing
    // world is what gets reported.
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr) world->DebugRender(ZVGetUint32(args, 0));
}

void F_PhysicsPause(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsWorld* world =
            WorldOrError("physics_pause_enable() The current room does not have a physics world "
                         "representation");
        world != nullptr) {
        // Only the flag changes; the world and its bodies stay as they are, and passing false
        // clears it again.
        world->m_paused = ZVGetBool(args, 0);
    }
}

// ---- Fixtures

void F_PhysicsCreateFixture(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The script receives the id as a number and hands it back as argument 0 of the other fixture
    // builtins, where FixtureOrError turns it into the fixture again.
    SetReal(result, static_cast<uint32_t>(CPhysicsFixtureFactory::CreateFixture()->m_id));
}

void F_PhysicsFixtureSetKinematic(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Takes no flag argument: the call can only switch the setting on.
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr) fixture->m_kinematic = true;
}

void F_PhysicsFixtureSetAwake(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr)
        fixture->m_awake = ZVGetBool(args, 1);
}

// A float setting of the fixture.
template <void (*Store)(CPhysicsFixture*, float)>
void F_FixtureValue(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // One body serves every plain float setting; the template argument picks the field to store
    // into. Each instantiation is a separate function with the signature the registrar expects.
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr)
        Store(fixture, ZVGetFloat(args, 1));
}
void StoreDensity(CPhysicsFixture* fixture, float value) {
    // Density is stored as given, negative values included, unlike friction below.
    fixture->m_pFixtureDef->density = value;
}
void StoreRestitution(CPhysicsFixture* fixture, float value) {
    fixture->m_pFixtureDef->restitution = value;
}
void StoreFriction(CPhysicsFixture* fixture, float value) {
    // Friction is held at zero or above: -0.5 is stored as 0, while 0.3 passes unchanged. The
    // setter for a bound fixture applies the same limit through its NotNegative switch.
    fixture->m_pFixtureDef->friction = value < 0.0f ? 0.0f : value;
}
void StoreLinearDamping(CPhysicsFixture* fixture, float value) {
    // Both dampings live on the fixture wrapper and not in the Box2D fixture definition, because
    // in Box2D damping belongs to a body and the definition has no field for it.
    fixture->m_linearDamping = value;
}
void StoreAngularDamping(CPhysicsFixture* fixture, float value) {
    fixture->m_angularDamping = value;
}

void F_PhysicsFixtureSetCollisionGroup(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Box2D keeps the group index in 16 bits, hence the narrowing. Values from -32768 to 32767
    // arrive unchanged.
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr)
        fixture->m_pFixtureDef->filter.groupIndex = static_cast<int16_t>(ZVGetInt32(args, 1));
}

void F_PhysicsFixtureSetSensor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr)
        fixture->m_pFixtureDef->isSensor = ZVGetBool(args, 1);
}

void F_PhysicsFixtureSetCircleShape(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The fixture is checked before the world, so a call that lacks both reports only the missing
    // fixture. The radius is multiplied by the scale: at 0.03125 metres per pixel, 64 pixels
    // become 2 metres.
    CPhysicsFixture* fixture = FixtureOrError(args);
    if (fixture == nullptr) return;
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr)
        fixture->SetCircleShape(ZVGetFloat(args, 1) * world->m_pixelToMetreScale);
}

void F_PhysicsFixtureSetBoxShape(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsFixture* fixture = FixtureOrError(args);
    if (fixture == nullptr) return;
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr) {
        float s = world->m_pixelToMetreScale;
        // The sizes are half extents, measured from the centre: at a scale of 0.03125 a half width
        // of 32 makes a box 64 pixels, or 2 metres, wide.
        float halfWidth = ZVGetFloat(args, 1) * s;
        fixture->SetBoxShape(halfWidth, ZVGetFloat(args, 2) * s);
    }
}

void F_PhysicsFixtureSetEdgeShape(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsFixture* fixture = FixtureOrError(args);
    if (fixture == nullptr) return;
    if (CPhysicsWorld* world = WorldOrError(); world != nullptr) {
        float s = world->m_pixelToMetreScale;
        // The earlier values go into locals so that the arguments are converted from left to
        // right; C++ leaves the order open when they all stand inside one call.
        float x1 = ZVGetFloat(args, 1) * s;
        float y1 = ZVGetFloat(args, 2) * s;
        float x2 = ZVGetFloat(args, 3) * s;
        fixture->SetEdgeShape(x1, y1, x2, ZVGetFloat(args, 4) * s);
    }
}

void F_PhysicsFixtureSetPolygonShape(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Sets the kind of shape only. The corners follow one by one through
    // physics_fixture_add_point, which is why no world or scale is needed yet.
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr) fixture->SetPolygonShape();
}

void F_PhysicsFixtureSetChainShape(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // As with the polygon, the points come later; only the flag is passed on here.
    if (CPhysicsFixture* fixture = FixtureOrError(args); fixture != nullptr)
        fixture->SetChainShape(ZVGetBool(args, 1));
}

void F_PhysicsFixtureAddShapePoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsFixture* fixture = FixtureOrError(args);
    if (fixture == nullptr) return;
    // The world is needed for its scale alone: points are stored in metres, so one added at a
    // given scale is converted with the value in force at that moment.
    CPhysicsWorld* world = WorldOrError();
    if (world == nullptr) return;
    float s = world->m_pixelToMetreScale;
    float x = ZVGetFloat(args, 1) * s;
    // The fixture itself judges each point and answers false when it refuses one, and the message
    // lists the conditions to meet.
    if (!fixture->AddShapePoint(x, ZVGetFloat(args, 2) * s)) ZVError(kPointRefusedError);
}

// Binds the fixture to every instance the selector picks (the caller standing for self and
// other); the fixture index of the last binding, or -1.
int32_t BindFixtureToInstances(ZVObjectBase* caller, const RValue* args, bool withOffsets) {
    CPhysicsFixture* fixture = FixtureOrError(args);
    if (fixture == nullptr) return -1;
    CPhysicsWorld* world = WorldOrError(kNoBindWorldError);
    if (world == nullptr) return -1;
    int32_t selector = ZVGetInt32(args, 1);
    // The offsets are read only for the extended form, because the plain builtin is registered
    // with two arguments and has no third or fourth to read. They go to CreateBody in the script's
    // own units, without the scaling applied to shape points.
    float offsetX = withOffsets ? ZVGetFloat(args, 2) : 0.0f;
    float offsetY = withOffsets ? ZVGetFloat(args, 3) : 0.0f;
    int32_t last = -1;
    ForSelected(selector, caller, caller, [&](CInstance* instance) {
        // Each binding overwrites the last result, so with three instances picked the script gets
        // the index from the third. If none is picked, the -1 set above remains.
        last = world->CreateBody(fixture, instance, offsetX, offsetY, false);
        return true;
    });
    return last;
}

void F_PhysicsBindFixture(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    SetReal(result, BindFixtureToInstances(self, args, false));
}

void F_PhysicsBindFixtureExt(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    SetReal(result, BindFixtureToInstances(self, args, true));
}

void F_PhysicsDeleteFixture(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Goes straight to the factory without FixtureOrError, so nothing is reported here when the id
    // is unknown.
    CPhysicsFixtureFactory::DestroyFixture(static_cast<uint32_t>(ZVGetInt32(args, 0)));
}

// ---- The calling instance's body

// A force or impulse at a room point: the body and the world are needed.
template <void (CPhysicsObject::*Apply)(float, float, float, float)>
void F_BodyPush(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // Body first, then world, each with its own error; the world supplies the scale. The member
    // pointer chooses between force and impulse, room or local, so all four builtins share these
    // checks.
    CPhysicsObject* body = BodyOrError(self);
    if (body == nullptr) return;
    CPhysicsWorld* world = WorldOrError();
    if (world == nullptr) return;
    float s = world->m_pixelToMetreScale;
    float x = ZVGetFloat(args, 0) * s;
    float y = ZVGetFloat(args, 1) * s;
    // Only the first pair of arguments is a position and gets scaled. The force or impulse
    // components are passed on as given, so changing the scale does not change their numbers.
    float fx = ZVGetFloat(args, 2);
    (body->*Apply)(x, y, fx, ZVGetFloat(args, 3));
}

void F_PhysicsApplyAngularImpulse(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CPhysicsObject* body = BodyOrError(self);
    // The world is required although its value is not used, so the call reports an error without
    // one. Nothing is scaled, because an angular impulse carries no position.
    if (body != nullptr && WorldOrError() != nullptr) body->ApplyAngularImpulse(ZVGetFloat(args, 0));
}

void F_PhysicsApplyTorque(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // Needs only the body, unlike the angular impulse, and so makes no world check.
    if (CPhysicsObject* body = BodyOrError(self); body != nullptr) body->ApplyTorque(ZVGetFloat(args, 0));
}

void F_PhysicsSetMass(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    CPhysicsObject* body = BodyOrError(self);
    if (body == nullptr) return;
    CPhysicsWorld* world = WorldOrError();
    if (world == nullptr) return;
    float s = world->m_pixelToMetreScale;
    float mass = ZVGetFloat(args, 0);
    // The centre of mass is a position and is converted to metres, while the mass and the fourth
    // argument go through unscaled. With a scale of 0.03125, a centre of 16, 0 becomes 0.5, 0.
    float centreX = ZVGetFloat(args, 1) * s;
    float centreY = ZVGetFloat(args, 2) * s;
    body->SetMass(mass, centreX, centreY, ZVGetFloat(args, 3));
}

void F_PhysicsDebugRender(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    CPhysicsWorld* world = WorldOrError();
    if (world == nullptr) return;
    // An instance without a body draws nothing and raises no error, so the call can sit in a draw
    // event shared by instances with and without physics. The inverse scale takes metres back to
    // pixels.
    if (CPhysicsObject* body = Physics_SelfBody(self); body != nullptr)
        body->DebugRender(world->InverseScale());
}

void F_PhysicsTestOverlap(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    // The answer is set before any check, so each early return below leaves 0, meaning no overlap.
    SetReal(result, 0);
    if (BodyOrError(self) == nullptr) return;
    int32_t selector = ZVGetInt32(args, 3);
    // -1 names the caller itself.
    if (selector == -1) selector = Physics_SelfInstance(self)->i_id;
    // Looked up after the selector is settled, and needed both for the scale and for the test
    // itself.
    CPhysicsWorld* world = WorldOrError();
    if (world == nullptr) return;
    float s = world->m_pixelToMetreScale;
    float x = ZVGetFloat(args, 0) * s;
    float y = ZVGetFloat(args, 1) * s;
    // Converted to radians before the test; the angle is not a length, so the scale plays no part.
    float angle = Physics_Radians(ZVGetFloat(args, 2));
    CInstance* caller = Physics_SelfInstance(self);
    ForSelected(selector, self, other, [&](CInstance* instance) {
        // Returning true moves on to the next instance and returning false ends the walk, so the
        // first overlap settles the answer and later instances are not tested.
        if (!world->TestOverlap(caller, instance, x, y, angle)) return true;
        SetReal(result, 1);
        return false;
    });
}

void F_PhysicsRemoveFixture(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    // Stands when there is no world or when no selected instance has a body, which keeps those
    // cases apart from 0, a removal that failed.
    SetReal(result, -1);
    if (WorldOrError(kNoBindWorldError) == nullptr) return;
    int32_t selector = ZVGetInt32(args, 0);
    int32_t index = ZVGetInt32(args, 1);
    ForSelected(selector, self, other, [&](CInstance* instance) {
        // Instances without a body are skipped and leave the result alone. The rest each overwrite
        // it, so if the first removal succeeds and the last one fails, the script gets 0.
        if (instance->m_pPhysicsObject != nullptr)
            SetReal(result, instance->m_pPhysicsObject->RemoveFixture(index) ? 1 : 0);
        // Always true, because the same index is to be removed from every selected instance and
        // not just from the first.
        return true;
    });
}

template <float (CPhysicsObject::*Read)(int32_t)>
void F_BodyFixtureGet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // Stands as the answer when the caller has no body. The template argument picks the property
    // to read, and the index is passed on unchecked, so the body class has to deal with one out of
    // range.
    SetReal(result, -1);
    if (CPhysicsObject* body = BodyOrError(self); body != nullptr)
        SetReal(result, (body->*Read)(ZVGetInt32(args, 0)));
}

template <void (CPhysicsObject::*Write)(int32_t, float), bool NotNegative>
void F_BodyFixtureSet(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // The result is 0 whether or not the value is written, so a script cannot tell success from
    // it.
    SetReal(result, 0);
    CPhysicsObject* body = BodyOrError(self);
    if (body == nullptr) return;
    int32_t index = ZVGetInt32(args, 0);
    float value = ZVGetFloat(args, 1);
    // Set for friction only, where -2 becomes 0. Density and restitution are written with their
    // sign.
    if (NotNegative && value < 0.0f) value = 0.0f;
    (body->*Write)(index, value);
}

}  // namespace

// The number after each function is its argument count. The functions ignore the count they
// receive and read fixed positions, so the number must cover the highest index used: the edge
// shape reads up to index 4 and is registered with 5. Change both together.
void InitPhysicsFunctions() {
    Function_Add("physics_world_create", F_PhysicsCreateWorld, 1, false);
    Function_Add("physics_world_gravity", F_PhysicsSetGravity, 2, false);
    Function_Add("physics_world_update_speed", F_PhysicsSetUpdateSpeed, 1, false);
    Function_Add("physics_world_update_iterations", F_PhysicsSetUpdateIterations, 1, false);
    Function_Add("physics_world_draw_debug", F_PhysicsDebugRenderAll, 1, false);
    Function_Add("physics_pause_enable", F_PhysicsPause, 1, false);
    Function_Add("physics_fixture_create", F_PhysicsCreateFixture, 0, false);
    Function_Add("physics_fixture_set_kinematic", F_PhysicsFixtureSetKinematic, 1, false);
    Function_Add("physics_fixture_set_awake", F_PhysicsFixtureSetAwake, 2, false);
    Function_Add("physics_fixture_set_density", F_FixtureValue<StoreDensity>, 2, false);
    Function_Add("physics_fixture_set_restitution", F_FixtureValue<StoreRestitution>, 2, false);
    Function_Add("physics_fixture_set_friction", F_FixtureValue<StoreFriction>, 2, false);
    Function_Add("physics_fixture_set_collision_group", F_PhysicsFixtureSetCollisionGroup, 2, false);
    Function_Add("physics_fixture_set_sensor", F_PhysicsFixtureSetSensor, 2, false);
    Function_Add("physics_fixture_set_linear_damping", F_FixtureValue<StoreLinearDamping>, 2, false);
    Function_Add("physics_fixture_set_angular_damping", F_FixtureValue<StoreAngularDamping>, 2, false);
    Function_Add("physics_fixture_set_circle_shape", F_PhysicsFixtureSetCircleShape, 2, false);
    Function_Add("physics_fixture_set_box_shape", F_PhysicsFixtureSetBoxShape, 3, false);
    Function_Add("physics_fixture_set_edge_shape", F_PhysicsFixtureSetEdgeShape, 5, false);
    Function_Add("physics_fixture_set_polygon_shape", F_PhysicsFixtureSetPolygonShape, 1, false);
    Function_Add("physics_fixture_set_chain_shape", F_PhysicsFixtureSetChainShape, 2, false);
    Function_Add("physics_fixture_add_point", F_PhysicsFixtureAddShapePoint, 3, false);
    Function_Add("physics_fixture_bind", F_PhysicsBindFixture, 2, false);
    Function_Add("physics_fixture_bind_ext", F_PhysicsBindFixtureExt, 4, false);
    Function_Add("physics_fixture_delete", F_PhysicsDeleteFixture, 1, false);
    // The four force and impulse builtins differ only in the body method named here, so a change
    // to F_BodyPush affects them all.
    Function_Add("physics_apply_force", F_BodyPush<&CPhysicsObject::ApplyForce>, 4, false);
    Function_Add("physics_apply_impulse", F_BodyPush<&CPhysicsObject::ApplyImpulse>, 4, false);
    Function_Add("physics_apply_angular_impulse", F_PhysicsApplyAngularImpulse, 1, false);
    Function_Add("physics_apply_local_force", F_BodyPush<&CPhysicsObject::ApplyLocalForce>, 4, false);
    Function_Add("physics_apply_local_impulse", F_BodyPush<&CPhysicsObject::ApplyLocalImpulse>, 4, false);
    Function_Add("physics_apply_torque", F_PhysicsApplyTorque, 1, false);
    Function_Add("physics_mass_properties", F_PhysicsSetMass, 4, false);
    Function_Add("physics_draw_debug", F_PhysicsDebugRender, 0, false);
    Function_Add("physics_test_overlap", F_PhysicsTestOverlap, 4, false);
    Function_Add("physics_remove_fixture", F_PhysicsRemoveFixture, 2, false);
    Function_Add("physics_get_friction", F_BodyFixtureGet<&CPhysicsObject::GetFriction>, 1, false);
    Function_Add("physics_get_density", F_BodyFixtureGet<&CPhysicsObject::GetDensity>, 1, false);
    Function_Add("physics_get_restitution", F_BodyFixtureGet<&CPhysicsObject::GetRestitution>, 1, false);
    // The second template argument is the clamp at zero, switched on for friction alone among the
    // three setters.
    Function_Add("physics_set_friction", F_BodyFixtureSet<&CPhysicsObject::SetFriction, true>, 2, false);
    Function_Add("physics_set_density", F_BodyFixtureSet<&CPhysicsObject::SetDensity, false>, 2, false);
    Function_Add("physics_set_restitution", F_BodyFixtureSet<&CPhysicsObject::SetRestitution, false>, 2,
                 false);
    RegisterPhysicsJointFunctions();     // the joints (physics_joint_builtins.cpp)
    RegisterPhysicsParticleFunctions();  // the particles (physics_particle_builtins.cpp)
}
