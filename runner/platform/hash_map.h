// The engine's open-addressing hash map: Robin Hood linear probing with backward-shift
// deletion. Each entry stores its 31-bit hash (0 marks an empty entry), so probing compares
// integers before keys. The table order is visible to scripts (struct member order), so
// every insert, growth and deletion follows one fixed procedure.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "runner/platform/memory_manager.h"

// Hash of a key, before masking to 31 bits. The primary form hashes object pointers; other key
// types specialise it (an int form and a C-string form follow).
template <typename Key>
inline uint32_t CHashMapCalculateHash(Key key) {
    static_assert(std::is_pointer_v<Key>, "key type needs its own CHashMapCalculateHash");
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) >> 6) * 7u + 1u;
}

// Knuth's multiplicative hashing with the golden-ratio multiplier.
template <>
inline uint32_t CHashMapCalculateHash<int>(int key) {
    return static_cast<uint32_t>(key) * 0x9E3779B1u + 1u;
}

// MurmurHash3 (32-bit, seed 0) of the text's bytes; a null text hashes as the empty text.
template <>
uint32_t CHashMapCalculateHash<const char*>(const char* key);

template <typename Key>
inline bool CHashMapCompareKeys(Key a, Key b) {
    return a == b;
}

template <>
inline bool CHashMapCompareKeys<const char*>(const char* a, const char* b) {
    return a == b || (a != nullptr && b != nullptr && strcmp(a, b) == 0);
}

template <typename Key, typename Value, int Bits>
class CHashMap {
    // Entries live in zeroed memory and are moved bytewise.
    static_assert(std::is_trivially_copyable_v<Key> && std::is_trivially_copyable_v<Value>);

public:
    struct Element {
        Value v;
        Key k;
        uint32_t hash;  // 31 bits; 0 = empty
    };
    // Runs on an entry before it is removed or replaced (value address, entry address).
    using Deleter = void (*)(Value* value, Element* element);

    CHashMap() { Allocate(1 << Bits); }
    ~CHashMap() {
        CallDeleterOnAll();
        MemoryManager::Free(m_elements);
    }
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;

    // The stored hash of a key. A key whose hash masks to 0 would read as an empty entry and be
    // lost, so it takes 1 instead (keys are compared on every match, so sharing a hash is safe).
    static uint32_t HashOf(Key key) {
        uint32_t hash = CHashMapCalculateHash<Key>(key) & 0x7FFFFFFFu;
        return hash != 0 ? hash : 1u;
    }

    int Distance(int index, uint32_t hash) const {
        return (index + m_curSize - static_cast<int>(hash & m_curMask)) & m_curMask;
    }

    // The entry holding the key, or null. The probe stops at an empty entry or once it has gone
    // further than the entry under it is from its home (the key cannot lie beyond).
    Element* FindElement(Key key) const { return FindElement(key, HashOf(key)); }
    // As above with the key's HashOf already at hand (a key looked up and then inserted is
    // hashed once).
    Element* FindElement(Key key, uint32_t hash) const {
        int index = static_cast<int>(hash & m_curMask);
        for (int distance = 0;; ++distance) {
            Element* element = &m_elements[index];
            if (element->hash == 0 || distance > Distance(index, element->hash)) return nullptr;
            if (element->hash == hash && CHashMapCompareKeys<Key>(element->k, key)) return element;
            index = (index + 1) & m_curMask;
        }
    }

    // Adds the key, or gives an existing key the new value (and the new key object, so a map that
    // owns its keys releases the old one in its deleter).
    void Insert(Key key, Value value) { Insert(key, value, HashOf(key)); }
    void Insert(Key key, Value value, uint32_t hash) {
        if (m_numUsed > m_growThreshold) Grow();
        ++m_numUsed;
        InsertHashed(hash, key, value);
    }

    // Removes the key; false when it is not there.
    bool Delete(Key key) {
        Element* element = FindElement(key);
        if (element == nullptr) return false;
        if (m_deleter) m_deleter(&element->v, element);
        int index = static_cast<int>(element - m_elements);
        for (;;) {
            int next = (index + 1) & m_curMask;
            const Element& following = m_elements[next];
            if (following.hash == 0 || static_cast<int>(following.hash & m_curMask) == next) break;
            m_elements[index] = following;
            index = next;
        }
        memset(static_cast<void*>(&m_elements[index]), 0, sizeof(Element));
        --m_numUsed;
        return true;
    }

    void Grow() { Rebuild(m_curSize * 2); }

    // Grows in one rebuild, when needed, to the smallest doubling of the table whose threshold
    // holds `entries`: inserting up to that many then grows it no further.
    void Reserve(int32_t entries) {
        int size = m_curSize > 0 ? m_curSize : 8;
        while (static_cast<int>(size * 0.6) < entries) size *= 2;
        if (size > m_curSize) Rebuild(size);
    }

    // Rebuilds at the smallest power of two (at least 8) that holds the entries at 60 percent,
    // when that is smaller than the current size.
    void Shrink() {
        int target = static_cast<int>(m_numUsed * 1.6666666);
        int size = 8;
        while (size < target) size *= 2;
        if (size < m_curSize) Rebuild(size);
    }

    // Empties the map at its current size, running the deleter on every entry.
    void Clear() {
        CallDeleterOnAll();
        memset(static_cast<void*>(m_elements), 0, sizeof(Element) * static_cast<size_t>(m_curSize));
        m_numUsed = 0;
    }

    // Iteration over the used entries in table order.
    class iterator {
    public:
        iterator(Element* element, Element* end) : m_element(element), m_end(end) { Skip(); }
        Element& operator*() const { return *m_element; }
        Element* operator->() const { return m_element; }
        iterator& operator++() {
            ++m_element;
            Skip();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_element == other.m_element; }

    private:
        void Skip() {
            while (m_element != m_end && m_element->hash == 0) ++m_element;
        }
        Element* m_element;
        Element* m_end;
    };
    iterator begin() const { return iterator(m_elements, m_elements + m_curSize); }
    iterator end() const { return iterator(m_elements + m_curSize, m_elements + m_curSize); }

    int32_t m_curSize = 0;
    int32_t m_numUsed = 0;
    int32_t m_curMask = 0;
    int32_t m_growThreshold = 0;
    Element* m_elements = nullptr;
    Deleter m_deleter = nullptr;

private:
    void Allocate(int size) {
        m_curSize = size;
        m_curMask = size - 1;
        m_growThreshold = static_cast<int>(size * 0.6);
        m_numUsed = 0;
        m_elements = static_cast<Element*>(
            MemoryManager::Alloc(sizeof(Element) * static_cast<size_t>(size), __FILE__, __LINE__, true));
    }

    // Robin Hood placement: the carried entry takes the place of a resident that is closer to
    // its home, and the resident is carried on.
    void InsertHashed(uint32_t hash, Key key, Value value) {
        Element carried;
        carried.v = value;
        carried.k = key;
        carried.hash = hash;
        int index = static_cast<int>(hash & m_curMask);
        for (int distance = 0;; ++distance) {
            Element* element = &m_elements[index];
            if (element->hash == 0) {
                *element = carried;
                return;
            }
            int residentDistance = Distance(index, element->hash);
            if (residentDistance < distance) {
                std::swap(carried, *element);
                distance = residentDistance;
            } else if (residentDistance == distance && element->hash == carried.hash &&
                       CHashMapCompareKeys<Key>(element->k, carried.k)) {
                if (m_deleter) m_deleter(&element->v, element);
                element->v = carried.v;
                element->k = carried.k;
                --m_numUsed;
                return;
            }
            index = (index + 1) & m_curMask;
        }
    }

    // Re-inserts every entry, in table order, into a new table of the given size.
    void Rebuild(int size) {
        Element* old = m_elements;
        int oldSize = m_curSize;
        Allocate(size);
        for (int i = 0; i < oldSize; ++i) {
            if (old[i].hash == 0) continue;
            ++m_numUsed;
            InsertHashed(old[i].hash, old[i].k, old[i].v);
        }
        MemoryManager::Free(old);
    }

    void CallDeleterOnAll() {
        if (m_deleter == nullptr) return;
        for (int i = 0; i < m_curSize; ++i) {
            if (m_elements[i].hash != 0) m_deleter(&m_elements[i].v, &m_elements[i]);
        }
    }
};
