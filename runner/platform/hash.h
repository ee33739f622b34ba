// The engine's chained hash table: a fixed power-of-two array of buckets, each a doubly linked
// chain of nodes (previous, next, key, value pointer); the bucket of a key is key AND mask,
// new nodes go to the tail of their chain. A table made growing doubles its buckets once it holds
// more than two keys a bucket, so that a look-up walks a short chain however many keys it holds
// (each chain keeps its insertion order); any other never grows. Values are pointers the table
// may own: Clear and DeleteNode take a delete type saying what happens to them.
// A deleted node is kept for the next Insert (the id table loses a room's instances and takes
// the next room's by the thousand): the table holds at most as many nodes as it once held keys,
// and Clear gives every one back.
#pragma once

#include <cstdint>
#include <new>

#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"

enum eDeleteType : int {
    eDelete_None = 0,     // the values are left alone
    eDelete_Delete = 1,   // destructor and delete
    eDelete_Free = 2,     // the memory is freed, no destructor
    eDelete_DtorFree = 3  // destructor, then the memory is freed
};

template <typename T>
struct HashNode {
    HashNode* m_pPrev;
    HashNode* m_pNext;
    int32_t m_ID;
    T* m_pObj;
};

template <typename T>
class Hash {
public:
    struct Bucket {
        HashNode<T>* m_pFirst;
        HashNode<T>* m_pLast;
    };

    // `size` buckets, a power of two; a growing table starts with them.
    enum class Growth { Fixed, Doubling };
    explicit Hash(int32_t size, Growth growth = Growth::Fixed) : m_growing(growth == Growth::Doubling) {
        m_HashingMask = size - 1;
        m_pHashingTable = static_cast<Bucket*>(MemoryManager::Alloc(
            sizeof(Bucket) * static_cast<size_t>(size), "Platform/Hash", __LINE__, true));
    }
    ~Hash() {
        Clear(eDelete_None);
        MemoryManager::Free(m_pHashingTable);
    }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    int32_t Size() const { return m_HashingMask + 1; }
    Bucket& BucketOf(int32_t key) const {
        return m_pHashingTable[static_cast<uint32_t>(key) & static_cast<uint32_t>(m_HashingMask)];
    }

    // Appends a node for the key at the tail of its chain (keys are not checked for repeats).
    HashNode<T>* Insert(int32_t key, T* value) {
        HashNode<T>* node = m_pKept;
        if (node != nullptr) {
            m_pKept = node->m_pNext;
            node->m_pNext = nullptr;
        } else {
            node = static_cast<HashNode<T>*>(
                MemoryManager::Alloc(sizeof(HashNode<T>), "Platform/Hash", __LINE__, true));
        }
        node->m_ID = key;
        node->m_pObj = value;
        Bucket& bucket = BucketOf(key);
        node->m_pPrev = bucket.m_pLast;
        if (bucket.m_pLast != nullptr) {
            bucket.m_pLast->m_pNext = node;
        } else {
            bucket.m_pFirst = node;
        }
        bucket.m_pLast = node;
        ++m_Count;
        if (m_growing && m_Count / kKeysPerBucket > m_HashingMask) Grow();
        return node;
    }

    // The first node of the key, or null.
    HashNode<T>* FindNode(int32_t key) const {
        for (HashNode<T>* node = BucketOf(key).m_pFirst; node != nullptr; node = node->m_pNext) {
            if (node->m_ID == key) return node;
        }
        return nullptr;
    }
    T* Find(int32_t key) const {
        HashNode<T>* node = FindNode(key);
        return node != nullptr ? node->m_pObj : nullptr;
    }

    // Unlinks and frees a node, treating its value by the delete type.
    void DeleteNode(HashNode<T>* node, eDeleteType type) {
        Bucket& bucket = BucketOf(node->m_ID);
        if (node->m_pPrev != nullptr) {
            node->m_pPrev->m_pNext = node->m_pNext;
        } else {
            bucket.m_pFirst = node->m_pNext;
        }
        if (node->m_pNext != nullptr) {
            node->m_pNext->m_pPrev = node->m_pPrev;
        } else {
            bucket.m_pLast = node->m_pPrev;
        }
        DeleteValue(node->m_pObj, type);
        --m_Count;
        // Where the C library's heap serves (sanitizer builds) every node is freed, so that a use
        // after its deletion is still caught.
        if (MemoryManagerUsesSystemHeap()) {
            MemoryManager::Free(node);
            return;
        }
        node->m_pObj = nullptr;
        node->m_pPrev = nullptr;
        node->m_pNext = m_pKept;
        m_pKept = node;
    }
    // Removes the key's first node; false when absent.
    bool Delete(int32_t key, eDeleteType type) {
        HashNode<T>* node = FindNode(key);
        if (node == nullptr) return false;
        DeleteNode(node, type);
        return true;
    }

    // Empties every bucket, treating the values by the delete type.
    void Clear(eDeleteType type) {
        for (int32_t i = m_HashingMask; i >= 0; --i) {
            HashNode<T>* node = m_pHashingTable[i].m_pFirst;
            while (node != nullptr) {
                HashNode<T>* next = node->m_pNext;
                DeleteValue(node->m_pObj, type);
                MemoryManager::Free(node);
                --m_Count;
                node = next;
            }
            m_pHashingTable[i].m_pFirst = nullptr;
            m_pHashingTable[i].m_pLast = nullptr;
        }
        while (m_pKept != nullptr) {
            HashNode<T>* next = m_pKept->m_pNext;
            MemoryManager::Free(m_pKept);
            m_pKept = next;
        }
        if (m_Count != 0) AssertFailed("m_Count == 0", "../Platform/Hash", 262);
    }

    // Calls fn(key, value) for every node in bucket order, each chain from first to last.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (int32_t i = 0; i <= m_HashingMask; ++i) {
            for (HashNode<T>* node = m_pHashingTable[i].m_pFirst; node != nullptr; node = node->m_pNext) {
                fn(node->m_ID, node->m_pObj);
            }
        }
    }

    Bucket* m_pHashingTable = nullptr;
    int32_t m_HashingMask = 0;
    int32_t m_Count = 0;

private:
    static constexpr int32_t kKeysPerBucket = 2;
    static constexpr int32_t kMostBuckets = 1 << 24;

    // Doubles the buckets. A new bucket's keys all come from one old bucket (the new mask has
    // one bit more), so appending each old chain in order keeps every new chain in insertion order.
    void Grow() {
        if (m_HashingMask + 1 >= kMostBuckets) return;
        int32_t size = (m_HashingMask + 1) * 2;
        auto* grown = static_cast<Bucket*>(MemoryManager::Alloc(sizeof(Bucket) * static_cast<size_t>(size),
                                                                "Platform/Hash", __LINE__, true));
        if (grown == nullptr) return;
        Bucket* old = m_pHashingTable;
        int32_t oldSize = m_HashingMask + 1;
        m_pHashingTable = grown;
        m_HashingMask = size - 1;
        for (int32_t i = 0; i < oldSize; ++i) {
            for (HashNode<T>* node = old[i].m_pFirst; node != nullptr;) {
                HashNode<T>* next = node->m_pNext;
                Bucket& bucket = BucketOf(node->m_ID);
                node->m_pPrev = bucket.m_pLast;
                node->m_pNext = nullptr;
                if (bucket.m_pLast != nullptr) {
                    bucket.m_pLast->m_pNext = node;
                } else {
                    bucket.m_pFirst = node;
                }
                bucket.m_pLast = node;
                node = next;
            }
        }
        MemoryManager::Free(old);
    }

    bool m_growing = false;
    HashNode<T>* m_pKept = nullptr;  // deleted nodes, chained by m_pNext

    static void DeleteValue(T* value, eDeleteType type) {
        if (value == nullptr) return;
        switch (type) {
            case eDelete_Delete:
                delete value;
                break;
            case eDelete_Free:
                MemoryManager::Free(value);
                break;
            case eDelete_DtorFree:
                value->~T();
                MemoryManager::Free(value);
                break;
            default:
                break;
        }
    }
};
