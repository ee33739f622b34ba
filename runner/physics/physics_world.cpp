/*
 * Steps a Box2D world for the current room and carries the results back to its instances. Update
 * is the frame's entry: paths may move non-dynamic bodies first, marked instances lose their
 * physics objects, the world and particles advance in slices, and positions are copied out before
 * contact events run. The instance pointer in a body's user data links the two sides. Teardown
 * goes from joint records through fixtures to the body, since Box2D frees a body's joints and
 * fixtures along with it.
 */
#include "runner/physics/physics_world.h"

#include <cstdio>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_debug_render.h"
#include "runner/physics/physics_joint.h"
#include "runner/physics/physics_object.h"

char CPhysicsWorld::ms_debugTraceMsg[512] = "";

namespace {

constexpr int32_t OTHER_END_OF_PATH = 8;
constexpr float kPi = 3.1415927f;

CInstance* InstanceOf(const b2Body* body) {
    return reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

}  // namespace

CPhysicsWorld::CPhysicsWorld(float scale, int32_t updateSpeed)
    : m_pWorld(new b2World(b2Vec2(0.0f, kDefaultGravityY))),
      m_updateSpeed(updateSpeed),
      m_pixelToMetreScale(scale) {
    Init();
}

// The other world must still be alive here, because its gravity is read from its Box2D world.
CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld* other)
    : m_pWorld(new b2World(other->m_pWorld->GetGravity())),
      m_updateSpeed(other->m_updateSpeed),
      m_iterations(other->m_iterations),
      m_pixelToMetreScale(other->m_pixelToMetreScale) {
    Init();
}

void CPhysicsWorld::Init() {
    m_paused = false;
    m_pCurrentContact = nullptr;
    m_pContactListener = new CRunnerContactListener(this);
    m_pWorld->SetContactListener(m_pContactListener);
    m_pWorld->SetContactFilter(&g_PhysicsContactFilter);
    for (SCollisionCategory& category : m_categories) category = SCollisionCategory();
    m_pDebugRender = new CPhysicsDebugRender(this);
    m_pDebugRender->SetFlags(0);
    m_pWorld->SetDebugDraw(m_pDebugRender);
}

CPhysicsWorld::~CPhysicsWorld() {
    for (CParticleGroup*& group : m_particleGroups) {
        if (group != nullptr) m_particles.DestroyGroup(group);
        group = nullptr;
    }
    // Box2D reports the end of touching contacts while bodies are destroyed, so the listener is
    // detached before it is deleted and before the bodies go.
    m_pWorld->SetContactListener(nullptr);
    delete m_pContactListener;
    m_pContactListener = nullptr;
    // Every body belongs to an instance: the instance lets go of it, wherever it is.
    DestroyBodies();
    DestroyJoints();
    delete m_pWorld;
    m_pWorld = nullptr;
    delete m_pDebugRender;
    m_pDebugRender = nullptr;
    m_contacts.Clear();
}

void CPhysicsWorld::SetGravity(float x, float y) {
    // A refused value leaves the old gravity in force.
    if (!Physics_CheckFinite("a gravity", x, y)) return;
    m_pWorld->SetGravity(b2Vec2(x, y));
    if (x == 0.0f && y == 0.0f) return;
    // Box2D does not integrate sleeping bodies, so without this a resting body would ignore the
    // new gravity.
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
    }
}

void CPhysicsWorld::Update(int32_t roomSpeed, bool updatePaths) {
    if (roomSpeed <= 0) return;
    // Paths come before the pause test, so instances on paths keep moving while the simulation
    // stands still.
    if (updatePaths) UpdatePaths();
    if (m_paused) return;
    PreProcess();
    float step = 1.0f / static_cast<float>(m_updateSpeed);
    // The slices add up to one room frame. With update speed 100 and room speed 60, remaining
    // starts at about 1.67: one full step of 0.01 s, then one of about 0.0067 s, together 1/60 s.
    for (float remaining = static_cast<float>(m_updateSpeed) / static_cast<float>(roomSpeed);
         remaining > 0.0f; remaining -= 1.0f) {
        m_pWorld->Step(remaining > 1.0f ? step : step * remaining, m_iterations, m_iterations);
        m_particles.Step(m_pWorld, remaining > 1.0f ? step : step * remaining);
    }
    m_pWorld->ClearForces();
    // Positions go out before the events, so collision code sees the instances where the step left
    // them.
    TransferPhysicalPositions();
    DispatchContactEvents();
}

void CPhysicsWorld::UpdatePaths() {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    // Instances created after this mark, for example by another instance's event, still advance on
    // their path but get no end-of-path event in this pass.
    int64_t mark = CInstance::TakeCreateMark();
    room->ForEachActive([this, mark](CInstance* instance) {
        CPathAndTimeline* path = instance->m_pPathAndTimeline;
        if (path == nullptr || path->i_pathindex < 0) return;
        CPhysicsObject* object = instance->m_pPhysicsObject;
        // Dynamic bodies are left to the simulation; the others follow the path. This is decided
        // before the event runs, which is why the object is fetched again below.
        bool moveBody = object != nullptr && object->m_pBody->GetType() != b2_dynamicBody;
        if (instance->Adapt_Path() && !instance->CreatedAfter(mark))
            Perform_Event(instance, instance, EVENT_OTHER, OTHER_END_OF_PATH);
        object = instance->m_pPhysicsObject;  // the event may have taken it away
        if (moveBody && object != nullptr) {
            object->SetPosition(instance->i_x * m_pixelToMetreScale, instance->i_y * m_pixelToMetreScale);
        }
    });
}

void CPhysicsWorld::PreProcess() {
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr;) {
        // The successor is read first, because deleting the object can take this body off the
        // list.
        b2Body* next = body->GetNext();
        CInstance* instance = InstanceOf(body);
        if (instance != nullptr && instance->m_pPhysicsObject != nullptr) {
            if ((instance->m_Instflags & INSTANCE_MARKED) != 0) {
                CPhysicsObject* object = instance->m_pPhysicsObject;
                // The instance's pointer is cleared before the delete, so nothing reached from the
                // destructor finds a half-destroyed object through it.
                instance->m_pPhysicsObject = nullptr;
                delete object;
            } else {
                // Kept once per frame, before the first slice, so it is the position at the start
                // of the frame and not of the last step.
                instance->m_pPhysicsObject->m_previousPosition = body->GetTransform().p;
            }
        }
        body = next;
    }
}

void CPhysicsWorld::ApplyVisualOffset(float angle, const b2Vec2& offset, b2Vec2& out) {
    if (offset.x == 0.0f && offset.y == 0.0f) {
        out = offset;
        return;
    }
    // A quarter turn (pi / 2) takes the offset (10, 0) to (0, 10).
    float c = cosf(angle), s = sinf(angle);
    out.Set(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
}

void CPhysicsWorld::TransferPhysicalPositions() {
    float inverse = 1.0f / m_pixelToMetreScale;
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = InstanceOf(body);
        if (instance == nullptr) continue;
        CPhysicsObject* object = instance->m_pPhysicsObject;
        float angle = body->GetAngle();
        b2Vec2 offset(0.0f, 0.0f);
        if (object != nullptr) {
            ApplyVisualOffset(angle, b2Vec2(object->m_visualOffsetX, object->m_visualOffsetY), offset);
        }
        const b2Vec2& origin = body->GetTransform().p;
        // The offset is already in pixels, so only the body's origin is scaled: at 0.1 metres per
        // pixel, 3.2 metres become 32 pixels.
        instance->i_x = origin.x * inverse + offset.x;
        instance->i_y = origin.y * inverse + offset.y;
        // The sign flips because the two angles turn in opposite directions: a body angle of pi /
        // 6 gives an image angle of -30.
        instance->SetImageAngle(angle * -180.0f / kPi);
        instance->m_Instflags |= INSTANCE_BBOX_DIRTY;
        CollisionMarkDirty(instance);
    }
}

void CPhysicsWorld::ReleaseBody(b2Body* body) {
    // Joint records first (and the gear joints that drive those joints), then the waiting
    // contacts forget the body's fixtures.
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr;) {
        b2JointEdge* next = edge->next;
        if (CPhysicsJoint* record = CPhysicsJointFactory::FindJoint(edge->joint); record != nullptr) {
            CPhysicsJointFactory::DestroyJoint(this, static_cast<uint32_t>(record->m_id));
            // The saved edge may be freed by now, so the walk restarts at the head. Joints without
            // a record are passed over and go with the body in DestroyBody.
            next = body->GetJointList();  // gear joints may have gone from this list too
        }
        edge = next;
    }
    // Must precede DestroyBody, which frees the fixtures that waiting contact records still point
    // at.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        InvalidateFixture(fixture);
    m_pWorld->DestroyBody(body);
}

void CPhysicsWorld::DestroyBody(CPhysicsObject* object) {
    if (object == nullptr || object->m_pBody == nullptr) return;
    ReleaseBody(object->m_pBody);
    object->m_pBody = nullptr;
}

void CPhysicsWorld::DestroyBodies() {
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr;) {
        b2Body* next = body->GetNext();
        CInstance* instance = InstanceOf(body);
        // The object is deleted only if it really holds this body; otherwise the body is released
        // directly and the object is left alone.
        if (instance != nullptr && instance->m_pPhysicsObject != nullptr &&
            instance->m_pPhysicsObject->m_pBody == body) {
            CPhysicsObject* object = instance->m_pPhysicsObject;
            instance->m_pPhysicsObject = nullptr;
            delete object;
            next = m_pWorld->GetBodyList();  // the list changed
        } else {
            ReleaseBody(body);
            next = m_pWorld->GetBodyList();
        }
        body = next;
    }
}

void CPhysicsWorld::DestroyJoints() {
    // Takes the head each time instead of a saved successor, since destroying one joint's record
    // can remove gear joints as well.
    while (b2Joint* joint = m_pWorld->GetJointList()) {
        CPhysicsJoint* record = CPhysicsJointFactory::FindJoint(joint);
        if (record != nullptr) {
            CPhysicsJointFactory::DestroyJoint(this, static_cast<uint32_t>(record->m_id));
        } else {
            m_pWorld->DestroyJoint(joint);
        }
    }
}

bool CPhysicsWorld::DeleteJoint(int32_t id) {
    return CPhysicsJointFactory::DestroyJoint(this, static_cast<uint32_t>(id));
}

void CPhysicsWorld::SetDebugMode() {
    g_CommandLineOptions.physicsDebugDraw = true;
    ms_debugTraceMsg[0] = '\0';
}

void CPhysicsWorld::SetTraceMsg(const char* text) {
    if (!IsDebugMode()) return;
    // The text passes through "%s", so percent signs in it stay literal; null empties the message.
    snprintf(ms_debugTraceMsg, sizeof(ms_debugTraceMsg), "%s", text != nullptr ? text : "");
}

void zorvo_b2relassert(bool condition, const wchar_t* message) {
    if (condition) return;
    ZVError("%ls %s", message, CPhysicsWorld::ms_debugTraceMsg);
}
