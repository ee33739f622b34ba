// An instance's physics body and what the instance code asks of the physics world to make
// one: a fixture with a polygon or circle shape and its settings, and the world's pixel scale.
// Minimal form: the physics subsystem replaces it with its Box2D-backed classes.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;

// The body of one instance; the world that made it destroys it.
class CPhysicsObject {
public:
    virtual ~CPhysicsObject() = default;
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

    float m_pixelToMetreScale = 0.1f;
};
