// A growable array of pointers with holes: the engine's name tables use it.
#pragma once

#include <cstddef>

#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"

// The array does not own what its entries point at, and has no destructor: the global tables
// built on it live until the program exits; other owners call Free().
template <typename T>
class cARRAY_OF_POINTERS {
public:
    // The entry array is allocated on first use (a global table then needs no allocator during
    // static initialisation); it grows by `growth` entries at a time.
    constexpr explicit cARRAY_OF_POINTERS(int growth = 8) : m_Growth(growth) {}

    int Length() const { return m_Length; }  // capacity
    int Count() const { return m_Count; }    // one past the highest used entry
    // The entry, or null for an empty entry or an index outside the used range.
    T* Get(int i) const { return i >= 0 && i < m_Count ? m_pArray[i] : nullptr; }

    // Stores the pointer in the first empty entry below the count, or appends it (growing by
    // the growth step); answers the entry's index. Appending beyond the capacity with a growth
    // step of 0 fails the assertion "i < Length" and stores nothing (answer -1).
    int AddPointer(T* pointer) {
        for (int i = 0; i < m_Count; ++i) {
            if (m_pArray[i] == nullptr) {
                m_pArray[i] = pointer;
                return i;
            }
        }
        int i = m_Count;
        if (i >= m_Length && m_Growth > 0) SetLength(m_Length + m_Growth);
        if (!(i < m_Length)) {
            AssertFailed("i < Length", __FILE__, __LINE__);
            return -1;
        }
        m_pArray[i] = pointer;
        m_Count = i + 1;
        return i;
    }

    // Stores the pointer at entry i, which must lie below the capacity (else the assertion
    // "i < Length" fails and nothing is stored); the count grows to at least i + 1.
    bool SetPointer(int i, T* pointer) {
        if (i < 0 || !(i < m_Length)) {
            AssertFailed("i < Length", __FILE__, __LINE__);
            return false;
        }
        m_pArray[i] = pointer;
        if (i >= m_Count) m_Count = i + 1;
        return true;
    }

    // Changes the capacity, keeping the entries that fit; new entries are empty. The capacity
    // stays as it was when no memory can be had.
    void SetLength(int capacity) {
        if (capacity <= 0) {
            Free();
            return;
        }
        void* grown = MemoryManager::ReAlloc(m_pArray, sizeof(T*) * static_cast<size_t>(capacity), __FILE__,
                                             __LINE__, false);
        if (grown == nullptr) return;
        m_pArray = static_cast<T**>(grown);
        for (int i = m_Length; i < capacity; ++i) m_pArray[i] = nullptr;
        m_Length = capacity;
        if (m_Count > capacity) m_Count = capacity;
    }

    // Frees the entry array (not what the entries point at); capacity and count become 0.
    void Free() {
        MemoryManager::Free(m_pArray);
        m_pArray = nullptr;
        m_Length = 0;
        m_Count = 0;
    }

    int m_Length = 0;
    int m_Count = 0;
    int m_Growth;
    T** m_pArray = nullptr;
};
