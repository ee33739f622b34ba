// A link node that an instance carries for one engine list (the collision tracker's test and
// dirty lists, the with-iterators' collection list). A node that is on no list is linked to
// itself and names no list.
#pragma once

struct SInstanceLinkList;

struct SInstanceLink {
    SInstanceLink* m_pNext = this;
    SInstanceLink* m_pPrev = this;
    SInstanceLinkList* m_pList = nullptr;

    SInstanceLink() = default;
    // Links are places in lists, never values: a copy starts unlinked.
    SInstanceLink(const SInstanceLink&) : SInstanceLink() {}
    SInstanceLink& operator=(const SInstanceLink&) { return *this; }

    bool IsLinked() const { return m_pList != nullptr; }
    void Reset() {
        m_pNext = m_pPrev = this;
        m_pList = nullptr;
    }
};

// The head of a list of link nodes: first, last, where the node sits inside an instance, and
// the number of nodes.
struct SInstanceLinkList {
    SInstanceLink* m_pFirst = nullptr;
    SInstanceLink* m_pLast = nullptr;
    int m_linkOffset = 0;  // byte offset of the node inside CInstance
    int m_count = 0;

    // Appends the node at the tail; a node already on this list is moved there.
    void Append(SInstanceLink* link) {
        if (link->m_pList == this) Unlink(link);
        link->m_pList = this;
        link->m_pNext = nullptr;
        link->m_pPrev = m_pLast;
        if (m_pLast != nullptr) {
            m_pLast->m_pNext = link;
        } else {
            m_pFirst = link;
        }
        m_pLast = link;
        ++m_count;
    }
    // Links the node at the head; a node already on this list is moved there.
    void Prepend(SInstanceLink* link);
    void Unlink(SInstanceLink* link) {
        if (link->m_pList != this) return;
        if (link->m_pPrev != nullptr) {
            link->m_pPrev->m_pNext = link->m_pNext;
        } else {
            m_pFirst = link->m_pNext;
        }
        if (link->m_pNext != nullptr) {
            link->m_pNext->m_pPrev = link->m_pPrev;
        } else {
            m_pLast = link->m_pPrev;
        }
        link->Reset();
        --m_count;
    }
};
