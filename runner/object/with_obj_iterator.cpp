/*
 * Walks the objects a selector denotes without building an array first, as a small state machine
 * over m_phase. The constructor picks the starting phase and source, operator* answers the current
 * object and Next moves on. In the two queues and the deactivated list, operator* does the
 * searching: it passes over entries that do not match and changes phase when a source runs out, so
 * a read has to come between two steps.
 */
#include "runner/object/with_obj_iterator.h"

#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/instance_queue.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"

WithObjIterator::WithObjIterator(int32_t selector, ZVObjectBase* self, ZVObjectBase* other,
                                 bool includeDeactivated)
    : m_selector(selector), m_includeDeactivated(includeDeactivated) {
    switch (selector) {
        case SELECTOR_GLOBAL:
            m_phase = PHASE_SINGLE;
            m_pSingle = g_GlobalObjects.global;
            return;
        case SELECTOR_ALL:
            m_phase = PHASE_ALL;
            m_pRoomInstance =
                g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_Active.m_pFirst : nullptr;
            return;
        case SELECTOR_OTHER:
            m_phase = PHASE_SINGLE;
            m_pSingle = other;
            return;
        case SELECTOR_SELF:
            m_phase = PHASE_SINGLE;
            m_pSingle = self;
            return;
        default:
            break;
    }
    if (selector >= kFirstInstanceId) {
        m_phase = PHASE_SINGLE;
        m_pSingle = CInstance::Find(selector);
        return;
    }
    // Selectors not handled above, negative ones included, end up here. When the look-up finds no
    // object, the phase keeps its initial PHASE_DONE.
    m_pObject = Object_Data(selector);
    if (m_pObject == nullptr) return;  // yields nothing
    m_pNode = m_pObject->m_InstancesRecursive.m_pFirst;
    // A node without an object counts as the end of the list, here and in Next, so operator* reads
    // the node without a test.
    m_phase = m_pNode != nullptr && m_pNode->m_pObj != nullptr ? PHASE_OBJECT_LIST : PHASE_CHANGED;
}

ZVObjectBase* WithObjIterator::operator*() {
    switch (m_phase) {
        case PHASE_SINGLE:
            return m_pSingle;
        case PHASE_ALL:
            return m_pRoomInstance;
        case PHASE_OBJECT_LIST:
            return m_pNode->m_pObj;
        default:
            break;
    }
    // Separate tests in sequence let one read fall through several exhausted phases until it finds
    // a match or reaches PHASE_DONE.
    if (m_phase == PHASE_CHANGED) {
        for (; m_index < g_InstanceChangeArray.Count(); ++m_index) {
            CInstance* instance = g_InstanceChangeArray[m_index];
            if (InstanceOfObject(instance, m_selector)) return instance;
        }
        m_phase = PHASE_ACTIVATING;
        // Both queues share m_index, so it starts over for the second.
        m_index = 0;
    }
    if (m_phase == PHASE_ACTIVATING) {
        for (; m_index < g_InstanceActivateDeactive.Count(); ++m_index) {
            CInstance* instance = g_InstanceActivateDeactive[m_index];
            if ((instance->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0 &&
                InstanceOfObject(instance, m_selector))
                return instance;
        }
        m_phase = m_includeDeactivated ? PHASE_DEACTIVATED : PHASE_DONE;
        // The head of the deactivated list is taken when this phase begins, not at construction.
        m_pInactiveInstance = m_includeDeactivated && g_RunnerState.runRoom != nullptr
                                  ? g_RunnerState.runRoom->m_Deactive.m_pFirst
                                  : nullptr;
    }
    if (m_phase == PHASE_DEACTIVATED) {
        for (; m_pInactiveInstance != nullptr; m_pInactiveInstance = m_pInactiveInstance->m_pNext) {
            if (InstanceOfObject(m_pInactiveInstance, m_selector)) return m_pInactiveInstance;
        }
        m_phase = PHASE_DONE;
    }
    return nullptr;
}

void WithObjIterator::Next() {
    switch (m_phase) {
        case PHASE_SINGLE:
            // A single target is yielded once: the next read answers null.
            m_pSingle = nullptr;
            break;
        case PHASE_ALL:
            if (m_pRoomInstance != nullptr) m_pRoomInstance = m_pRoomInstance->m_pNext;
            break;
        case PHASE_OBJECT_LIST:
            m_pNode = m_pNode->m_pNext;
            if (m_pNode == nullptr || m_pNode->m_pObj == nullptr) {
                m_phase = PHASE_CHANGED;
                m_index = 0;
            }
            break;
        case PHASE_CHANGED:
        case PHASE_ACTIVATING:
            // Leaves the match just read; whether the following entry matches is settled by the
            // next read.
            ++m_index;
            break;
        case PHASE_DEACTIVATED:
            if (m_pInactiveInstance != nullptr) m_pInactiveInstance = m_pInactiveInstance->m_pNext;
            break;
        default:
            break;
    }
}
