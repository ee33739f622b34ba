#include "runner/object/perform_event.h"

#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/core/vars_table.h"
#include "runner/object/event_record.h"
#include "runner/object/instance.h"
#include "runner/object/instance_list.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"

PerformEventState g_PerformEvent;

namespace {

// Event types that may run while a room change is pending (persistent instances or rooms
// only): Create, Destroy, Alarm, Other and PreCreate.
constexpr uint32_t kPendingRoomEventMask = 0x4087;

// Whether the event passes the gate for self (an instance).
bool PassesGate(CInstance* self, int32_t type) {
    if (g_RunnerState.runRoom == nullptr) return false;
    if (type == EVENT_CLEANUP) return !g_Errors.Code_Error_Occured;
    if (g_RunnerState.newRoom == ROOM_NONE) return true;
    bool persistent = (self->m_Instflags & INSTANCE_PERSISTENT) != 0 || g_RunnerState.runRoom->m_persistent;
    return persistent && type >= 0 && type <= MAX_EVENT_TYPE && ((kPendingRoomEventMask >> type) & 1) != 0;
}

CInstance* DispatchTarget(ZVObjectBase* self) {
    if (self->m_kind != OBJECT_KIND_INSTANCE) ZVError("Attempt to dispatch event on non-instance object");
    return self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// Keeps the nesting depth and the running event's context for the duration of one handler,
// also when a script exception leaves it.
class EventScope {
public:
    EventScope(int32_t owner, int32_t type, int32_t subtype)
        : m_object(g_RunningEvent.objectIndex),
          m_type(g_RunningEvent.eventType),
          m_number(g_RunningEvent.eventNumber) {
        g_RunningEvent.objectIndex = owner;
        g_RunningEvent.eventType = type;
        g_RunningEvent.eventNumber = subtype;
    }
    ~EventScope() {
        g_RunningEvent.objectIndex = m_object;
        g_RunningEvent.eventType = m_type;
        g_RunningEvent.eventNumber = m_number;
        --g_PerformEvent.eventNestingDepth;
    }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    int32_t m_object, m_type, m_number;
};

}  // namespace

namespace {

// The run of a handler once it is known (with its compiled function): the nesting limit, the
// context, the run. Inlined into the walks, where it is most of the per-instance work.
[[gnu::always_inline]] inline void RunEvent(CEvent* event, PFUNC_ZVC_EVENT function, ZVObjectBase* self,
                                            ZVObjectBase* other, int32_t type, int32_t subtype) {
    if (g_PerformEvent.eventNestingDepth >= kMaxEventNesting) {
        ZVError(
            "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
        return;
    }
    ++g_PerformEvent.eventNestingDepth;
    EventScope scope(event->m_OwnerObjectID, type, subtype);
    event->Execute(self, other, function);
}

void RunObjectEvent(CObjectKF* object, ZVObjectBase* self, ZVObjectBase* other, int32_t type,
                    int32_t subtype) {
    if (object == nullptr) return;
    CEvent* event = object->GetEventRecursive(type, subtype);
    if (event == nullptr) return;
    RunEvent(event, event->CompiledEventFunction(), self, other, type, subtype);
}

// The definition of the instance's object: the one it holds when that is the one its index
// names (saving the registry look-up), else the registry's.
CObjectKF* ObjectOf(const CInstance* instance) {
    CObjectKF* held = instance->m_pObject;
    if (held != nullptr && held->m_nObjectIndex == instance->i_objectindex) return held;
    return Object_Data(instance->i_objectindex);
}

}  // namespace

void Perform_Event_Object_ASync(ZVObjectBase* self, ZVObjectBase* other, int32_t objectIndex, int32_t type,
                                int32_t subtype) {
    RunObjectEvent(Object_Data(objectIndex), self, other, type, subtype);
}

void Perform_Event(ZVObjectBase* self, ZVObjectBase* other, int32_t type, int32_t subtype) {
    if (self == nullptr) return;
    CInstance* instance = DispatchTarget(self);
    if (instance == nullptr || !PassesGate(instance, type)) return;
    try {
        RunObjectEvent(ObjectOf(instance), self, other, type, subtype);
    } catch (const ZVVQLException& exception) {
        ZVCatchVQLException(exception);
    }
}

void Perform_Event_ObjectInstances(CObjectKF* object, int32_t type, int32_t subtype, int64_t mark,
                                   bool (*test)(CInstance*)) {
    // The list's object's handler and its compiled function, looked up again only when the
    // object's events change (a parent set while the walk runs).
    uint64_t changes = ~object->m_EventsMap.Changes();
    CEvent* event = nullptr;
    PFUNC_ZVC_EVENT function = nullptr;
    object->m_Instances.ForEachInstance([&](CInstance* instance) {
        if (instance == nullptr || !instance->IsLive() || instance->CreatedAfter(mark)) return;
        if ((test != nullptr && !test(instance)) || !PassesGate(instance, type)) return;
        try {
            // An instance whose object changed this step is still on its old object's list.
            CObjectKF* own = ObjectOf(instance);
            if (own != object) {
                RunObjectEvent(own, instance, instance, type, subtype);
                return;
            }
            if (changes != object->m_EventsMap.Changes()) {
                changes = object->m_EventsMap.Changes();
                event = object->GetEventRecursive(type, subtype);
                function = event != nullptr ? event->CompiledEventFunction() : nullptr;
            }
            if (event != nullptr) RunEvent(event, function, instance, instance, type, subtype);
        } catch (const ZVVQLException& exception) {
            ZVCatchVQLException(exception);
        }
    });
}

void Perform_Event_Instance(CInstance* instance, int32_t type, int32_t subtype) {
    if (!PassesGate(instance, type)) return;
    try {
        RunObjectEvent(ObjectOf(instance), instance, instance, type, subtype);
    } catch (const ZVVQLException& exception) {
        ZVCatchVQLException(exception);
    }
}

void Perform_Event_Object(ZVObjectBase* self, ZVObjectBase* other, int32_t objectIndex, int32_t type,
                          int32_t subtype) {
    if (self == nullptr) return;
    CInstance* instance = DispatchTarget(self);
    if (instance == nullptr || !PassesGate(instance, type)) return;
    Perform_Event_Object_ASync(self, other, objectIndex, type, subtype);
}

void Perform_Event_All(int32_t type, int32_t subtype) {
    // With a room change pending nothing runs, Clean Up included.
    if (g_RunnerState.runRoom == nullptr || g_RunnerState.newRoom != ROOM_NONE) return;
    // Each instance's successor is read before its event, which may destroy or deactivate it. An
    // instance the pass creates is reached when it links in after the successor read last (a
    // higher depth than the walk has reached), not when it links in ahead of it.
    g_RunnerState.runRoom->ForEachActive([type, subtype](CInstance* instance) {
        if (instance->IsLive() && PassesGate(instance, type)) {
            RunObjectEvent(ObjectOf(instance), instance, instance, type, subtype);
        }
    });
}
