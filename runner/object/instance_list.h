// The instance lists of an object definition: a doubly linked list of instance pointers with
// its count. Nodes (next, previous, instance: 24 bytes) come from the memory manager and new
// instances are appended at the tail. The list never owns the instances it names.
//
// An unlinked node is kept by its list for the next Add: a room's instances leave their lists by
// the thousand at its end and the next room's join them at its start, and a kept node is taken
// without the manager's lock or a walk of its free cells. The list holds at most as many nodes
// as it once held instances; Clear gives every one back.
#pragma once

#include <cstdint>

#include "runner/object/instance.h"
#include "runner/object/list_snapshot.h"

struct SInstanceListNode {
    SInstanceListNode* m_pNext;
    SInstanceListNode* m_pPrev;
    CInstance* m_pObj;
};

// A walk of an instance list visits the instances the nodes name (set when a node is made, never
// changed), and fetches ahead the line of each instance that the frame's passes read.
struct SInstanceOfNode {
    using Item = CInstance;
    static CInstance* Of(SInstanceListNode* node) { return node->m_pObj; }
    static const void* Ahead(const CInstance* instance) {
        return instance != nullptr ? instance->HotLine() : nullptr;
    }
};

class CInstanceList {
public:
    CInstanceList() = default;
    ~CInstanceList() { Clear(); }
    CInstanceList(const CInstanceList&) = delete;
    CInstanceList& operator=(const CInstanceList&) = delete;

    // Appends a node for the instance at the tail.
    void Add(CInstance* instance);
    // Unlinks the first node (from the head) holding the instance, kept for the next Add; false
    // when none.
    bool Remove(CInstance* instance);
    // Frees every node, kept ones too; the instances are untouched.
    void Clear();
    bool Contains(const CInstance* instance) const;

    // Range iteration from head to tail (the current node may not be removed meanwhile).
    class iterator {
    public:
        explicit iterator(SInstanceListNode* node) : m_node(node) {}
        CInstance* operator*() const { return m_node->m_pObj; }
        iterator& operator++() {
            m_node = m_node->m_pNext;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_node == other.m_node; }

    private:
        SInstanceListNode* m_node;
    };
    iterator begin() const { return iterator(m_pFirst); }
    iterator end() const { return iterator(nullptr); }

    // Visits the nodes' instances head to tail, each node's successor read before its visit (which
    // may add to or take from the list), through the list's snapshot (list_snapshot.h).
    template <typename Visit, typename Follow = SNoFollower<CInstance>>
    void ForEachInstance(Visit visit, Follow follow = Follow()) {
        m_Snapshot.Walk(m_pFirst, m_Changes, visit, follow);
    }

    SInstanceListNode* m_pFirst = nullptr;
    SInstanceListNode* m_pLast = nullptr;
    int32_t m_Count = 0;
    uint64_t m_Changes = 0;  // links and unlinks so far

private:
    void FreeKeptNodes();

    SInstanceListNode* m_pKept = nullptr;  // unlinked nodes, chained by m_pNext
    CListSnapshot<SInstanceListNode, SInstanceOfNode> m_Snapshot;
};
