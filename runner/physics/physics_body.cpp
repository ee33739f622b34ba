/*
 * Keeps the fixtures in a map that owns them, and converts the setters' degrees into the radians
 * of the body state. CreateFixture numbers fixtures upwards from 0 and returns a pointer that is
 * valid until DestroyFixture erases that id. The centre functions turn the local centre by the
 * stored angle and add the body's origin.
 */
#include "runner/physics/physics_body.h"

#include <cmath>
#include <map>
#include <memory>

namespace {
std::map<int32_t, std::unique_ptr<CPhysicsFixture>> g_fixtures;
int32_t g_nextFixtureId = 0;
}  // namespace

CPhysicsFixture* CPhysicsFixtureFactory::CreateFixture() {
    auto fixture = std::make_unique<CPhysicsFixture>();
    fixture->m_id = g_nextFixtureId++;
    CPhysicsFixture* made = fixture.get();
    g_fixtures[made->m_id] = std::move(fixture);
    return made;
}

void CPhysicsFixtureFactory::DestroyFixture(int32_t id) {
    // Erasing an id that is not in the map does nothing.
    g_fixtures.erase(id);
}

namespace {
constexpr float kRadiansPerDegree = 3.1415927f / 180.0f;
}  // namespace

void CPhysicsObject::SetPosition(float x, float y) {
    m_body.x = x;
    m_body.y = y;
    m_body.awake = true;
}

void CPhysicsObject::SetRotation(float degrees) {
    m_body.angle = degrees * kRadiansPerDegree;
    m_body.awake = true;
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond) {
    m_body.angularVelocity = degreesPerSecond * kRadiansPerDegree;
    m_body.awake = true;
}

void CPhysicsObject::SetLinearVelocity(float x, float y) {
    if (m_body.type == PHYSICS_BODY_STATIC && (x != 0.0f || y != 0.0f)) m_body.type = PHYSICS_BODY_KINEMATIC;
    m_body.velocityX = x;
    m_body.velocityY = y;
    m_body.awake = true;
}

// With the body at (1, 2), an angle of pi/2 and a local centre of (3, 0), the world centre is (1,
// 5).
float CPhysicsObject::WorldCentreX() const {
    return m_body.x + std::cos(m_body.angle) * m_body.localCentreX -
           std::sin(m_body.angle) * m_body.localCentreY;
}

float CPhysicsObject::WorldCentreY() const {
    return m_body.y + std::sin(m_body.angle) * m_body.localCentreX +
           std::cos(m_body.angle) * m_body.localCentreY;
}
