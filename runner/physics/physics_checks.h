// Checks made before any call into Box2D. The library ends the process when one of its own
// checks fails (NaN values, negative densities, degenerate polygons, inverted joint limits, a
// change while the world steps, ...) and has no hook to route them, so every value a script
// can hand it is checked here first. A failed check is a script error in physics debug mode
// ("-debug", or "Debug" in options.ini; CPhysicsWorld::SetDebugMode) and one line on the debug
// console otherwise; either way the call is refused and changes nothing.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

// Refuses the call: the script error or the console line with the message. Returns false (and
// returns at all only outside debug mode or while script errors are suppressed).
bool Physics_Refuse(const char* message);
// The same for a value that is not a finite number: "<what> is not a finite number".
bool Physics_RefuseNotFinite(const char* what);

// The check passes, or the call is refused with the message.
inline bool Physics_Check(bool condition, const char* message) {
    return condition || Physics_Refuse(message);
}

// All the values are finite numbers, or the call is refused naming what they were.
template <typename... Floats>
bool Physics_CheckFinite(const char* what, Floats... values) {
    return (std::isfinite(values) && ...) || Physics_RefuseNotFinite(what);
}

// Bodies, fixtures, joints and body types change only between steps.
bool Physics_CheckUnlocked(const b2World* world);

// Whether Box2D can build a polygon of these points (b2PolygonShape::Set): 3 to 8 finite points
// that, once points closer than half the linear slop are welded, wrap into a hull of at least
// three corners, as the library's gift wrapping finds it.
bool Physics_PolygonPointsUsable(const b2Vec2* points, int32_t count);
// Whether a polygon shape as it stands (a box from SetAsBox included) has finite corners, edges
// of non-zero length and an area above Box2D's epsilon (with a margin for rounding).
bool Physics_PolygonShapeUsable(const b2PolygonShape& polygon);
// Whether a chain can be made of the points: finite, at least 2 (a loop 3), each farther than
// the linear slop from the next (in a loop also the last from the first).
bool Physics_ChainPointsUsable(const b2Vec2* points, int32_t count, bool loop);
// Whether every value that defines the shape is finite (circle centre and radius, edge ends,
// polygon corners, chain points).
bool Physics_ShapeFinite(const b2Shape* shape);

// One fixture as a dynamic body's mass sees it.
struct SPhysicsMassPart {
    const b2Shape* shape;
    float density;
};
// Whether a dynamic body with these fixtures (in the body's list order) has mass data Box2D
// accepts: recomputing it (b2Body::ResetMassData) centres the inertia about the centre of mass,
// which must stay above 0 unless the rotation is fixed.
bool Physics_MassPartsUsable(const SPhysicsMassPart* parts, int32_t count, bool fixedRotation);
// Whether b2Body::SetMassData accepts the mass data on a body (rotation not fixed).
bool Physics_MassDataUsable(float mass, const b2Vec2& centre, float inertia);
