// Running an object event on an instance: the handler found through the object's event map
// (its own, else the nearest ancestor's), the gate that holds events back while a room change
// is pending, the nesting limit and the running event's context. The depth and the context are
// restored on every exit of a handler, a script exception included, so a caught exception leaks
// no nesting level. Timeline moments are dispatched once timelines are loaded.
#pragma once

#include <cstdint>

class CInstance;
class CObjectKF;
class ZVObjectBase;

// Events nest at most this deep; the next one raises a script error instead of running.
constexpr int32_t kMaxEventNesting = 32;
struct PerformEventState {
    int32_t eventNestingDepth = 0;
};
extern PerformEventState g_PerformEvent;

// Runs the event of self's object with self and other. Nothing for a null self, without a
// current room, or when the object has no handler. A script exception leaving the handler is
// handed to the unhandled-exception path.
void Perform_Event(ZVObjectBase* self, ZVObjectBase* other, int32_t type, int32_t subtype);
// Perform_Event with the instance as self and other, for the phases that take it from an
// instance list (which holds instances only, so the kind test is not needed).
void Perform_Event_Instance(CInstance* instance, int32_t type, int32_t subtype);
// The same gate, the handler found through the given object; exceptions pass to the caller.
void Perform_Event_Object(ZVObjectBase* self, ZVObjectBase* other, int32_t objectIndex, int32_t type,
                          int32_t subtype);
// Without the gate: look-up, nesting limit, context, run.
void Perform_Event_Object_ASync(ZVObjectBase* self, ZVObjectBase* other, int32_t objectIndex, int32_t type,
                                int32_t subtype);
// A phase's walk over one object's own instance list: the event on each instance that is live,
// was made before the mark and passes the test (none: every one), as Perform_Event_Instance runs
// it.
void Perform_Event_ObjectInstances(CObjectKF* object, int32_t type, int32_t subtype, int64_t mark,
                                   bool (*test)(CInstance*) = nullptr);

// The event on every live instance of the current room's active list (self and other the
// instance), leaving out instances created during the pass (a handler that creates instances
// of its own object would otherwise never let the pass end); nothing at all while a room change
// is pending, Clean Up included.
void Perform_Event_All(int32_t type, int32_t subtype);
