// The array walk of a linked list visits exactly the nodes that following the links (each
// successor read before its visit) would: unchanged lists, visits that append, unlink or relink
// nodes, nested walks, and arrays kept across appends at the tail.
#include "runner/object/list_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Node {
    int value;
    Node* m_pNext = nullptr;
    Node* m_pPrev = nullptr;
};

// A doubly linked list that counts its changes, as the engine's lists do.
struct List {
    Node* first = nullptr;
    Node* last = nullptr;
    uint64_t changes = 0;
    CListSnapshot<Node> snapshot;
    std::vector<std::unique_ptr<Node>> owned;

    Node* Append(int value) {
        owned.push_back(std::make_unique<Node>(Node{value}));
        Node* node = owned.back().get();
        node->m_pPrev = last;
        (last != nullptr ? last->m_pNext : first) = node;
        last = node;
        ++changes;
        snapshot.Appended(node, changes - 1, changes);
        return node;
    }
    Node* InsertFront(int value) {
        owned.push_back(std::make_unique<Node>(Node{value}));
        Node* node = owned.back().get();
        node->m_pNext = first;
        (first != nullptr ? first->m_pPrev : last) = node;
        first = node;
        ++changes;
        return node;
    }
    void Unlink(Node* node) {
        (node->m_pPrev != nullptr ? node->m_pPrev->m_pNext : first) = node->m_pNext;
        (node->m_pNext != nullptr ? node->m_pNext->m_pPrev : last) = node->m_pPrev;
        node->m_pNext = node->m_pPrev = nullptr;
        ++changes;
    }
    Node* Find(int value) {
        for (Node* node = first; node != nullptr; node = node->m_pNext) {
            if (node->value == value) return node;
        }
        return nullptr;
    }
};

// The same visits over two copies of a list: following the links, and through the snapshot.
std::vector<int> Linked(List& list, const std::function<void(List&, Node*)>& act) {
    std::vector<int> seen;
    for (Node* node = list.first; node != nullptr;) {
        Node* next = node->m_pNext;
        seen.push_back(node->value);
        act(list, node);
        node = next;
    }
    return seen;
}
std::vector<int> Snapshot(List& list, const std::function<void(List&, Node*)>& act) {
    std::vector<int> seen;
    list.snapshot.Walk(list.first, list.changes, [&](Node* node) {
        seen.push_back(node->value);
        act(list, node);
    });
    return seen;
}

TEST(ListSnapshotTest, VisitsWhatFollowingTheLinksVisits) {
    struct Case {
        const char* what;
        std::function<void(List&, Node*)> act;
    };
    const Case cases[] = {
        {"nothing changes", [](List&, Node*) {}},
        {"the third visit appends two nodes",
         [](List& list, Node* node) {
             if (node->value == 3) {
                 list.Append(100);
                 list.Append(101);
             }
         }},
        {"the second visit unlinks a later node",
         [](List& list, Node* node) {
             if (node->value == 2) list.Unlink(list.Find(4));
         }},
        {"the second visit unlinks an earlier node and inserts at the front",
         [](List& list, Node* node) {
             if (node->value == 2) {
                 list.Unlink(list.Find(1));
                 list.InsertFront(50);
             }
         }},
        {"every visit appends until 8 nodes were added",
         [](List& list, Node*) {
             if (list.owned.size() < 14) list.Append(static_cast<int>(list.owned.size()) * 10);
         }},
        {"a visit walks the list again",
         [](List& list, Node* node) {
             if (node->value == 1) {
                 int sum = 0;
                 list.snapshot.Walk(list.first, list.changes, [&](Node* inner) { sum += inner->value; });
                 EXPECT_EQ(sum, 21);
             }
         }},
        {"a nested walk after a change rebuilds the array the outer walk was using",
         [](List& list, Node* node) {
             if (node->value == 2) {
                 list.InsertFront(60);
                 list.snapshot.Walk(list.first, list.changes, [](Node*) {});
                 list.Append(70);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List linked, walked;
        for (int value = 1; value <= 6; ++value) {
            linked.Append(value);
            walked.Append(value);
        }
        // An array taken before, so the walk starts from a kept array.
        walked.snapshot.Walk(walked.first, walked.changes, [](Node*) {});
        EXPECT_EQ(Snapshot(walked, c.act), Linked(linked, c.act));
        // And the next walk, over the changed list, agrees as well.
        EXPECT_EQ(Snapshot(walked, [](List&, Node*) {}), Linked(linked, [](List&, Node*) {}));
    }
}

TEST(ListSnapshotTest, AppendsAtTheTailKeepTheArray) {
    List list;
    for (int value = 1; value <= 3; ++value) list.Append(value);
    std::vector<int> seen;
    list.snapshot.Walk(list.first, list.changes, [&](Node* node) { seen.push_back(node->value); });
    list.Append(4);
    list.Unlink(list.Find(2));
    list.Append(5);  // after an unlink the array is not current: it is rebuilt on the next walk
    seen.clear();
    list.snapshot.Walk(list.first, list.changes, [&](Node* node) { seen.push_back(node->value); });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5}));
    list.snapshot.Reset();
    seen.clear();
    list.snapshot.Walk(list.first, list.changes, [&](Node* node) { seen.push_back(node->value); });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5}));
}

// A list that grows from empty by appends is walked from its array from the first walk on; the
// first change that is no append at the tail makes the walk follow the links again. (A link cut
// behind the list's back shows which of the two a walk read.)
TEST(ListSnapshotTest, AListGrownFromEmptyByAppendsHasItsArrayAtOnce) {
    List list;
    for (int value = 1; value <= 3; ++value) list.Append(value);
    list.first->m_pNext = nullptr;
    std::vector<int> seen;
    list.snapshot.Walk(list.first, list.changes, [&](Node* node) { seen.push_back(node->value); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    list.InsertFront(0);
    seen.clear();
    list.snapshot.Walk(list.first, list.changes, [&](Node* node) { seen.push_back(node->value); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

}  // namespace
