// What the room and instance code ask of the physics floor (runner/object/physics_hooks.h): a
// room's world from its stored settings, and an instance's body from its object's shape.
#include <cmath>

#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/physics_hooks.h"
#include "runner/object/room.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/console.h"

namespace {

// Circle shapes need their instance's x and y scales to agree within this.
constexpr float kCircleScaleTolerance = 0.0001f;
// These are the values of an object's m_nShape, not Box2D's shape kinds: 1 means a box here but an
// edge in PHYSICS_SHAPE_EDGE, so the two sets must not be mixed.
enum : int32_t { OBJECT_SHAPE_CIRCLE = 0, OBJECT_SHAPE_BOX = 1, OBJECT_SHAPE_POLYGON = 2 };

// Steps per second of a new world: the game timer's frame rate in the new runtime, else the
// room's speed.
int32_t WorldUpdateSpeed(const CRoom* room) {
    return g_RunnerState.newRuntime ? static_cast<int32_t>(g_GameTimer.GetFPS()) : room->m_speed;
}

CPhysicsWorld* CreateRoomWorld(const CRoom* room, const CRoom* source) {
    // A source room's world wins over the room's own settings, even when the room itself has
    // physics disabled.
    if (source != nullptr && source->m_pPhysicsWorld != nullptr)
        return new CPhysicsWorld(source->m_pPhysicsWorld);
    if (!room->m_physicsEnabled) return nullptr;
    float scale = room->m_physicsPixToMeters;
    // Written as a negated test so that NaN, infinity, zero and negative scales all end here; the
    // joint code divides by this scale.
    if (!(std::isfinite(scale) && scale > 0.0f)) {
        dbg_csol->Output(
            "Physics: room %s has a pixel-to-metre scale of %g; it runs without a physics world\n",
            room->m_pName != nullptr ? room->m_pName : "<unnamed>", static_cast<double>(scale));
        return nullptr;
    }
    auto* world = new CPhysicsWorld(scale, WorldUpdateSpeed(room));
    world->SetGravity(static_cast<float>(room->m_physicsGravityX),
                      static_cast<float>(room->m_physicsGravityY));
    return world;
}

void DestroyRoomWorld(CPhysicsWorld* world) {
    delete world;
}

// The temporary fixture of an instance's body, gone however the binding ends.
class TemporaryFixture {
public:
    TemporaryFixture() : m_pFixture(CPhysicsFixtureFactory::CreateFixture()) {}
    // Goes through the factory by id because the factory's table holds the fixture; a plain delete
    // would leave a dangling entry there.
    ~TemporaryFixture() { CPhysicsFixtureFactory::DestroyFixture(static_cast<uint32_t>(m_pFixture->m_id)); }
    TemporaryFixture(const TemporaryFixture&) = delete;
    TemporaryFixture& operator=(const TemporaryFixture&) = delete;
    CPhysicsFixture* operator->() const { return m_pFixture; }
    CPhysicsFixture* Get() const { return m_pFixture; }

private:
    CPhysicsFixture* m_pFixture;
};

// Builds a temporary fixture from the object's stored shape, copies the material settings into it
// and lets the world create the body from it. The room must already have its world. The early
// returns leave the instance without a body, and the temporary fixture is removed on those paths
// too.
void CreateInstanceBody(CInstance* instance, CRoom* room) {
    CObjectKF* object = instance->m_pObject;
    if (object->m_nPhysicsVertexCount <= 0 || object->m_pPhysicsVertices == nullptr) {
        dbg_csol->Output("Physics data with no vertices found, ignoring\n");
        return;
    }
    CPhysicsWorld* world = room->m_pPhysicsWorld;
    float scale = world->m_pixelToMetreScale;
    const float* points = object->m_pPhysicsVertices;
    int32_t count = object->m_nPhysicsVertexCount;
    float xscale = instance->i_imagescalex, yscale = instance->i_imagescaley;
    float offsetX = 0.0f, offsetY = 0.0f;
    TemporaryFixture fixture;
    switch (object->m_nShape) {
        case OBJECT_SHAPE_BOX:
        case OBJECT_SHAPE_POLYGON: {
            fixture->SetPolygonShape();
            // A flip on one axis reverses the order of the points, and AddShapePoint checks for
            // counter-clockwise order from the third point on. Four points are then added as 3, 2,
            // 1, 0. Flips on both axes cancel out (the product is positive), as they amount to
            // half a turn.
            bool mirrored = xscale * yscale < 0.0f;  // keep the winding
            for (int32_t n = 0; n < count; ++n) {
                int32_t i = mirrored ? count - 1 - n : n;
                fixture->AddShapePoint(points[2 * i] * scale * xscale, points[2 * i + 1] * scale * yscale);
            }
            break;
        }
        case OBJECT_SHAPE_CIRCLE: {
            const char* name = object->m_pName != nullptr ? object->m_pName : "";
            // A circle is stored as two pairs: its centre in points[0] and points[1], and its
            // radius in points[2].
            if (count < 2) {
                ZVError("Corrupt shape data for %s\n", name);
                return;
            }
            if (std::fabs(xscale - yscale) > kCircleScaleTolerance) {
                ZVError(
                    "Image scale for physics object using circle collision should not vary across axes: %s\n",
                    name);
                return;
            }
            fixture->SetCircleShape(points[2] * scale * xscale);
            // The circle shape itself is centred on (0, 0), so the stored centre is passed on as
            // an offset. A centre of (16, 16) at scale 2 gives (-32, -32), still in pixels. The
            // scales were found equal above, so xscale serves for both axes.
            offsetX = -points[0] * xscale;
            offsetY = -points[1] * xscale;
            break;
        }
        default:
            break;
    }
    fixture->m_linearDamping = object->m_fLinearDamping;
    fixture->m_angularDamping = object->m_fAngularDamping;
    b2FixtureDef* def = fixture->m_pFixtureDef;
    def->isSensor = object->m_bSensor;
    // Box2D keeps the group in 16 bits; fixtures sharing a positive group collide, and those
    // sharing a negative one do not.
    def->filter.groupIndex = static_cast<int16_t>(object->m_nGroup);
    def->density = object->m_fDensity;
    def->restitution = object->m_fRestitution;
    def->friction = object->m_fFriction;
    fixture->m_awake = object->m_bAwake;
    if (object->m_bKinematic) fixture->m_kinematic = true;
    world->CreateBody(fixture.Get(), instance, offsetX, offsetY, true);
}

void DestroyInstanceBody(CInstance* instance) {
    CPhysicsObject* object = instance->m_pPhysicsObject;
    // Cleared before the delete, so code that runs during destruction does not find a
    // half-destroyed object through the instance.
    instance->m_pPhysicsObject = nullptr;
    delete object;
}

}  // namespace

void Physics_InstallHooks() {
    g_PhysicsHooks.createRoomWorld = CreateRoomWorld;
    g_PhysicsHooks.destroyRoomWorld = DestroyRoomWorld;
    g_PhysicsHooks.createInstanceBody = CreateInstanceBody;
    g_PhysicsHooks.destroyInstanceBody = DestroyInstanceBody;
}
