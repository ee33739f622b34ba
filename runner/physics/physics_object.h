// The body of one instance (CInstance::m_pPhysicsObject): its Box2D body, whose user data is the
// instance, the fixtures bound to it by index, and how the instance's drawn position relates to
// the body. Made by CPhysicsWorld::CreateBody; deleting it destroys the body in its world.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "runner/platform/hash.h"

class CInstance;
class CPhysicsWorld;

class CPhysicsObject {
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body);
    // Deletes the joints attached to the body, then destroys the body in its world.
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    CInstance* Instance() const { return reinterpret_cast<CInstance*>(m_pBody->GetUserData().pointer); }

    // Mass data as given (local centre in metres). Refused when the inertia about the centre of
    // mass would not be above 0.
    void SetMass(float mass, float centreX, float centreY, float inertia);
    // The body origin in metres (angle kept), and the angle in degrees (position kept; no sign
    // change); both wake the body.
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    // Metres per second: a non-zero velocity makes a static body kinematic first.
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degreesPerSecond);
    // Forces and impulses at a world point (metres), or in the body's frame for the local forms;
    // only dynamic bodies take them.
    void ApplyForce(float x, float y, float fx, float fy);
    void ApplyImpulse(float x, float y, float ix, float iy);
    void ApplyLocalForce(float x, float y, float fx, float fy);
    void ApplyLocalImpulse(float x, float y, float ix, float iy);
    void ApplyTorque(float torque);
    void ApplyAngularImpulse(float impulse);
    // The body's other settings that the physics variables write.
    void SetLinearDamping(float damping);
    void SetAngularDamping(float damping);
    void SetFixedRotation(bool fixed);
    void SetBullet(bool bullet) { m_pBody->SetBullet(bullet); }
    void SetActive(bool active);

    // Takes the next fixture index (always advancing) and records the fixture under it when it is
    // on the body.
    int32_t GetFixtureIndex(b2Fixture* fixture);
    // Destroys the fixture of the index; false when no fixture has it.
    bool RemoveFixture(int32_t index);
    float GetFriction(int32_t index);
    float GetDensity(int32_t index);
    float GetRestitution(int32_t index);
    void SetFriction(int32_t index, float value);
    void SetDensity(int32_t index, float value);
    void SetRestitution(int32_t index, float value);

    // Draws the body's polygons and circles and its joints in the current drawing colour, with k
    // pixels per metre.
    void DebugRender(float k);
    void DebugRenderShapes(float k);
    void DebugRenderJoints(float k);

    b2Body* m_pBody;
    float m_visualOffsetX = 0.0f;  // pixels, in the body's unrotated frame
    float m_visualOffsetY = 0.0f;
    b2Vec2 m_previousPosition;  // the body origin before the last step
    int32_t m_collisionCategory = -1;
    int32_t m_nextFixtureIndex = 0;
    Hash<b2Fixture> m_fixtures{16};  // index -> fixture, owned by the body
    CPhysicsWorld* m_pWorld;

private:
    // Whether the body's mass can be recomputed with `change` given density (or left out when
    // `remove`); true for bodies that are not dynamic.
    bool MassUsableWith(const b2Fixture* change, float density, bool remove) const;
    bool CheckUnlocked() const;
};
