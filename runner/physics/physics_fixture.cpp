/*
 * Holds fixture definitions that scripts build up in steps, and the table that finds them by id. A
 * Set...Shape call replaces the shape; for polygons and chains, AddShapePoint then collects points
 * in m_pVertices, and Finalise hands them to Box2D once they pass the checks. Circles, boxes and
 * edges are complete as soon as they are set. A null m_pVertices means that there are no points to
 * finalise, and it also tells a box from a polygon built of points, since both are polygon shapes
 * to Box2D.
 */
#include "runner/physics/physics_fixture.h"

#include <cstdio>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/physics/physics_checks.h"
#include "runner/platform/memory_manager.h"

int32_t CPhysicsFixtureFactory::ms_LastFixtureID = 0;
OwningHash<CPhysicsFixture> CPhysicsFixtureFactory::ms_Fixtures(1024);

namespace {

constexpr float kDefaultFriction = 0.2f;
constexpr uint16_t kDefaultMaskBits = 0xFFFF;

const char* ObjectNameOf(const CInstance* instance) {
    const char* name =
        instance != nullptr && instance->m_pObject != nullptr ? instance->m_pObject->m_pName : nullptr;
    return name != nullptr ? name : "<undefined>";
}

}  // namespace

CPhysicsFixture::CPhysicsFixture(int32_t id) : m_id(id), m_pFixtureDef(new b2FixtureDef()) {
    m_pFixtureDef->friction = kDefaultFriction;
    m_pFixtureDef->restitution = 0.0f;
    m_pFixtureDef->density = 0.0f;
    m_pFixtureDef->isSensor = false;
    // Of these three filter fields the runner's contact filter reads only the group; it takes
    // category and mask from the fixture's user data.
    m_pFixtureDef->filter.categoryBits = 1;
    m_pFixtureDef->filter.maskBits = kDefaultMaskBits;
    m_pFixtureDef->filter.groupIndex = 0;
}

// Box2D clones the shape when it creates a fixture on a body, so this shape belongs to the
// definition and is deleted with it.
CPhysicsFixture::~CPhysicsFixture() {
    DeleteShape();
    delete m_pFixtureDef;
}

// Leaves the vertex count and capacity as they were, so a setter that allocates points has to set
// the count again.
void CPhysicsFixture::DeleteShape() {
    delete m_pFixtureDef->shape;
    m_pFixtureDef->shape = nullptr;
    MemoryManager::Free(m_pVertices);
    m_pVertices = nullptr;
}

void CPhysicsFixture::AllocVertices(int32_t n) {
    m_vertexCapacity = n;
    m_pVertices = static_cast<b2Vec2*>(MemoryManager::ReAlloc(
        m_pVertices, sizeof(b2Vec2) * static_cast<size_t>(n), "Physics/Fixture", __LINE__, false));
}

// Returns Box2D's own type number, so the PHYSICS_SHAPE_ constants compared with it have to match
// b2Shape::Type.
int32_t CPhysicsFixture::ShapeKind() const {
    return m_pFixtureDef->shape != nullptr ? m_pFixtureDef->shape->GetType() : -1;
}

void CPhysicsFixture::SetCircleShape(float radius) {
    DeleteShape();
    auto* circle = new b2CircleShape();
    circle->m_p.Set(0.0f, 0.0f);
    circle->m_radius = radius;
    m_pFixtureDef->shape = circle;
}

// Takes half extents: a box 4 metres wide needs 2.
void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight) {
    DeleteShape();
    auto* box = new b2PolygonShape();
    box->SetAsBox(halfWidth, halfHeight);
    m_pFixtureDef->shape = box;
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2) {
    DeleteShape();
    auto* edge = new b2EdgeShape();
    edge->SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
    m_pFixtureDef->shape = edge;
    AllocVertices(2);
    m_vertexCount = 2;
    m_pVertices[0].Set(x1, y1);
    m_pVertices[1].Set(x2, y2);
}

void CPhysicsFixture::SetPolygonShape() {
    DeleteShape();
    m_pFixtureDef->shape = new b2PolygonShape();
    m_vertexCount = 0;
    AllocVertices(kShapePointCapacity);
}

void CPhysicsFixture::SetChainShape(bool loop) {
    m_chainLoop = loop;
    DeleteShape();
    m_pFixtureDef->shape = new b2ChainShape();
    m_vertexCount = 0;
    AllocVertices(kShapePointCapacity);
}

bool CPhysicsFixture::AddShapePoint(float x, float y) {
    int32_t kind = ShapeKind();
    if (kind < 0) {
        ZVError("physics_fixture_add_point called without shape having been set");
        return false;
    }
    if (kind == PHYSICS_SHAPE_CHAIN) {
        // Grows by half, so 8 full places become 12. The capacity must start at 2 or more, because
        // 1 * 3 / 2 is still 1.
        if (m_vertexCount >= m_vertexCapacity) AllocVertices(m_vertexCount * 3 / 2);
        m_pVertices[m_vertexCount++].Set(x, y);
        return true;
    }
    // Circles, edges and boxes take no points.
    if (kind != PHYSICS_SHAPE_POLYGON || m_pVertices == nullptr) return false;
    if (m_vertexCount >= kPolygonPointLimit) return false;
    m_pVertices[m_vertexCount++].Set(x, y);
    // Checked from the third point on, so the error comes at the point that breaks the shape. That
    // point stays in the array even when the result is false.
    return m_vertexCount < 3 || CheckPolygonIntegrity();
}

// Tests every other point against each edge by cross product. For (0,0), (10,0), (10,10) the first
// edge gives 10 * 10 - 0 * 10 = 100; in the opposite order it gives -100. Values at or below the
// tolerance are refused, which includes points in line with an edge.
bool CPhysicsFixture::CheckPolygonIntegrity() {
    int32_t n = m_vertexCount;
    if (n < 3) return true;
    for (int32_t i = 0; i < n; ++i) {
        const b2Vec2& start = m_pVertices[i];
        b2Vec2 edge = m_pVertices[i + 1 < n ? i + 1 : 0] - start;
        for (int32_t j = 0; j < n; ++j) {
            // The edge's own two ends have a cross product of zero and would fail the test.
            if (j == i || j == (i + 1) % n) continue;
            b2Vec2 r = m_pVertices[j] - start;
            if (edge.x * r.y - edge.y * r.x <= kPolygonConvexTolerance) {
                ZVError("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", m_id);
                return false;
            }
        }
    }
    return true;
}

bool CPhysicsFixture::Finalise(CInstance* instance) {
    if (m_pVertices == nullptr) return true;
    switch (ShapeKind()) {
        case PHYSICS_SHAPE_CHAIN: {
            if (!Physics_Check(
                    Physics_ChainPointsUsable(m_pVertices, m_vertexCount, m_chainLoop),
                    "a chain needs finite points (at least 2, 3 for a loop) farther apart than 0.005 "
                    "metres")) {
                return false;
            }
            auto* chain = static_cast<b2ChainShape*>(OwnShape());
            // Box2D asserts that a chain is empty before it is created, so finalising a second
            // time needs this. It follows the check, so a refused call keeps the earlier chain.
            chain->Clear();
            if (m_chainLoop) {
                chain->CreateLoop(m_pVertices, m_vertexCount);
            } else {
                // Ghost vertices: each end carried on along its segment.
                const b2Vec2* v = m_pVertices;
                int32_t n = m_vertexCount;
                // For (0,0), (2,0), (2,3) the ghosts are (-2,0) and (2,6). Reading v[1] and v[n -
                // 2] relies on the check for at least two points.
                chain->CreateChain(v, n, v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
            }
            return true;
        }
        case PHYSICS_SHAPE_POLYGON:
            // Tested apart from the general check so that the error can name the instance's
            // object.
            if (m_vertexCount <= 2) {
                char message[1024];
                snprintf(message, sizeof(message), "Too few vertices in polygon shape fixture for %s",
                         ObjectNameOf(instance));
                ZVErrorC(message);
                return false;
            }
            if (!Physics_Check(Physics_PolygonPointsUsable(m_pVertices, m_vertexCount),
                               "a polygon needs 3 to 8 finite points around an area")) {
                return false;
            }
            // Box2D builds its own hull from the points; m_pVertices is kept, so more points can
            // be added and finalised again.
            static_cast<b2PolygonShape*>(OwnShape())->Set(m_pVertices, m_vertexCount);
            return true;
        default:
            return true;
    }
}

// Ids start at 1, as the counter is raised before use. The table owns the fixture and the returned
// pointer is only borrowed.
CPhysicsFixture* CPhysicsFixtureFactory::CreateFixture() {
    auto* fixture = new CPhysicsFixture(++ms_LastFixtureID);
    ms_Fixtures.Insert(fixture->m_id, fixture);
    return fixture;
}

CPhysicsFixture* CPhysicsFixtureFactory::FindFixture(uint32_t id) {
    return ms_Fixtures.Find(static_cast<int32_t>(id));
}

bool CPhysicsFixtureFactory::DestroyFixture(uint32_t id) {
    return ms_Fixtures.Delete(static_cast<int32_t>(id), eDelete_Delete);
}
