// Collision and placement queries: which instances of a selector (all, an instance id, or an
// object with its descendants) meet a point, a rectangle, an ellipse or a segment; which is
// nearest or furthest; whether the caller would meet one at another position; whether a position
// is free of solid instances or empty of instances of a kind. Each shape query walks the instance
// lists (the slow path) or searches the spatial index (the fast path); ShouldUseFastCollision
// chooses per call. Only live instances are found. Queries do not nest: no callback runs script
// code.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CObjectKF;
class ZVObjectBase;

// The found instances of a list query, in the order found.
using InstanceHits = std::vector<CInstance*>;

enum : int32_t { FAST_COLLISION_NONE = -1, FAST_COLLISION_TREE = 1, FAST_COLLISION_LISTS = 2 };
// -1 nothing can match, 1 search the tree, 2 walk the lists; the selector's object in `object`.
int32_t ShouldUseFastCollision(int32_t selector, CObjectKF*& object);

// Each answers the first instance found, or null; with a list every hit is appended to it and
// the answer is null.
CInstance* Command_CollisionPoint(ZVObjectBase* self, float x, float y, int32_t selector, bool precise,
                                  bool notMe, InstanceHits* list);
CInstance* Command_CollisionRectangle(ZVObjectBase* self, float x1, float y1, float x2, float y2,
                                      int32_t selector, bool precise, bool notMe, InstanceHits* list);
CInstance* Command_CollisionEllipse(ZVObjectBase* self, float x1, float y1, float x2, float y2,
                                    int32_t selector, bool precise, bool notMe, InstanceHits* list);
CInstance* Command_CollisionLine(ZVObjectBase* self, float x1, float y1, float x2, float y2, int32_t selector,
                                 bool precise, bool notMe, InstanceHits* list);
// Precise point test, no not-me flag.
CInstance* Command_InstancePosition(float x, float y, int32_t selector, InstanceHits* list);
CInstance* Command_InstanceNearest(float x, float y, int32_t selector);
CInstance* Command_InstanceFurthest(float x, float y, int32_t selector);
// The first instance self would meet at (x, y).
CInstance* Command_InstancePlace(ZVObjectBase* self, float x, float y, int32_t selector, InstanceHits* list);
// True when self at (x, y) meets no instance of the selector.
bool Command_IsEmpty(ZVObjectBase* self, float x, float y, int32_t selector);
// True when self at (x, y) meets no solid instance.
bool Command_IsFree(ZVObjectBase* self, float x, float y);
bool Command_IsMeeting(ZVObjectBase* self, int32_t selector, float x, float y);
// position_meeting: -1 and -2 name self and other.
bool ZVVQL_position_meeting(ZVObjectBase* self, ZVObjectBase* other, float x, float y, int32_t selector);
// Whether an instance of the selector contains the point (position_empty's test).
bool Command_ObjectAt(float x, float y, int32_t selector);
// Destroy, then Clean Up, on every instance containing the point.
void Command_DestroyAt(float x, float y);
// Changes every instance containing the point into the object.
void Command_ChangeAt(float x, float y, int32_t objectIndex, bool runEvents);
