// The walk over the instances an instance selector denotes: self, other, global, all, an
// instance id, or an object index (the object's and its descendants' instances, then the
// instances whose object changed to one of them this step, then those being activated, and
// optionally the room's deactivated ones). It yields instances whatever their flags; callers
// skip those that are not live. Use: read *it, act, then it.Next() (a walk that may destroy the
// current instance reads it and steps before acting).
#pragma once

#include <cstdint>

class CInstance;
class CObjectKF;
class ZVObjectBase;
struct SInstanceListNode;

class WithObjIterator {
public:
    WithObjIterator(int32_t selector, ZVObjectBase* self, ZVObjectBase* other, bool includeDeactivated);

    // The current object (an instance, or the global struct for the global selector), or null
    // when the walk has ended.
    ZVObjectBase* operator*();
    void Next();

private:
    enum : int32_t {
        PHASE_SINGLE = -1,
        PHASE_ALL = -2,
        PHASE_OBJECT_LIST = 0,
        PHASE_CHANGED = 1,
        PHASE_ACTIVATING = 2,
        PHASE_DEACTIVATED = 3,
        PHASE_DONE = 4,
    };

    SInstanceListNode* m_pNode = nullptr;
    CInstance* m_pRoomInstance = nullptr;
    CInstance* m_pInactiveInstance = nullptr;
    CObjectKF* m_pObject = nullptr;
    ZVObjectBase* m_pSingle = nullptr;
    int32_t m_selector;
    int32_t m_phase = PHASE_DONE;
    int32_t m_index = 0;
    bool m_includeDeactivated;
};
