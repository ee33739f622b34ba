// The growable arrays of instance pointers through which a step's changes wait for the room:
// the activation queue, the object-change queue and the depth-change queue, and the cached
// active and deactivated lists of the activation builtins.
#pragma once

#include <cstdint>

class CInstance;

class CInstanceQueue {
public:
    // Room for this many instances at the first append; the capacity doubles when full.
    static constexpr int32_t kInitialCapacity = 32;

    CInstanceQueue() = default;
    ~CInstanceQueue();
    CInstanceQueue(const CInstanceQueue&) = delete;
    CInstanceQueue& operator=(const CInstanceQueue&) = delete;

    void Append(CInstance* instance);
    // Appends unless the instance is queued already.
    void AppendUnique(CInstance* instance) {
        if (!Contains(instance)) Append(instance);
    }
    bool Contains(const CInstance* instance) const;
    // Removes every occurrence, keeping the order of the others; true when one was found.
    bool Remove(const CInstance* instance);
    void Clear() { m_count = 0; }

    int32_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    CInstance* operator[](int32_t index) const { return m_pElements[index]; }
    CInstance** begin() const { return m_pElements; }
    CInstance** end() const { return m_pElements + m_count; }

    CInstance** m_pElements = nullptr;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
};

// Instances whose activation changed against the room list they sit on.
extern CInstanceQueue g_InstanceActivateDeactive;
// Instances whose object changed this step and whose object lists are not yet relinked.
extern CInstanceQueue g_InstanceChangeArray;
// Instances whose depth must be re-sorted in the room's active list.
extern CInstanceQueue g_InstanceChangeDepth;

struct InstanceQueueState {
    // The room must rebuild its cached active and deactivated lists at the next use.
    bool activeListDirty = true;
    bool deactiveListDirty = true;
};
extern InstanceQueueState g_InstanceQueue;
