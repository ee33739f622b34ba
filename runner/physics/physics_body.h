// An instance's physics body and what the instance code asks of the physics world to make
// one: a fixture with a polygon or circle shape and its settings, and the world's pixel scale;
// the body's state and the world's contact reports that the built-in physics variables use.
// Minimal form: the physics subsystem replaces it with its Box2D-backed classes.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;

// What a rigid body holds, in the world's units (metres, radians, seconds), as the built-in
// physics variables read and write it.
enum : int32_t { PHYSICS_BODY_STATIC = 0, PHYSICS_BODY_KINEMATIC = 1, PHYSICS_BODY_DYNAMIC = 2 };
struct SPhysicsBody {
    float mass = 0.0f;
    float inertia = 0.0f;  // rotational inertia about the centre of mass
    float localCentreX = 0.0f, localCentreY = 0.0f;
    float x = 0.0f, y = 0.0f;  // the body's origin
    float angle = 0.0f;
    float angularVelocity = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f;
    float linearDamping = 0.0f, angularDamping = 0.0f;
    int32_t type = PHYSICS_BODY_DYNAMIC;
    bool bullet = false;
    bool awake = true;
    bool fixedRotation = false;
    bool active = true;
};

// The body of one instance; the world that made it destroys it. Every setter wakes the body.
class CPhysicsObject {
public:
    virtual ~CPhysicsObject() = default;

    // Position in metres; rotation in degrees; angular velocity in degrees per second.
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetAngularVelocity(float degreesPerSecond);
    // Metres per second; a static body becomes kinematic when a non-zero velocity is set.
    void SetLinearVelocity(float x, float y);
    // The body's origin in metres, counter-clockwise rotation applied to the local centre.
    float WorldCentreX() const;
    float WorldCentreY() const;

    SPhysicsBody m_body;
    float m_previousX = 0.0f;  // the body's position before the last physics step
    float m_previousY = 0.0f;
};

enum : int32_t { PHYSICS_SHAPE_NONE = -1, PHYSICS_SHAPE_POLYGON = 1, PHYSICS_SHAPE_CIRCLE = 0 };

class CPhysicsFixture {
public:
    void SetPolygonShape() {
        m_shape = PHYSICS_SHAPE_POLYGON;
        m_points.clear();
    }
    void AddShapePoint(float x, float y) {
        m_points.push_back(x);
        m_points.push_back(y);
    }
    void SetCircleShape(float radius) {
        m_shape = PHYSICS_SHAPE_CIRCLE;
        m_radius = radius;
    }

    int32_t m_id = -1;
    int32_t m_shape = PHYSICS_SHAPE_NONE;
    std::vector<float> m_points;  // x, y pairs
    float m_radius = 0.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.0f;
    bool m_sensor = false;
    int32_t m_collisionGroup = 0;
    float m_density = 0.0f;
    float m_restitution = 0.0f;
    float m_friction = 0.0f;
    bool m_awake = true;
    bool m_kinematic = false;
};

namespace CPhysicsFixtureFactory {
CPhysicsFixture* CreateFixture();
void DestroyFixture(int32_t id);
}  // namespace CPhysicsFixtureFactory

// A room's physics world: makes and destroys bodies.
class CPhysicsWorld {
public:
    virtual ~CPhysicsWorld() = default;
    virtual CPhysicsObject* CreateBody(CPhysicsFixture* fixture, CInstance* instance, float offsetX,
                                       float offsetY, bool flag) = 0;
    virtual void DestroyBody(CPhysicsObject* body) { delete body; }

    // The instance's contact points of the last step: their count, and point i's position and
    // normal (false when i is beyond them).
    virtual int32_t GetCurrentContactPointCount(CInstance*) { return 0; }
    virtual bool GetCurrentContactPosition(CInstance*, int32_t, float*, float*) { return false; }
    virtual bool GetCurrentContactNormal(CInstance*, int32_t, float*, float*) { return false; }

    float m_pixelToMetreScale = 0.1f;
};
