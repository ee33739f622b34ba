// Fixtures: reusable descriptions of one collision shape and its material, which scripts build
// with the fixture builtins and bind to instances (the binding copies the description into a
// Box2D fixture on the instance's body, so a fixture can be bound any number of times and
// changed or destroyed afterwards). Geometry is in metres; the builtins convert pixels.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "runner/platform/hash.h"

class CInstance;

// Box2D's shape kinds, as stored in a shape.
enum : int32_t {
    PHYSICS_SHAPE_CIRCLE = b2Shape::e_circle,
    PHYSICS_SHAPE_EDGE = b2Shape::e_edge,
    PHYSICS_SHAPE_POLYGON = b2Shape::e_polygon,
    PHYSICS_SHAPE_CHAIN = b2Shape::e_chain,
};

constexpr int32_t kPolygonPointLimit = b2_maxPolygonVertices;  // 8
constexpr int32_t kShapePointCapacity = 8;                     // the first room of a polygon or chain
// Below this, a point lies to the right of a polygon edge (a concave or clockwise polygon).
constexpr float kPolygonConvexTolerance = -0.00001f;

class CPhysicsFixture {
public:
    explicit CPhysicsFixture(int32_t id);
    ~CPhysicsFixture();
    CPhysicsFixture(const CPhysicsFixture&) = delete;
    CPhysicsFixture& operator=(const CPhysicsFixture&) = delete;

    // Deletes the shape and frees the points (count and capacity stay as they are).
    void DeleteShape();
    // Room for n points (the capacity becomes n).
    void AllocVertices(int32_t n);

    // Each replaces the shape (freeing the points first). Circles and boxes are centred on (0, 0).
    void SetCircleShape(float radius);
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    // An empty polygon or chain; the points follow with AddShapePoint.
    void SetPolygonShape();
    void SetChainShape(bool loop);

    // Adds a point to a polygon (at most 8; from the third on the polygon must stay convex and
    // counter-clockwise, "ERROR: The polygon shape for fixture %d is concave or ordered
    // anti-clockwise") or a chain (no limit). False when refused or when the check failed (the
    // point stays); a shape without points (circle, edge, box) takes none.
    bool AddShapePoint(float x, float y);
    // The polygon check over the current points.
    bool CheckPolygonIntegrity();
    // Turns the points into the shape's geometry before a binding: a polygon from its points
    // (at least 3, "Too few vertices in polygon shape fixture for %s"), a chain rebuilt with
    // ghost vertices at both ends. False when the shape cannot be bound.
    bool Finalise(CInstance* instance);

    // The shape kind, or -1 without a shape.
    int32_t ShapeKind() const;

    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.0f;
    bool m_awake = true;
    int32_t m_vertexCount = 0;
    int32_t m_vertexCapacity = 0;
    b2Vec2* m_pVertices = nullptr;  // engine allocator; null for circles, boxes and edges
    bool m_kinematic = false;       // a body without density becomes kinematic, not static
    bool m_chainLoop = false;
    int32_t m_id;
    b2FixtureDef* m_pFixtureDef;  // owns its shape

private:
    // The shape the fixture made (the definition holds it as const).
    b2Shape* OwnShape() { return const_cast<b2Shape*>(m_pFixtureDef->shape); }
};

// A table of records by id that deletes the records it still holds when the program ends.
template <typename T>
class OwningHash : public Hash<T> {
public:
    explicit OwningHash(int32_t buckets) : Hash<T>(buckets) {}
    ~OwningHash() { this->Clear(eDelete_Delete); }
};

// Numbers fixtures and keeps them by id. Ids start at 1 and are never reused.
class CPhysicsFixtureFactory {
public:
    static CPhysicsFixture* CreateFixture();
    static CPhysicsFixture* FindFixture(uint32_t id);
    // False when no fixture has the id.
    static bool DestroyFixture(uint32_t id);

    static int32_t ms_LastFixtureID;
    static OwningHash<CPhysicsFixture> ms_Fixtures;  // 1024 buckets
};
