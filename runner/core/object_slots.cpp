#include "runner/core/object_slots.h"

#include <cstdlib>

#include "runner/core/gc_generations.h"
#include "runner/core/object_base.h"
#include "runner/platform/memory_manager.h"

constinit ZVSlot<ZVObjectBase> g_slotObjects;

namespace {
bool InCollectedRange(int32_t index) {
    return index >= g_GCrangestart && index < g_GCrangeend;
}

void* Resize(void* block, size_t bytes) {
    void* grown = MemoryManager::ReAlloc(block, bytes, __FILE__, __LINE__, false);
    if (grown == nullptr) std::abort();  // the failure hook has reported it
    return grown;
}
}  // namespace

template <typename T>
void ZVSlot<T>::PushFree(int32_t index) {
    if (m_freeCount >= m_freeStackCapacity) {
        int32_t capacity = m_freeStackCapacity < m_capacity ? m_capacity : m_freeStackCapacity * 2;
        if (capacity <= m_freeCount) capacity = m_freeCount + 1;
        m_pFreeStack =
            static_cast<int32_t*>(Resize(m_pFreeStack, sizeof(int32_t) * static_cast<size_t>(capacity)));
        m_freeStackCapacity = capacity;
    }
    m_pFreeStack[m_freeCount++] = index;
}

// The new entries are empty; their indices go on the stack highest first, so the lowest is
// handed out first.
template <typename T>
void ZVSlot<T>::Grow(int32_t capacity) {
    int32_t old = m_capacity;
    m_pObjects = static_cast<T**>(Resize(m_pObjects, sizeof(T*) * static_cast<size_t>(capacity)));
    for (int32_t i = old; i < capacity; ++i) m_pObjects[i] = nullptr;
    m_capacity = capacity;
    for (int32_t i = capacity - 1; i >= old; --i) PushFree(i);
}

// An empty entry outside the collected range: from the hint up to the range start, then from
// above the range (or the hint) to the end and round from 0, then from the range end up to the
// hint. Growth keeps more entries than the range holds, so one is always found.
template <typename T>
int32_t ZVSlot<T>::ScanForFree() const {
    int32_t start = g_GCrangestart;
    int32_t end = g_GCrangeend;
    for (int32_t i = m_lowestFree; i < start && i < m_capacity; ++i) {
        if (m_pObjects[i] == nullptr) return i;
    }
    for (int32_t i = end > m_lowestFree ? end : m_lowestFree; i < m_capacity; ++i) {
        if (m_pObjects[i] == nullptr) return i;
    }
    int32_t wrapEnd = m_lowestFree < start ? m_lowestFree : start;
    for (int32_t i = 0; i < wrapEnd; ++i) {
        if (m_pObjects[i] == nullptr) return i;
    }
    for (int32_t i = end; i < m_lowestFree && i < m_capacity; ++i) {
        if (m_pObjects[i] == nullptr) return i;
    }
    return -1;
}

template <typename T>
int32_t ZVSlot<T>::allocSlot(T* object) {
    if (m_capacity == 0) Grow(SLOT_TABLE_INITIAL_CAPACITY);
    int32_t rangeSize = g_GCrangeend > g_GCrangestart ? g_GCrangeend - g_GCrangestart : 0;
    if (m_used >= m_capacity - rangeSize) Grow((m_capacity + rangeSize) * 3 / 2);
    int32_t index = -1;
    while (m_freeCount > 0) {
        int32_t candidate = m_pFreeStack[--m_freeCount];
        if (!InCollectedRange(candidate) && candidate < m_capacity && m_pObjects[candidate] == nullptr) {
            index = candidate;
            break;
        }
    }
    if (index < 0) index = ScanForFree();
    if (index < 0) std::abort();  // cannot happen: growth keeps entries outside the range
    m_pObjects[index] = object;
    m_lowestFree = index;
    ++m_used;
    return index;
}

template <typename T>
void ZVSlot<T>::freeSlot(int32_t index) {
    if (index < 0 || index >= m_capacity) return;
    m_pObjects[index] = nullptr;
    PushFree(index);
    if (index < m_lowestFree) m_lowestFree = index;
    --m_used;
}

template class ZVSlot<ZVObjectBase>;
