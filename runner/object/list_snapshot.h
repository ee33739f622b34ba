// Walking a linked list of nodes in order, as a walk that reads each node's successor before
// visiting the node does, but from an array of the nodes that is kept while the list does not
// change. Following the links makes every load wait for the one before; from the array the loads
// of consecutive nodes overlap, which is what a pass over thousands of instances a frame spends
// most of its time on.
//
// The list counts its changes (every link and unlink); the array is rebuilt when the count has
// moved since it was taken. A visit that changes the list ends the array walk, and the rest of
// the walk follows the links from the successor read before that visit: exactly the nodes the
// plain walk would reach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a walk asks the processor to fetch ahead: the item a few steps on (the address alone, from
// the array) and, closer, what the visit will read through that item.
template <typename Item>
struct SNoFollower {
    void operator()(const Item*) const {}
};

// What a walk visits of each node: the node itself; fetched ahead, its link (the line a walk
// reads first).
template <typename Node>
struct SNodeItself {
    using Item = Node;
    static Item* Of(Node* node) { return node; }
    static const void* Ahead(const Item* item) { return &item->m_pNext; }
};

// The array holds each node with the item the walk visits (`Project::Of(node)`, which must not
// change while the node is linked; `Project::Ahead(item)` is what is fetched first): a list of
// nodes that point at what they list (an object's instance list) is then walked without loading
// the nodes at all.
template <typename Node, typename Project = SNodeItself<Node>>
class CListSnapshot {
public:
    using Item = typename Project::Item;
    // Items fetched this many steps ahead; what they lead to, half as many.
    static constexpr size_t kFetchAhead = 16;

    // Visits the item of every node from `first` on; `changes` is the list's change count, read
    // again after each visit. `follow` is given the item kFetchAhead / 2 steps ahead, to fetch
    // what the visit reads through it.
    template <typename Visit, typename Follow = SNoFollower<Item>>
    void Walk(Node* first, const uint64_t& changes, Visit visit, Follow follow = Follow()) {
        const uint64_t taken = changes;
        if (m_taken != taken || !m_valid) {
            m_entries.clear();
            for (Node* node = first; node != nullptr; node = node->m_pNext)
                m_entries.push_back({node, Project::Of(node)});
            m_taken = taken;
            m_valid = true;
        }
        // A visit may walk this list again (and, after a change, rebuild the array): the array is
        // not touched once the count has moved.
        const Entry* entries = m_entries.data();
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kFetchAhead < count) __builtin_prefetch(Project::Ahead(entries[i + kFetchAhead].item));
            if (i + kFetchAhead / 2 < count) follow(entries[i + kFetchAhead / 2].item);
            // Until a visit changes the list, the array's next node is the node's successor.
            Node* next = i + 1 < count ? entries[i + 1].node : nullptr;
            visit(entries[i].item);
            if (changes != taken) {
                for (Node* node = next; node != nullptr; node = next) {
                    next = node->m_pNext;
                    visit(Project::Of(node));
                }
                return;
            }
        }
    }

    // A node linked at the tail of the list: when the array was up to date before that change
    // (`before`, the count the change moved from), it stays so by taking the node at its end.
    void Appended(Node* node, uint64_t before, uint64_t after) {
        if (!m_valid || m_taken != before) return;
        m_entries.push_back({node, Project::Of(node)});
        m_taken = after;
    }

    // Forgets the array (its nodes may be freed without the list counting a change).
    void Reset() {
        m_entries.clear();
        m_valid = false;
    }

private:
    struct Entry {
        Node* node;
        Item* item;
    };
    std::vector<Entry> m_entries;
    // A list starts empty with no change counted: the empty array is its array, and appends keep
    // it so (a room's instances, made one after another, are walked from the array at once).
    uint64_t m_taken = 0;
    bool m_valid = true;
};
