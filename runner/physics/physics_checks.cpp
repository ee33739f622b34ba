/*
 * Tests numbers, corner lists and mass sums before they reach Box2D, whose asserts would stop the
 * process. The polygon and mass tests repeat the library's own steps, so that they come to the
 * same verdict as it would. The predicates only return a bool; reporting goes through
 * Physics_Refuse, whose false result a caller can return directly.
 */
#include "runner/physics/physics_checks.h"

#include <cstdio>

#include "runner/core/errors.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/console.h"

namespace {

// Box2D's areas below its epsilon end the process; shapes are held to this many times it, for
// the rounding between our sums and the library's.
constexpr float kAreaMargin = 4.0f;

float Cross(const b2Vec2& a, const b2Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Twice Box2D's sums: the area of the fan from the first corner, as b2PolygonShape sums it for
// the centroid and the mass.
float FanArea(const b2Vec2* corners, int32_t count) {
    // The sum is signed: the counter-clockwise unit square gives 0.5 + 0.5 = 1, and the same
    // corners clockwise give -1.
    float area = 0.0f;
    b2Vec2 s = corners[0];
    for (int32_t i = 0; i < count; ++i) {
        b2Vec2 e1 = corners[i] - s;
        b2Vec2 e2 = (i + 1 < count ? corners[i + 1] : corners[0]) - s;
        area += 0.5f * Cross(e1, e2);
    }
    return area;
}

bool CornersUsable(const b2Vec2* corners, int32_t count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return false;
        b2Vec2 edge = corners[i + 1 < count ? i + 1 : 0] - corners[i];
        // Written as a negated comparison so that a NaN length, possible when the next corner has
        // not been tested yet, is refused too.
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) return false;
    }
    // The bound is about 4.8e-7, so clockwise corners, with their negative area, fail as well as
    // flat ones.
    return FanArea(corners, count) > kAreaMargin * b2_epsilon;
}

}  // namespace

bool Physics_Refuse(const char* message) {
    if (CPhysicsWorld::IsDebugMode()) {
        ZVError("%s %s", message, CPhysicsWorld::ms_debugTraceMsg);
    } else {
        dbg_csol->Output("Physics: %s\n", message);
    }
    return false;
}

bool Physics_RefuseNotFinite(const char* what) {
    char message[256];
    snprintf(message, sizeof(message), "%s is not a finite number", what);
    return Physics_Refuse(message);
}

// Box2D locks the world during a step, including its contact callbacks, when bodies and fixtures
// must not be made. A null world is refused before IsLocked is reached.
bool Physics_CheckUnlocked(const b2World* world) {
    return Physics_Check(world != nullptr && !world->IsLocked(),
                         "the physics world cannot change while it steps");
}

bool Physics_PolygonPointsUsable(const b2Vec2* points, int32_t count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Welding, as b2PolygonShape::Set does it.
    b2Vec2 ps[b2_maxPolygonVertices];
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        b2Vec2 v = points[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool unique = true;
        for (int32_t j = 0; j < n; ++j) {
            // At Box2D's default slop of 0.005, points closer than 0.0025 to a kept one are
            // dropped, and the earlier point stays.
            if (b2DistanceSquared(v, ps[j]) < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)) {
                unique = false;
                break;
            }
        }
        if (unique) ps[n++] = v;
    }
    if (n < 3) return false;
    // Gift wrapping from the rightmost point, as the library does it; a wrap that does not
    // close within eight corners is one the library would stop on.
    int32_t i0 = 0;
    float x0 = ps[0].x;
    for (int32_t i = 1; i < n; ++i) {
        float x = ps[i].x;
        // Equal x goes to the lower y, so the start is a true corner and not a point in the middle
        // of a vertical side.
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int32_t hull[b2_maxPolygonVertices];
    int32_t m = 0;
    int32_t ih = i0;
    for (;;) {
        if (m >= b2_maxPolygonVertices) return false;
        hull[m] = ih;
        int32_t ie = 0;
        for (int32_t j = 1; j < n; ++j) {
            // The candidate is still the current corner itself, which gives no direction to
            // compare with, so the next point replaces it.
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]];
            b2Vec2 v = ps[j] - ps[hull[m]];
            float c = Cross(r, v);
            // A negative cross product puts j to the right of the line to the candidate, so j is
            // the outer one. This makes the hull run counter-clockwise.
            if (c < 0.0f) ie = j;
            // Of points on one line the farthest wins: from (0, 0), the point (2, 0) replaces (1,
            // 0), which is left out of the hull.
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    b2Vec2 corners[b2_maxPolygonVertices];
    for (int32_t i = 0; i < m; ++i) corners[i] = ps[hull[i]];
    // The hull is judged, not the input, so the points may come in any order and inner ones do no
    // harm.
    return CornersUsable(corners, m);
}

// Takes the corners in their stored order without building a hull, so the order matters here.
bool Physics_PolygonShapeUsable(const b2PolygonShape& polygon) {
    return CornersUsable(polygon.m_vertices, polygon.m_count);
}

bool Physics_ChainPointsUsable(const b2Vec2* points, int32_t count, bool loop) {
    if (count < (loop ? 3 : 2)) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    }
    // A loop has one more pair, from the last point back to the first: four points make 3 pairs
    // open and 4 closed.
    int32_t pairs = loop ? count : count - 1;
    for (int32_t i = 0; i < pairs; ++i) {
        const b2Vec2& next = points[i + 1 < count ? i + 1 : 0];
        if (!(b2DistanceSquared(points[i], next) > b2_linearSlop * b2_linearSlop)) return false;
    }
    return true;
}

bool Physics_ShapeFinite(const b2Shape* shape) {
    auto finite = [](const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (shape == nullptr || !std::isfinite(shape->m_radius)) return false;
    switch (shape->GetType()) {
        case b2Shape::e_circle:
            return finite(static_cast<const b2CircleShape*>(shape)->m_p);
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            return finite(edge->m_vertex1) && finite(edge->m_vertex2);
        }
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            for (int32_t i = 0; i < polygon->m_count; ++i) {
                if (!finite(polygon->m_vertices[i])) return false;
            }
            return true;
        }
        case b2Shape::e_chain: {
            const auto* chain = static_cast<const b2ChainShape*>(shape);
            for (int32_t i = 0; i < chain->m_count; ++i) {
                if (!finite(chain->m_vertices[i])) return false;
            }
            return true;
        }
        default:
            return false;
    }
}

bool Physics_MassPartsUsable(const SPhysicsMassPart* parts, int32_t count, bool fixedRotation) {
    // b2Body::ResetMassData's sums, in the same order.
    float mass = 0.0f;
    float inertia = 0.0f;
    b2Vec2 localCentre(0.0f, 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        // Parts of density 0 are passed over, as the library does, and their shapes are not asked
        // for a mass.
        if (parts[i].density == 0.0f) continue;
        b2MassData data;
        parts[i].shape->ComputeMass(&data, parts[i].density);
        mass += data.mass;
        localCentre += data.mass * data.center;
        inertia += data.I;
    }
    // Finite shapes can still overflow in the sums, so the totals are tested as well.
    if (!std::isfinite(mass) || !std::isfinite(inertia) || !std::isfinite(localCentre.x) ||
        !std::isfinite(localCentre.y)) {
        return false;
    }
    if (mass > 0.0f) localCentre *= 1.0f / mass;
    // The summed inertia is about the body's origin; subtracting mass times the squared distance
    // moves it to the centre of mass. Mass 2, centre (3, 0) and inertia 18.5 leave 0.5. Far from
    // the origin, rounding can bring this to 0 or below.
    if (inertia > 0.0f && !fixedRotation) return inertia - mass * b2Dot(localCentre, localCentre) > 0.0f;
    // With fixed rotation or no inertia the library sets the inertia to 0 and makes no such test.
    return true;
}

bool Physics_MassDataUsable(float mass, const b2Vec2& centre, float inertia) {
    // b2Body::SetMassData: a mass not above 0 counts as 1.
    if (!(mass > 0.0f)) mass = 1.0f;
    // A mass of 0 with centre (1, 0) and inertia 1.5 is judged as mass 1 and leaves 0.5, which
    // passes.
    return inertia - mass * b2Dot(centre, centre) > 0.0f;
}
