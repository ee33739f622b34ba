// The spatial index: its invariants after long random runs of inserts, moves and removals (node
// fill, levels, covers, the pool's accounting), searches against a brute-force scan, the split of
// a full leaf, touching edges, removal with a stale rectangle, early stops and the line test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "runner/object/rtree.h"

namespace {

using Tree = RTree<int, float, float, 6, 2>;
using Rect = Tree::Rect;

// Stores the corners as given and does not reorder them, so callers must pass x1 <= x2 and y1 <=
// y2. CheckNode rejects inverted boxes, but equal corners are allowed and make a point.
Rect MakeRect(float x1, float y1, float x2, float y2) {
    Rect r;
    r.m_min[0] = x1;
    r.m_min[1] = y1;
    r.m_max[0] = x2;
    r.m_max[1] = y2;
    return r;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.m_min[0] <= inner.m_min[0] && outer.m_min[1] <= inner.m_min[1] &&
           outer.m_max[0] >= inner.m_max[0] && outer.m_max[1] >= inner.m_max[1];
}

// Two boxes are apart if one starts strictly after the other ends on some axis. Because the
// comparisons are strict, a shared edge counts as touching: for x ranges 0..10 and 10..15 the test
// 10 > 10 is false.
bool Touch(const Rect& a, const Rect& b) {
    return !(a.m_min[0] > b.m_max[0] || b.m_min[0] > a.m_max[0] || a.m_min[1] > b.m_max[1] ||
             b.m_min[1] > a.m_max[1]);
}

// Walks the tree and checks every invariant; fills the leaf entries found and counts the nodes.
void CheckNode(const Tree::Node* node, bool isRoot, std::map<int, Rect>& entries, int& nodes) {
    ++nodes;
    ASSERT_GE(node->m_level, 0);
    ASSERT_LE(node->m_count, Tree::MAXNODES);
    // The root is exempt from the minimum fill, since a small or emptied tree has nowhere else to
    // keep its few entries.
    if (!isRoot) {
        ASSERT_GE(node->m_count, Tree::MINNODES);
    }
    // An internal root with one branch would be a useless level, so it must have collapsed into
    // its child.
    if (isRoot && node->IsInternalNode()) {
        ASSERT_GE(node->m_count, 2);
    }
    for (int i = 0; i < node->m_count; ++i) {
        const Tree::Branch& branch = node->m_branch[i];
        ASSERT_LE(branch.m_rect.m_min[0], branch.m_rect.m_max[0]);
        ASSERT_LE(branch.m_rect.m_min[1], branch.m_rect.m_max[1]);
        if (node->IsLeaf()) {
            ASSERT_TRUE(entries.emplace(branch.m_data, branch.m_rect).second)
                << "entry twice: " << branch.m_data;
            continue;
        }
        // A step of exactly one level per generation puts all leaves at the same depth. It also
        // bounds this recursion, because a link back up the tree fails here before it is followed.
        ASSERT_EQ(branch.m_child->m_level, node->m_level - 1);
        // Each branch gets its own map, so its rectangle is compared only with entries beneath it.
        // Merging the map upwards then tests every entry against the covers of all its ancestors,
        // and a failed merge means that one id sits in two subtrees.
        std::map<int, Rect> below;
        // A fatal assertion inside the recursive call returns from that call only. The parent
        // carries on with a partly filled map, so one broken node can report several failures.
        CheckNode(branch.m_child, false, below, nodes);
        for (const auto& [data, rect] : below) {
            ASSERT_TRUE(Contains(branch.m_rect, rect)) << "the branch does not cover entry " << data;
            ASSERT_TRUE(entries.emplace(data, rect).second);
        }
    }
}

void CheckTree(const Tree& tree, const std::map<int, Rect>& expected) {
    std::map<int, Rect> entries;
    int nodes = 0;
    CheckNode(tree.m_root, true, entries, nodes);
    // Equal sizes plus the lookup of every expected id below prove that the tree holds no extra
    // entries and lacks none.
    ASSERT_EQ(entries.size(), expected.size());
    for (const auto& [data, rect] : expected) {
        auto found = entries.find(data);
        ASSERT_NE(found, entries.end()) << data;
        EXPECT_EQ(found->second.m_min[0], rect.m_min[0]);
        EXPECT_EQ(found->second.m_max[1], rect.m_max[1]);
    }
    // More outstanding nodes than the walk reached means some were never given back; fewer means a
    // node was given back while still linked, or was reached twice.
    EXPECT_EQ(tree.m_pool->Outstanding(), nodes) << "nodes lost or doubly used";
}

std::vector<int> SearchAll(Tree& tree, const Rect& query) {
    std::vector<int> hits;
    int found = 0;
    tree.SearchWith(tree.m_root, &query, found, [&](int data) {
        hits.push_back(data);
        return true;
    });
    EXPECT_EQ(found, static_cast<int>(hits.size()));
    // The tree reports hits in an order that depends on its shape, while BruteForce yields
    // ascending ids from its map, so sorting makes the two comparable.
    std::sort(hits.begin(), hits.end());
    return hits;
}

std::vector<int> BruteForce(const std::map<int, Rect>& entries, const Rect& query) {
    std::vector<int> hits;
    for (const auto& [data, rect] : entries) {
        if (Touch(rect, query)) hits.push_back(data);
    }
    return hits;
}

Rect RandomRect(std::mt19937& random) {
    std::uniform_real_distribution<float> position(-500.0f, 1500.0f), size(0.0f, 40.0f);
    float x = position(random), y = position(random);
    return MakeRect(x, y, x + size(random), y + size(random));
}

TEST(SpatialIndexTest, InvariantsHoldThroughAHundredThousandRandomInsertsMovesAndRemovals) {
    std::mt19937 random(1234);
    Tree tree;
    std::map<int, Rect> entries;
    // Ids only count upwards and are never reused, so a removed id that turns up again is a real
    // error.
    int next = 0;
    for (int step = 0; step < 100000; ++step) {
        // Values 0 to 3 insert, 4 to 7 move and 8 to 9 remove. Inserts outnumber removals by two
        // in ten, so the tree grows to roughly 20000 entries over the run.
        int choice = static_cast<int>(random() % 10);
        // An empty map forces an insert, which also keeps the modulo by entries.size() below from
        // dividing by zero.
        if (entries.empty() || choice < 4) {
            Rect rect = RandomRect(random);
            tree.Insert(rect, next);
            entries[next++] = rect;
        } else {
            auto it = entries.begin();
            std::advance(it, static_cast<long>(random() % entries.size()));
            // Removal finds the entry under its stored rectangle.
            ASSERT_FALSE(tree.Remove(it->second, it->first));
            if (choice < 8) {  // a move: out under the old box, in under the new
                Rect moved = RandomRect(random);
                tree.Insert(moved, it->first);
                it->second = moved;
            } else {
                entries.erase(it);
            }
        }
        if (step % 5000 == 0) {
            CheckTree(tree, entries);
            Rect query = RandomRect(random);
            query.m_max[0] += 200.0f;
            EXPECT_EQ(SearchAll(tree, query), BruteForce(entries, query));
        }
    }
    CheckTree(tree, entries);
    for (int i = 0; i < 200; ++i) {
        Rect query = RandomRect(random);
        EXPECT_EQ(SearchAll(tree, query), BruteForce(entries, query));
    }
    // Emptied entry by entry, the tree ends as one empty leaf.
    for (const auto& [data, rect] : entries) ASSERT_FALSE(tree.Remove(rect, data));
    EXPECT_TRUE(tree.m_root->IsLeaf());
    EXPECT_EQ(tree.m_root->m_count, 0);
    EXPECT_EQ(tree.m_pool->Outstanding(), 1);
}

TEST(SpatialIndexTest, SevenInsertsSplitTheLeafRootIntoTwoLeavesUnderALevelOneRoot) {
    Tree tree;
    std::map<int, Rect> entries;
    for (int i = 0; i < 7; ++i) {
        Rect rect = MakeRect(i * 10.0f, 0.0f, i * 10.0f + 5.0f, 5.0f);
        tree.Insert(rect, i);
        entries[i] = rect;
    }
    ASSERT_EQ(tree.m_root->m_level, 1);
    ASSERT_EQ(tree.m_root->m_count, 2);
    for (int i = 0; i < 2; ++i) {
        // The split shares out seven entries, and each leaf must keep at least two, so neither can
        // hold more than five.
        int count = tree.m_root->m_branch[i].m_child->m_count;
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 5);
    }
    CheckTree(tree, entries);
}

TEST(SpatialIndexTest, EdgesAndCornersThatOnlyTouchAreFoundAndAPointIsAnEntryAndAQuery) {
    Tree tree;
    tree.Insert(MakeRect(0, 0, 10, 10), 1);
    tree.Insert(MakeRect(20, 20, 20, 20), 2);                                   // a point
    EXPECT_EQ(SearchAll(tree, MakeRect(10, 10, 15, 15)), std::vector<int>{1});  // corner
    EXPECT_EQ(SearchAll(tree, MakeRect(10, 2, 12, 3)), std::vector<int>{1});    // edge
    EXPECT_EQ(SearchAll(tree, MakeRect(20, 20, 20, 20)), std::vector<int>{2});
    // The query lies in the gap between both entries on x alone: 10.001 is past the box's edge at
    // 10, and 19.9 stops short of the point at 20.
    EXPECT_TRUE(SearchAll(tree, MakeRect(10.001f, 11, 19.9f, 19.9f)).empty());
}

TEST(SpatialIndexTest, RemovalWithAStaleRectangleFindsNothingAndTheRootCoverFindsTheEntry) {
    Tree tree;
    std::map<int, Rect> entries;
    for (int i = 0; i < 30; ++i) {
        Rect rect = MakeRect(i * 3.0f, 0, i * 3.0f + 2, 2);
        tree.Insert(rect, i);
        entries[i] = rect;
    }
    // Remove answers true when it finds nothing. The entries span x 0 to 89, so a box at 500 meets
    // none of them, although id 7 exists.
    EXPECT_TRUE(tree.Remove(MakeRect(500, 500, 501, 501), 7));  // not found: unchanged
    CheckTree(tree, entries);
    // The root's cover overlaps every branch, so the id can be found without knowing its stored
    // rectangle.
    EXPECT_FALSE(tree.Remove(Tree::NodeCover(tree.m_root), 7));
    entries.erase(7);
    CheckTree(tree, entries);
}

TEST(SpatialIndexTest, UnderfullNodesAreReinsertedAndASingleChildRootCollapses) {
    Tree tree;
    std::map<int, Rect> entries;
    for (int i = 0; i < 40; ++i) {
        Rect rect = MakeRect(i * 7.0f, (i % 5) * 7.0f, i * 7.0f + 3, (i % 5) * 7.0f + 3);
        tree.Insert(rect, i);
        entries[i] = rect;
    }
    ASSERT_GE(tree.m_root->m_level, 1);
    for (int i = 0; i < 38; ++i) {
        ASSERT_FALSE(tree.Remove(entries[i], i));
        entries.erase(i);
        // Checking after each removal catches a bad reinsertion at the step that caused it, before
        // later removals can hide it.
        CheckTree(tree, entries);
    }
    EXPECT_TRUE(tree.m_root->IsLeaf());
    // Two entries cannot fill two levels, since an internal root needs two children with at least
    // two entries each, four in all.
    EXPECT_EQ(tree.m_root->m_count, 2);
}

TEST(SpatialIndexTest, ACallbackAnsweringFalseEndsTheSearchAfterOneCount) {
    Tree tree;
    for (int i = 0; i < 50; ++i) tree.Insert(MakeRect(0, 0, 10, 10), i);
    int found = 0, calls = 0;
    Rect query = MakeRect(0, 0, 10, 10);
    EXPECT_FALSE(tree.SearchWith(tree.m_root, &query, found, [&](int) {
        ++calls;
        return false;
    }));
    // The hit is counted before the callback's answer takes effect, so the refused entry is
    // included.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(calls, 1);
    found = 0;
    EXPECT_TRUE(tree.Search(tree.m_root, &query, found, nullptr, nullptr));  // counting only
    EXPECT_EQ(found, 50);
}

TEST(SpatialIndexTest, TheLineTestWidensOnlyTheRightAndBottomEdges) {
    struct Case {
        // The fields are a start point followed by the extent on x and y, not an end point: {-5,
        // 4, 15.5, 0} runs from x -5 to 10.5. Y grows downwards, so the bottom edge is the larger
        // y.
        Tree::Line line;
        Rect rect;
        bool overlap;
    };
    const Case cases[] = {
        {{5, -10, 0, 30}, MakeRect(0, 0, 10, 10), true},       // vertical line through the box
        {{10, -10, 0, 30}, MakeRect(0, 0, 10, 10), true},      // on the right edge
        {{10.5f, -10, 0, 30}, MakeRect(0, 0, 10, 10), false},  // a vertical line tests its column only
        {{-5, 4, 15.5f, 0}, MakeRect(0, 0, 10, 10), true},     // horizontal, ending past the right edge
        {{-5, 10, 30, 0}, MakeRect(0, 0, 10, 10), true},       // horizontal along the bottom edge
        {{-5, 10.9f, 30, 0}, MakeRect(0, 0, 10, 10), true},    // inside the widened bottom
        {{-5, -0.1f, 30, 0}, MakeRect(0, 0, 10, 10), false},   // just above the exact top edge
        {{-10, 25, 30, -30}, MakeRect(0, 0, 10, 10), true},    // diagonal crossing
        {{-10, 0, 5, -10}, MakeRect(0, 0, 10, 10), false},     // ends before the box
        {{20, 0, 5, 5}, MakeRect(0, 0, 10, 10), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tree::Overlap(&c.line, &c.rect), c.overlap) << c.line.x << "," << c.line.y;
    }
}

TEST(SpatialIndexTest, FreedNodesAreServedBeforeANewBlock) {
    Tree tree;
    std::map<int, Rect> entries;
    std::mt19937 random(7);
    for (int i = 0; i < 600; ++i) {
        Rect rect = RandomRect(random);
        tree.Insert(rect, i);
        entries[i] = rect;
    }
    int outstanding = tree.m_pool->Outstanding();
    // With at most six entries per leaf, 600 entries need at least 100 leaves, and the nodes above
    // them push the count past 100.
    ASSERT_GT(outstanding, 100);
    for (const auto& [data, rect] : entries) ASSERT_FALSE(tree.Remove(rect, data));
    ASSERT_EQ(tree.m_pool->Outstanding(), 1);
    // Taken once only the empty root is still in use, so any rise during the refill would mean a
    // fresh node was used. The map replays the ids in the order of the first fill.
    int handedOut = tree.m_pool->m_usedInLast;
    for (const auto& [data, rect] : entries) tree.Insert(rect, data);
    EXPECT_EQ(tree.m_pool->m_usedInLast, handedOut) << "a new node was taken while freed ones waited";
    EXPECT_EQ(tree.m_pool->m_numBlocks, 1);
    CheckTree(tree, entries);
}

}  // namespace
