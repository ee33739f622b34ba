/*
 * Applies an instance's physics settings and forces to its Box2D body. Setters test their values
 * first, and where Box2D forbids the change during a step they also test the world's lock, so a
 * refused call leaves the body as it was. Fixtures are reached by index through m_fixtures, which
 * holds pointers the body owns, so the map and the body have to change together. Calls that make
 * Box2D recompute the mass from the fixtures first try the result on a list of shapes and
 * densities.
 */
#include "runner/physics/physics_object.h"

#include <vector>

#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_joint.h"
#include "runner/physics/physics_world.h"

namespace {

constexpr float kRadiansPerDegree = 3.1415927f / 180.0f;

}  // namespace

CPhysicsObject::CPhysicsObject(CPhysicsWorld* world, b2Body* body)
    : m_pBody(body), m_previousPosition(body->GetPosition()), m_pWorld(world) {}

CPhysicsObject::~CPhysicsObject() {
    m_pWorld->DestroyBody(this);
    // The fixtures belong to the body, so only the map's nodes go here; deleting the fixtures as
    // well would free them twice.
    m_fixtures.Clear(eDelete_None);
}

bool CPhysicsObject::CheckUnlocked() const {
    return Physics_CheckUnlocked(m_pWorld->World());
}

// Lists the shape and density of each fixture as they would be after the change, and tests that
// list without touching the body. With fixtures of density 1 and 2, removing the second tests one
// part of density 1, and `density` is then ignored. Box2D derives no mass from the fixtures of
// static and kinematic bodies, so those pass at once.
bool CPhysicsObject::MassUsableWith(const b2Fixture* change, float density, bool remove) const {
    if (m_pBody->GetType() != b2_dynamicBody) return true;
    std::vector<SPhysicsMassPart> parts;
    for (const b2Fixture* f = m_pBody->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f == change && remove) continue;
        parts.push_back({f->GetShape(), f == change ? density : f->GetDensity()});
    }
    return Physics_MassPartsUsable(parts.data(), static_cast<int32_t>(parts.size()),
                                   m_pBody->IsFixedRotation());
}

void CPhysicsObject::SetMass(float mass, float centreX, float centreY, float inertia) {
    if (!Physics_CheckFinite("a mass, centre or inertia", mass, centreX, centreY, inertia) ||
        !CheckUnlocked())
        return;
    b2MassData data;
    data.mass = mass;
    data.center.Set(centreX, centreY);
    data.I = inertia;
    // Box2D takes the inertia about the body origin and subtracts mass times the squared distance
    // to the centre. Mass 2 at centre (3, 0) with inertia 20 leaves 20 - 18 = 2, while 18 would
    // leave 0. The test is skipped for bodies that are not dynamic or do not rotate, where Box2D
    // uses no inertia.
    if (m_pBody->GetType() == b2_dynamicBody && !m_pBody->IsFixedRotation() &&
        !Physics_Check(Physics_MassDataUsable(mass, data.center, inertia),
                       "the inertia about the centre of mass must be above 0")) {
        return;
    }
    m_pBody->SetMassData(&data);
}

void CPhysicsObject::SetPosition(float x, float y) {
    if (!Physics_CheckFinite("a body position", x, y) || !CheckUnlocked()) return;
    m_pBody->SetTransform(b2Vec2(x, y), m_pBody->GetAngle());
    // SetTransform does not wake a body, so one that sleeps would stay at rest in its new place.
    m_pBody->SetAwake(true);
}

void CPhysicsObject::SetRotation(float degrees) {
    if (!Physics_CheckFinite("a body angle", degrees) || !CheckUnlocked()) return;
    m_pBody->SetTransform(m_pBody->GetPosition(), degrees * kRadiansPerDegree);
    m_pBody->SetAwake(true);
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy) {
    if (!Physics_CheckFinite("a body velocity", vx, vy)) return;
    // Box2D ignores a velocity on a static body, hence the change of type first. Changing the type
    // is not allowed during a step, so the lock matters only on this path. A zero velocity leaves
    // the body static.
    if (vx * vx + vy * vy > 0.0f && m_pBody->GetType() == b2_staticBody) {
        if (!CheckUnlocked()) return;
        m_pBody->SetType(b2_kinematicBody);
    }
    m_pBody->SetLinearVelocity(b2Vec2(vx, vy));
    m_pBody->SetAwake(true);
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond) {
    if (!Physics_CheckFinite("a body angular velocity", degreesPerSecond)) return;
    // No change of type here: a static body stays static and Box2D ignores its angular velocity.
    m_pBody->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
    m_pBody->SetAwake(true);
}

void CPhysicsObject::ApplyForce(float x, float y, float fx, float fy) {
    if (!Physics_CheckFinite("a force or its point", x, y, fx, fy)) return;
    m_pBody->ApplyForce(b2Vec2(fx, fy), b2Vec2(x, y), true);
}

void CPhysicsObject::ApplyImpulse(float x, float y, float ix, float iy) {
    if (!Physics_CheckFinite("an impulse or its point", x, y, ix, iy)) return;
    // An impulse changes the velocity at once, while a force is gathered and takes effect over the
    // next step. The last argument wakes the body.
    m_pBody->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(x, y), true);
}

void CPhysicsObject::ApplyLocalForce(float x, float y, float fx, float fy) {
    if (!Physics_CheckFinite("a force or its point", x, y, fx, fy)) return;
    // The force is only turned, the point is turned and moved. For a body at (10, 0) turned by 90
    // degrees, force (1, 0) becomes (0, 1) and point (2, 0) becomes (10, 2).
    m_pBody->ApplyForce(m_pBody->GetWorldVector(b2Vec2(fx, fy)), m_pBody->GetWorldPoint(b2Vec2(x, y)), true);
}

void CPhysicsObject::ApplyLocalImpulse(float x, float y, float ix, float iy) {
    if (!Physics_CheckFinite("an impulse or its point", x, y, ix, iy)) return;
    m_pBody->ApplyLinearImpulse(m_pBody->GetWorldVector(b2Vec2(ix, iy)), m_pBody->GetWorldPoint(b2Vec2(x, y)),
                                true);
}

void CPhysicsObject::ApplyTorque(float torque) {
    if (!Physics_CheckFinite("a torque", torque)) return;
    m_pBody->ApplyTorque(torque, true);
}

void CPhysicsObject::ApplyAngularImpulse(float impulse) {
    if (!Physics_CheckFinite("an angular impulse", impulse)) return;
    m_pBody->ApplyAngularImpulse(impulse, true);
}

void CPhysicsObject::SetLinearDamping(float damping) {
    // Infinity would pass the comparison with 0, so isfinite has to be tested too.
    if (Physics_Check(std::isfinite(damping) && damping >= 0.0f, "a damping must be a number not below 0"))
        m_pBody->SetLinearDamping(damping);
}

void CPhysicsObject::SetAngularDamping(float damping) {
    if (Physics_Check(std::isfinite(damping) && damping >= 0.0f, "a damping must be a number not below 0"))
        m_pBody->SetAngularDamping(damping);
}

void CPhysicsObject::SetFixedRotation(bool fixed) {
    // Asking for the current state returns before the mass test, so it cannot be refused.
    if (fixed == m_pBody->IsFixedRotation()) return;
    if (!fixed && m_pBody->GetType() == b2_dynamicBody) {
        // Freeing the rotation recomputes the mass with inertia.
        std::vector<SPhysicsMassPart> parts;
        for (const b2Fixture* f = m_pBody->GetFixtureList(); f != nullptr; f = f->GetNext())
            parts.push_back({f->GetShape(), f->GetDensity()});
        // MassUsableWith does not serve here: it passes on the body's present fixed rotation,
        // which is still true, whereas the mass must be judged as if rotation were already free.
        if (!Physics_Check(Physics_MassPartsUsable(parts.data(), static_cast<int32_t>(parts.size()), false),
                           "the inertia about the centre of mass must be above 0")) {
            return;
        }
    }
    m_pBody->SetFixedRotation(fixed);
}

void CPhysicsObject::SetActive(bool active) {
    if (CheckUnlocked()) m_pBody->SetEnabled(active);
}

int32_t CPhysicsObject::GetFixtureIndex(b2Fixture* fixture) {
    int32_t index = m_nextFixtureIndex++;
    // Only pointers are compared, so a fixture that is not on the body is never read; its index is
    // used up and later lookups find nothing.
    for (b2Fixture* f = m_pBody->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f == fixture) {
            m_fixtures.Insert(index, fixture);
            break;
        }
    }
    return index;
}

bool CPhysicsObject::RemoveFixture(int32_t index) {
    HashNode<b2Fixture>* node = m_fixtures.FindNode(index);
    if (node == nullptr) return false;
    b2Fixture* fixture = node->m_pObj;
    if (!CheckUnlocked() || !Physics_Check(MassUsableWith(fixture, 0.0f, true),
                                           "the body's inertia about its centre of mass must stay above 0")) {
        return false;
    }
    // The world and the map let go of the fixture while it still exists, because DestroyFixture
    // frees it. DestroyFixture also recomputes the body's mass, which is why the mass without this
    // fixture was tested above.
    m_pWorld->InvalidateFixture(fixture);
    m_fixtures.DeleteNode(node, eDelete_None);
    m_pBody->DestroyFixture(fixture);
    return true;
}

float CPhysicsObject::GetFriction(int32_t index) {
    b2Fixture* fixture = m_fixtures.Find(index);
    // An unknown index reads as 0, just like a fixture whose friction is 0.
    return fixture != nullptr ? fixture->GetFriction() : 0.0f;
}

float CPhysicsObject::GetDensity(int32_t index) {
    b2Fixture* fixture = m_fixtures.Find(index);
    return fixture != nullptr ? fixture->GetDensity() : 0.0f;
}

float CPhysicsObject::GetRestitution(int32_t index) {
    b2Fixture* fixture = m_fixtures.Find(index);
    return fixture != nullptr ? fixture->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetFriction(int32_t index, float value) {
    b2Fixture* fixture = m_fixtures.Find(index);
    // Contacts that already exist keep the friction they were made with.
    if (fixture != nullptr && Physics_CheckFinite("a friction", value)) fixture->SetFriction(value);
}

void CPhysicsObject::SetRestitution(int32_t index, float value) {
    b2Fixture* fixture = m_fixtures.Find(index);
    if (fixture != nullptr && Physics_CheckFinite("a restitution", value)) fixture->SetRestitution(value);
}

void CPhysicsObject::SetDensity(int32_t index, float value) {
    b2Fixture* fixture = m_fixtures.Find(index);
    if (fixture == nullptr) return;
    if (!Physics_Check(std::isfinite(value) && value >= 0.0f, "a density must be a number not below 0") ||
        !CheckUnlocked() ||
        !Physics_Check(MassUsableWith(fixture, value, false),
                       "the body's inertia about its centre of mass must stay above 0")) {
        return;
    }
    fixture->SetDensity(value);
    // SetDensity only stores the number; the body's mass follows when it is reset. The reset also
    // replaces any mass given through SetMass.
    m_pBody->ResetMassData();
}
