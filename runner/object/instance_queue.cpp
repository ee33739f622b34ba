/*
 * Keeps instance pointers in flat arrays that only Append enlarges, for the four shared objects
 * defined here. The instances are not owned: destroying a queue frees the pointer array alone.
 */
#include "runner/object/instance_queue.h"

#include <cstdlib>
#include <cstring>

#include "runner/platform/memory_manager.h"

CInstanceQueue g_InstanceActivateDeactive;
CInstanceQueue g_InstanceChangeArray;
CInstanceQueue g_InstanceChangeDepth;
InstanceQueueState g_InstanceQueue;

CInstanceQueue::~CInstanceQueue() {
    MemoryManager::Free(m_pElements);
}

void CInstanceQueue::Append(CInstance* instance) {
    if (m_count == m_capacity) {
        // Capacities run 32, 64, 128: the 33rd append reallocates from 32 to 64.
        int32_t capacity = m_capacity == 0 ? kInitialCapacity : m_capacity * 2;
        void* grown = MemoryManager::ReAlloc(m_pElements, sizeof(CInstance*) * static_cast<size_t>(capacity),
                                             __FILE__, __LINE__, false);
        if (grown == nullptr) std::abort();  // the failure hook has reported it
        m_pElements = static_cast<CInstance**>(grown);
        m_capacity = capacity;
    }
    m_pElements[m_count++] = instance;
}

bool CInstanceQueue::Contains(const CInstance* instance) const {
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_pElements[i] == instance) return true;
    }
    return false;
}

bool CInstanceQueue::Remove(const CInstance* instance) {
    int32_t kept = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        // The write index never passes the read index, so no unread pointer is lost: removing B
        // from A B C B leaves A C, and kept is 2 against a count of 4.
        if (m_pElements[i] != instance) m_pElements[kept++] = m_pElements[i];
    }
    bool found = kept != m_count;
    m_count = kept;
    return found;
}
