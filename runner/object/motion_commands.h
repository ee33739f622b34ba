// Moving an instance with respect to the others: to contact, out of an overlap, bouncing, snapped
// to a grid, towards a point, wrapped round the room; random free placement; distances; and the
// two step planners that steer an instance towards a goal around obstacles (straight-line and
// potential field), each with a variant that records the route into a path instead of moving.
// Free tests are the placement queries (collision_queries.h); motion goes through the instance's
// setters, which keep the velocity forms and the bounding box consistent.
#pragma once

#include <cstdint>

class CInstance;
class CPath;
class ZVObjectBase;

// The potential-field settings.
struct PotentialSettings {
    float maxrot = 30.0f;  // largest turn in one step, and the turn made on the spot
    float step = 10.0f;    // angular step between the directions tried
    float ahead = 3.0f;    // look-ahead, in steps, of the probe point
    bool onSpot = true;    // turn on the spot when no direction works
};
namespace Motion_Potential {
extern PotentialSettings g_Settings;
}  // namespace Motion_Potential

// Each of these raises "current self is not an instance" for a self that is not one.
void Command_MoveContact(ZVObjectBase* self, float direction, float maxDistance, bool all);
void Command_MoveOutside(ZVObjectBase* self, float direction, float maxDistance, bool all);
void Command_Bounce(ZVObjectBase* self, bool advanced, bool all);
void Command_Snap(ZVObjectBase* self, float hsnap, float vsnap);
void Command_MoveTowards(ZVObjectBase* self, float x, float y, float speed);
void Command_Wrap(ZVObjectBase* self, bool horizontal, bool vertical);

// The free test of every planner: with an object other than all, not meeting it; with all, empty
// of everything (checkAll) or free of solid instances.
bool TestFree(CInstance* instance, float x, float y, int32_t object, bool checkAll);
// Degrees counter-clockwise from east (y grows downwards).
float ComputeDir(float x1, float y1, float x2, float y2);
// The angle between two directions, 0 to 180.
float DiffDir(float a, float b);
// Box-to-box distance, truncated per axis; 1000000 for a missing, dead or identical instance.
double FindDist(CInstance* a, CInstance* b);

bool Motion_Linear_Step(CInstance* instance, float x, float y, float stepSize, int32_t object, bool checkAll);
bool Motion_Linear_Path(CInstance* instance, CPath* path, float x, float y, float stepSize, int32_t object,
                        bool checkAll);
void Motion_Potential_Settings(float maxrot, float step, float ahead, bool onSpot);
bool TryDir(float direction, CInstance* instance, float speed, int32_t object, bool checkAll);
bool Motion_Potential_Step(CInstance* instance, float x, float y, float speed, int32_t object, bool checkAll);
bool Motion_Potential_Path(CInstance* instance, CPath* path, float x, float y, float stepSize, float factor,
                           int32_t object, bool checkAll);

// move_random, move_wrap, place_snapped, distance_to_point, distance_to_object.
void Motion_MoveRandom(CInstance* instance, int32_t hsnap, int32_t vsnap);
void Motion_MoveWrap(CInstance* instance, bool horizontal, bool vertical, float margin);
bool Motion_PlaceSnapped(CInstance* instance, float hsnap, float vsnap);
double Motion_DistanceToPoint(CInstance* instance, float x, float y);
double Motion_DistanceToObject(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);

// Fast paths of compiled code.
bool ZVVQL_place_free(ZVObjectBase* self, float x, float y);
void ZVVQL_move_snap(ZVObjectBase* self, float hsnap, float vsnap);
void ZVVQL_motion_set(ZVObjectBase* self, float direction, float speed);
