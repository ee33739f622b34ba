/*
 * Appends and unlinks nodes at constant cost, while finding an instance walks from the head.
 * Removed nodes normally go onto a spare chain that the next insertion takes from first. Each
 * link, unlink and clear raises m_Changes, the number handed to the snapshot walk beside the
 * list's head.
 */
#include "runner/object/instance_list.h"

#include "runner/platform/memory_manager.h"

void CInstanceList::Add(CInstance* instance) {
    SInstanceListNode* node = m_pKept;
    if (node != nullptr) {
        m_pKept = node->m_pNext;
        // The next Add is a whole instance's construction away: its node is in cache by then.
        if (m_pKept != nullptr) __builtin_prefetch(m_pKept, 1);
        node->m_pNext = nullptr;
    } else {
        node = static_cast<SInstanceListNode*>(
            MemoryManager::Alloc(sizeof(SInstanceListNode), "Platform/SLinkedList", __LINE__, true));
    }
    node->m_pObj = instance;
    node->m_pPrev = m_pLast;
    if (m_pLast != nullptr) {
        m_pLast->m_pNext = node;
    } else {
        m_pFirst = node;
    }
    m_pLast = node;
    ++m_Count;
    ++m_Changes;
    // The snapshot is told of an append with the change count before and after it; Remove only
    // raises the count.
    m_Snapshot.Appended(node, m_Changes - 1, m_Changes);
}

bool CInstanceList::Remove(CInstance* instance) {
    for (SInstanceListNode* node = m_pFirst; node != nullptr; node = node->m_pNext) {
        if (node->m_pObj != instance) continue;
        if (node->m_pPrev != nullptr) {
            node->m_pPrev->m_pNext = node->m_pNext;
        } else {
            m_pFirst = node->m_pNext;
        }
        if (node->m_pNext != nullptr) {
            node->m_pNext->m_pPrev = node->m_pPrev;
        } else {
            m_pLast = node->m_pPrev;
        }
        if (MemoryManagerUsesSystemHeap()) {
            MemoryManager::Free(node);  // the sanitizer then sees a use after the unlink
        } else {
            // The spare chain uses m_pNext alone; m_pPrev stays stale until Add overwrites it.
            node->m_pObj = nullptr;
            node->m_pNext = m_pKept;
            m_pKept = node;
        }
        --m_Count;
        ++m_Changes;
        return true;
    }
    return false;
}

void CInstanceList::Clear() {
    SInstanceListNode* node = m_pFirst;
    while (node != nullptr) {
        // Read before the free, since the node is gone afterwards.
        SInstanceListNode* next = node->m_pNext;
        MemoryManager::Free(node);
        node = next;
    }
    m_pFirst = nullptr;
    m_pLast = nullptr;
    m_Count = 0;
    ++m_Changes;
    m_Snapshot.Reset();
    // Kept nodes are not reachable from m_pFirst, so they need a pass of their own.
    FreeKeptNodes();
}

void CInstanceList::FreeKeptNodes() {
    while (m_pKept != nullptr) {
        SInstanceListNode* next = m_pKept->m_pNext;
        MemoryManager::Free(m_pKept);
        m_pKept = next;
    }
}

bool CInstanceList::Contains(const CInstance* instance) const {
    for (SInstanceListNode* node = m_pFirst; node != nullptr; node = node->m_pNext) {
        if (node->m_pObj == instance) return true;
    }
    return false;
}
