// A two-dimensional R-tree (Guttman's, with the quadratic split) over rectangles that each carry
// one data value: the spatial index of instance bounding boxes. Nodes hold at most MAXNODES
// branches and, after a split or a removal, at least MINNODES; they come from a pool of blocks
// of 1024 nodes that is released only with the tree. Besides the rectangle search the tree offers
// a search along a line segment. Searches call back once per overlapping leaf entry, in
// depth-first order of the branch slots, and stop when the callback answers false.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runner/platform/assert_hook.h"
#include "runner/platform/memory_manager.h"

// Reports a broken internal condition of the tree with its fixed text.
#define RTREE_ASSERT(condition, text) \
    ((condition) ? static_cast<void>(0) : AssertFailed(text, "RTree", __LINE__))

// Coordinates are held in ELEMTYPE and areas in ELEMTYPEREAL. A split shares MAXNODES + 1 branches
// between two nodes, so MINNODES must be at least 1 and at most half of that sum: with 8 and 4,
// nine branches can split 5 and 4, while a minimum of 5 could not be met on both sides.
template <class DATATYPE, class ELEMTYPE, class ELEMTYPEREAL, int TMAXNODES, int TMINNODES>
class RTree {
public:
    enum { MAXNODES = TMAXNODES, MINNODES = TMINNODES };

    // Minimum x, minimum y, maximum x, maximum y: the order of an instance bounding box.
    struct Rect {
        // Index 0 is x and index 1 is y. A minimum must not exceed its maximum: a rectangle
        // reversed along one axis has a negative area, which RectVolume asserts against.
        ELEMTYPE m_min[2];
        ELEMTYPE m_max[2];
    };
    struct Node;
    // An internal node's branch holds a child, a leaf's branch an entry's data: one slot serves
    // both, so that a node spans fewer cache lines.
    static_assert(std::is_trivially_copyable_v<DATATYPE>, "entries are copied as plain values");
    struct Branch {
        Rect m_rect;
        union {
            Node* m_child;    // internal nodes
            DATATYPE m_data;  // leaves
        };
    };
    struct Node {
        // While a node waits on the pool's free list, its storage from this field onwards holds
        // the pointer to the next free node.
        int32_t m_count;  // branches in use: the first m_count slots
        int32_t m_level;  // 0 for a leaf, one more per level towards the root
        Branch m_branch[MAXNODES];
        bool IsInternalNode() const { return m_level > 0; }
        bool IsLeaf() const { return m_level == 0; }
    };
    // A link of the re-insertion stack of a removal.
    struct ListNode {
        // Links are created in RemoveRectRec and deleted in RemoveRect, once the branches of their
        // node are back in the tree.
        ListNode* m_next;
        Node* m_node;
    };
    // The workspace of one split.
    struct PartitionVars {
        // The group of each buffered branch: -1 until Classify puts it in 0 or 1. The arrays have
        // one slot more than a node because a split starts from a full node plus the branch that
        // did not fit.
        int m_partition[MAXNODES + 1];
        int m_total;
        int m_minFill;
        int m_count[2];
        // The bounding rectangle of each group so far. Classify updates it together with m_area,
        // so the growth a candidate would cause is a plain subtraction.
        Rect m_cover[2];
        ELEMTYPEREAL m_area[2];
        Branch m_branchBuf[MAXNODES + 1];
        int m_branchCount;
        Rect m_coverSplit;
        ELEMTYPEREAL m_coverSplitArea;
    };
    // A segment: start (x, y), extent vx along x (never negative) and vy along y.
    struct Line {
        ELEMTYPE x, y, vx, vy;
    };
    using Callback = bool (*)(DATATYPE data, void* context);

    // The node pool: blocks of 1024 nodes and a free list of returned nodes.
    struct NodePool {
        static constexpr int kNodesPerBlock = 1024;
        Node** m_blocks = nullptr;
        int m_numBlocks = 0;
        // Slots handed out from the last block. The blocks before it are used up, because Take
        // adds a block only when this count reaches kNodesPerBlock.
        int m_usedInLast = 0;
        Node* m_freeList = nullptr;

        // Take indexes the last block without checking that there is one, so the first block has
        // to exist from the start.
        NodePool() { AddBlock(); }
        ~NodePool() {
            for (int i = 0; i < m_numBlocks; ++i) MemoryManager::Free(m_blocks[i]);
            MemoryManager::Free(m_blocks);
        }
        NodePool(const NodePool&) = delete;
        NodePool& operator=(const NodePool&) = delete;

        // Only the table of block pointers is resized, and it may move. The blocks stay where they
        // are, so the Node pointers held in branches and in the root remain valid as the pool
        // grows.
        void AddBlock() {
            void* blocks = m_blocks;
            MemoryManager::SetLength(&blocks, static_cast<size_t>(m_numBlocks + 1) * sizeof(Node*), __FILE__,
                                     __LINE__);
            m_blocks = static_cast<Node**>(blocks);
            m_blocks[m_numBlocks] = static_cast<Node*>(
                MemoryManager::Alloc(sizeof(Node) * kNodesPerBlock, __FILE__, __LINE__, true));
            ++m_numBlocks;
            m_usedInLast = 0;
        }
        // Reuses the node returned last before touching a fresh slot. A reused node still carries
        // old contents and the free-list link, so AllocNode has to set its count and level.
        Node* Take() {
            Node* node;
            if (m_freeList != nullptr) {
                node = m_freeList;
                memcpy(&m_freeList, static_cast<void*>(node), sizeof(Node*));
            } else {
                if (m_usedInLast == kNodesPerBlock) AddBlock();
                node = &m_blocks[m_numBlocks - 1][m_usedInLast++];
            }
            return node;
        }
        // Writes the old list head over the start of the node, destroying its count. Anything
        // still needed from the node must be read before this call, and a node must not be given
        // back twice, or the list would loop.
        void Give(Node* node) {
            memcpy(static_cast<void*>(node), &m_freeList, sizeof(Node*));
            m_freeList = node;
        }
        // Nodes handed out and not returned (for the invariant checks of tests).
        int Outstanding() const {
            // Slots used up in all blocks less the length of the free list: two blocks with 10
            // slots used in the last and 4 nodes returned give 1024 + 10 - 4 = 1030.
            int free = 0;
            for (Node* node = m_freeList; node != nullptr;) {
                ++free;
                memcpy(&node, static_cast<void*>(node), sizeof(Node*));
            }
            return (m_numBlocks - 1) * kNodesPerBlock + m_usedInLast - free;
        }
    };

    RTree() : m_pool(new NodePool()) {
        m_root = AllocNode();
        // An empty tree is a leaf with no entries, so searches find nothing and the first
        // insertion needs no special case. AllocNode leaves the level at -1, hence the assignment.
        m_root->m_level = 0;
    }
    // No walk over the tree is needed: its nodes live in the pool's blocks and entries are plain
    // values without destructors.
    virtual ~RTree() { delete m_pool; }
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    Node* AllocNode() {
        Node* node = m_pool->Take();
        node->m_count = 0;
        // An invalid level, so that a node whose level the caller forgot to set trips the
        // assertions of the searches.
        node->m_level = -1;
        return node;
    }
    void FreeNode(Node* node) { m_pool->Give(node); }

    // Inserts the branch at the level (0 for data); true when the root split and the tree grew.
    bool InsertRect(const Branch& branch, Node** root, int level) {
        RTREE_ASSERT(root != nullptr && *root != nullptr, "*a_root");
        RTREE_ASSERT(level >= 0 && level <= (*root)->m_level,
                     "a_level >= 0 && a_level <= (*a_root)->m_level");
        Node* newNode = nullptr;
        if (InsertRectRec(branch, *root, &newNode, level)) {
            Node* newRoot = AllocNode();
            newRoot->m_level = (*root)->m_level + 1;
            Branch b;
            b.m_rect = NodeCover(*root);
            b.m_child = *root;
            // The null newNode is allowed because a new root is empty and takes both branches
            // without splitting.
            AddBranch(&b, newRoot, nullptr);
            b.m_rect = NodeCover(newNode);
            b.m_child = newNode;
            AddBranch(&b, newRoot, nullptr);
            *root = newRoot;
            return true;
        }
        return false;
    }
    // Inserts data under the rectangle at the leaves.
    void Insert(const Rect& rect, DATATYPE data) {
        Branch branch;
        branch.m_rect = rect;
        branch.m_data = data;
        // Nothing looks for the data first: inserting the same value twice stores two entries, and
        // one removal takes out only one of them.
        InsertRect(branch, &m_root, 0);
    }

    // False when an entry holding the data was found under the rectangle and removed; true when
    // none was found (nothing changes then).
    bool RemoveRect(const Rect* rect, const DATATYPE& id, Node** root) {
        RTREE_ASSERT(rect != nullptr && root != nullptr, "a_rect && a_root");
        RTREE_ASSERT(*root != nullptr, "*a_root");
        ListNode* reInsertList = nullptr;
        if (RemoveRectRec(rect, id, *root, &reInsertList)) return true;
        // Nodes that fell below MINNODES were unhooked whole. Their branches go back in at the
        // node's own level, so that entries land in leaves and subtrees keep their height. The
        // root is shortened only after this loop, so each of these levels still exists in the
        // tree.
        while (reInsertList != nullptr) {
            Node* tempNode = reInsertList->m_node;
            for (int i = 0; i < tempNode->m_count; ++i) {
                InsertRect(tempNode->m_branch[i], root, tempNode->m_level);
            }
            ListNode* done = reInsertList;
            reInsertList = reInsertList->m_next;
            FreeNode(done->m_node);
            delete done;
        }
        // An internal root with a single child only adds a level to every descent, so the child
        // takes its place. A leaf root is exempt and may hold one entry or none.
        if ((*root)->m_count == 1 && (*root)->IsInternalNode()) {
            Node* tempNode = (*root)->m_branch[0].m_child;
            RTREE_ASSERT(tempNode != nullptr, "tempNode");
            FreeNode(*root);
            *root = tempNode;
        }
        return false;
    }
    // Pass the rectangle the entry was inserted with. If the box has moved since, the new
    // rectangle may not lead to the right leaf, and the entry then stays in the tree.
    bool Remove(const Rect& rect, const DATATYPE& id) { return RemoveRect(&rect, id, &m_root); }

    // Every leaf entry whose rectangle overlaps the query: the counter grows, then the callback
    // runs (none: only counted). False when the callback stopped the search.
    template <class F>
    bool SearchWith(Node* node, const Rect* rect, int& found, F&& callback) {
        // The counter is only added to, so the caller sets its starting value. The callback must
        // not insert or remove entries, since the loops hold node pointers and slot numbers that
        // such a change could move or free.
        RTREE_ASSERT(node != nullptr, "a_node");
        RTREE_ASSERT(node->m_level >= 0, "a_node->m_level >= 0");
        RTREE_ASSERT(rect != nullptr, "a_rect");
        if (node->IsInternalNode()) {
            for (int index = 0; index < node->m_count; ++index) {
                if (Overlap(rect, &node->m_branch[index].m_rect)) {
                    // A false answer leaves the loop at each level above, so no further branch is
                    // visited. The callback is handed down as an lvalue, so one object with its
                    // state serves the whole search.
                    if (!SearchWith(node->m_branch[index].m_child, rect, found, callback)) return false;
                }
            }
        } else {
            for (int index = 0; index < node->m_count; ++index) {
                if (Overlap(rect, &node->m_branch[index].m_rect)) {
                    ++found;
                    if (!callback(node->m_branch[index].m_data)) return false;
                }
            }
        }
        return true;
    }
    // A null callback is replaced by one that accepts each entry, so the search runs to the end
    // and the counter holds the full number of matches.
    bool Search(Node* node, const Rect* rect, int& found, Callback callback, void* context) {
        if (callback == nullptr) return SearchWith(node, rect, found, [](const DATATYPE&) { return true; });
        return SearchWith(node, rect, found, [&](const DATATYPE& data) { return callback(data, context); });
    }

    template <class F>
    bool SearchLineWith(Node* node, const Line* line, int& found, F&& callback) {
        // The same walk as SearchWith, with the same rules for the counter and the callback.
        // Leaves are tested by their bounding rectangle alone, so a reported entry is a candidate
        // for an exact test by the caller.
        RTREE_ASSERT(node != nullptr, "a_node");
        RTREE_ASSERT(node->m_level >= 0, "a_node->m_level >= 0");
        RTREE_ASSERT(line != nullptr, "a_line");
        if (node->IsInternalNode()) {
            for (int index = 0; index < node->m_count; ++index) {
                if (Overlap(line, &node->m_branch[index].m_rect)) {
                    if (!SearchLineWith(node->m_branch[index].m_child, line, found, callback)) return false;
                }
            }
        } else {
            for (int index = 0; index < node->m_count; ++index) {
                if (Overlap(line, &node->m_branch[index].m_rect)) {
                    ++found;
                    if (!callback(node->m_branch[index].m_data)) return false;
                }
            }
        }
        return true;
    }
    bool SearchLine(Node* node, const Line* line, int& found, Callback callback, void* context) {
        if (callback == nullptr) {
            return SearchLineWith(node, line, found, [](const DATATYPE&) { return true; });
        }
        return SearchLineWith(node, line, found,
                              [&](const DATATYPE& data) { return callback(data, context); });
    }

    // Edges that touch overlap.
    static bool Overlap(const Rect* a, const Rect* b) {
        // Two rectangles are apart when, on either axis, one begins after the other ends. The x
        // ranges 0 to 10 and 10 to 20 therefore overlap, while 0 to 9 and 10 to 20 do not.
        return !(a->m_min[0] > b->m_max[0] || b->m_min[0] > a->m_max[0] || a->m_min[1] > b->m_max[1] ||
                 b->m_min[1] > a->m_max[1]);
    }
    // Whether the segment may touch the rectangle: the right and bottom edges widened by one.
    static bool Overlap(const Line* line, const Rect* rect) {
        // The tests below take x0 as the left end, so a segment running leftwards must be given
        // from its other end: (10, 0) to (4, 6) becomes x 4, y 6, vx 6, vy -6.
        RTREE_ASSERT(line->vx >= 0, "a_line->vx>=0");
        ELEMTYPE x0 = line->x, y0 = line->y;
        ELEMTYPE x1 = x0 + line->vx, y1 = y0 + line->vy;
        ELEMTYPE ylo = y0 < y1 ? y0 : y1, yhi = y0 < y1 ? y1 : y0;
        // Rejects by the segment's bounding box first. With a right edge of 10, a segment starting
        // at x 10 is kept and one starting at 11 is dropped.
        if (x0 >= rect->m_max[0] + 1 || rect->m_min[0] > x1 || ylo >= rect->m_max[1] + 1 ||
            rect->m_min[1] > yhi)
            return false;
        // The height at which the segment enters the rectangle's x range. The division is reached
        // only when x0 is left of m_min[0], and the test above ensured that x1 is not, so x1 - x0
        // is above 0.
        ELEMTYPE ya = x0 < rect->m_min[0] ? y0 + (y1 - y0) * (rect->m_min[0] - x0) / (x1 - x0) : y0;
        ELEMTYPE xs = x0 > rect->m_min[0] ? x0 : rect->m_min[0];
        ELEMTYPE yb = rect->m_max[0] < x1 ? y1 + (y1 - ya) * (rect->m_max[0] - x1) / (x1 - xs) : y1;
        // The segment misses when both heights lie on the same side. From (0, 0) with extents 10
        // and 10 against x 4 to 6 and y 0 to 2, ya is 4 and yb is 10 + 6 * (6 - 10) / 6 = 6; both
        // reach 3, so it passes below although the bounding boxes overlap.
        if (rect->m_min[1] > ya && rect->m_min[1] > yb) return false;
        return !(ya >= rect->m_max[1] + 1 && yb >= rect->m_max[1] + 1);
    }

    static ELEMTYPEREAL RectVolume(const Rect* rect) {
        // The sides are converted before they are multiplied, so the product is formed in
        // ELEMTYPEREAL. A flat rectangle has area 0 whatever its length.
        ELEMTYPEREAL volume = static_cast<ELEMTYPEREAL>(rect->m_max[0] - rect->m_min[0]) *
                              static_cast<ELEMTYPEREAL>(rect->m_max[1] - rect->m_min[1]);
        RTREE_ASSERT(volume >= static_cast<ELEMTYPEREAL>(0), "volume >= (ELEMTYPEREAL)0");
        return volume;
    }
    // There is no neutral empty rectangle: combining with zeros would stretch the result to the
    // origin. Covers are therefore started from a real rectangle, as in NodeCover and Classify.
    static Rect CombineRect(const Rect* a, const Rect* b) {
        Rect r;
        for (int i = 0; i < 2; ++i) {
            r.m_min[i] = a->m_min[i] < b->m_min[i] ? a->m_min[i] : b->m_min[i];
            r.m_max[i] = a->m_max[i] > b->m_max[i] ? a->m_max[i] : b->m_max[i];
        }
        return r;
    }
    // Slot 0 is read without looking at the count, so the node must have at least one branch.
    static Rect NodeCover(const Node* node) {
        RTREE_ASSERT(node != nullptr, "a_node");
        Rect rect = node->m_branch[0].m_rect;
        for (int index = 1; index < node->m_count; ++index)
            rect = CombineRect(&rect, &node->m_branch[index].m_rect);
        return rect;
    }

    // Owned by the tree and deleted with it.
    NodePool* m_pool;
    // Replaced when an insertion splits the root or a removal shortens the tree, so a copy kept
    // across such calls can point at a lower node or a freed one.
    Node* m_root;

private:
    // Descends to the target level, adds the branch there and repairs the rectangles on the way
    // back. True means that this node was split and that the caller must hook *newNode in beside
    // it.
    bool InsertRectRec(const Branch& branch, Node* node, Node** newNode, int level) {
        RTREE_ASSERT(node != nullptr && newNode != nullptr, "a_node && a_newNode");
        RTREE_ASSERT(level >= 0 && level <= node->m_level, "a_level >= 0 && a_level <= a_node->m_level");
        if (node->m_level > level) {
            Node* otherNode = nullptr;
            int index = PickBranch(&branch.m_rect, node);
            bool childWasSplit = InsertRectRec(branch, node->m_branch[index].m_child, &otherNode, level);
            if (!childWasSplit) {
                // An unsplit child has lost nothing, so widening its rectangle by the new one is
                // enough.
                node->m_branch[index].m_rect = CombineRect(&branch.m_rect, &node->m_branch[index].m_rect);
                return false;
            }
            // The split moved some of the child's branches to otherNode, so its rectangle may have
            // to shrink and is computed afresh. The sibling has the child's level and belongs in
            // this node, which may overflow and split in turn.
            node->m_branch[index].m_rect = NodeCover(node->m_branch[index].m_child);
            Branch b;
            b.m_child = otherNode;
            b.m_rect = NodeCover(otherNode);
            return AddBranch(&b, node, newNode);
        }
        return AddBranch(&branch, node, newNode);
    }

    // Appends the branch; false when it fitted, true when the node was split (the new node in
    // *newNode).
    bool AddBranch(const Branch* branch, Node* node, Node** newNode) {
        RTREE_ASSERT(branch != nullptr, "a_branch");
        RTREE_ASSERT(node != nullptr, "a_node");
        if (node->m_count < MAXNODES) {
            node->m_branch[node->m_count] = *branch;
            ++node->m_count;
            return false;
        }
        RTREE_ASSERT(newNode != nullptr, "a_newNode");
        SplitNode(node, branch, newNode);
        return true;
    }

    static void DisconnectBranch(Node* node, int index) {
        RTREE_ASSERT(node != nullptr && index >= 0 && index < MAXNODES,
                     "a_node && (a_index >= 0) && (a_index < MAXNODES)");
        RTREE_ASSERT(node->m_count > 0, "a_node->m_count > 0");
        // The last branch fills the gap, so slot order is not kept and the branch now at this
        // index has not been visited. Callers therefore return straight after this instead of
        // continuing their loop.
        node->m_branch[index] = node->m_branch[node->m_count - 1];
        --node->m_count;
    }

    // The branch whose rectangle grows least to take the new one (then the smaller area).
    static int PickBranch(const Rect* rect, const Node* node) {
        RTREE_ASSERT(rect != nullptr && node != nullptr, "a_rect && a_node");
        bool firstTime = true;
        ELEMTYPEREAL bestIncr = 0, bestArea = 0;
        int best = 0;
        for (int index = 0; index < node->m_count; ++index) {
            const Rect* current = &node->m_branch[index].m_rect;
            ELEMTYPEREAL area = RectVolume(current);
            Rect combined = CombineRect(rect, current);
            ELEMTYPEREAL increase = RectVolume(&combined) - area;
            // A point inside both a 10 by 10 and a 4 by 4 rectangle enlarges neither, so the areas
            // 100 and 16 decide and the smaller is taken. On a full tie the earlier slot stays.
            if (firstTime || increase < bestIncr || (increase == bestIncr && area < bestArea)) {
                best = index;
                bestArea = area;
                bestIncr = increase;
                firstTime = false;
            }
        }
        return best;
    }

    // The order matters: GetBranches copies the branches out before LoadNodes empties and refills
    // the node. The original node keeps group 0 and the new one receives group 1, both at the same
    // level.
    void SplitNode(Node* node, const Branch* branch, Node** newNode) {
        RTREE_ASSERT(node != nullptr && branch != nullptr, "a_node && a_branch");
        PartitionVars localVars;
        PartitionVars* parVars = &localVars;
        int level = node->m_level;
        GetBranches(node, branch, parVars);
        ChoosePartition(parVars, MINNODES);
        *newNode = AllocNode();
        (*newNode)->m_level = node->m_level = level;
        LoadNodes(node, *newNode, parVars);
        RTREE_ASSERT((node->m_count + (*newNode)->m_count) == parVars->m_total,
                     "(a_node->m_count + (*a_newNode)->m_count) == parVars->m_total");
    }

    void GetBranches(Node* node, const Branch* branch, PartitionVars* parVars) {
        RTREE_ASSERT(node != nullptr && branch != nullptr, "a_node && a_branch");
        RTREE_ASSERT(node->m_count == MAXNODES, "a_node->m_count == MAXNODES");
        for (int index = 0; index < MAXNODES; ++index) parVars->m_branchBuf[index] = node->m_branch[index];
        // The branch that did not fit takes the extra last slot and is then treated like the
        // others, so it may end up in either node.
        parVars->m_branchBuf[MAXNODES] = *branch;
        parVars->m_branchCount = MAXNODES + 1;
        parVars->m_coverSplit = parVars->m_branchBuf[0].m_rect;
        for (int index = 1; index < MAXNODES + 1; ++index) {
            parVars->m_coverSplit = CombineRect(&parVars->m_coverSplit, &parVars->m_branchBuf[index].m_rect);
        }
        parVars->m_coverSplitArea = RectVolume(&parVars->m_coverSplit);
    }

    // Starts each group with one seed, then repeatedly places the branch with the strongest
    // preference for one group. The loop stops early once a group holds m_total - m_minFill
    // branches, because the other needs all that remain.
    void ChoosePartition(PartitionVars* parVars, int minFill) {
        RTREE_ASSERT(parVars != nullptr, "a_parVars");
        InitParVars(parVars, parVars->m_branchCount, minFill);
        PickSeeds(parVars);
        while (((parVars->m_count[0] + parVars->m_count[1]) < parVars->m_total) &&
               (parVars->m_count[0] < (parVars->m_total - parVars->m_minFill)) &&
               (parVars->m_count[1] < (parVars->m_total - parVars->m_minFill))) {
            // Differences are never negative below, so -1 lets the first unassigned branch be
            // chosen even when it has no preference.
            ELEMTYPEREAL biggestDiff = static_cast<ELEMTYPEREAL>(-1);
            int chosen = 0, betterGroup = 0;
            for (int index = 0; index < parVars->m_total; ++index) {
                if (parVars->m_partition[index] != -1) continue;
                const Rect* current = &parVars->m_branchBuf[index].m_rect;
                Rect rect0 = CombineRect(current, &parVars->m_cover[0]);
                Rect rect1 = CombineRect(current, &parVars->m_cover[1]);
                ELEMTYPEREAL growth0 = RectVolume(&rect0) - parVars->m_area[0];
                ELEMTYPEREAL growth1 = RectVolume(&rect1) - parVars->m_area[1];
                ELEMTYPEREAL diff = growth1 - growth0;
                int group;
                if (diff >= 0) {
                    group = 0;
                } else {
                    group = 1;
                    diff = -diff;
                }
                if (diff > biggestDiff) {
                    biggestDiff = diff;
                    chosen = index;
                    betterGroup = group;
                } else if (diff == biggestDiff && parVars->m_count[group] < parVars->m_count[betterGroup]) {
                    chosen = index;
                    betterGroup = group;
                }
            }
            Classify(chosen, betterGroup, parVars);
        }
        if ((parVars->m_count[0] + parVars->m_count[1]) < parVars->m_total) {
            // The full group gets nothing more. With 9 branches and a minimum of 4, a group that
            // reaches 5 leaves the other to take the rest and end with exactly 4.
            int group = parVars->m_count[0] >= parVars->m_total - parVars->m_minFill ? 1 : 0;
            for (int index = 0; index < parVars->m_total; ++index) {
                if (parVars->m_partition[index] == -1) Classify(index, group, parVars);
            }
        }
        RTREE_ASSERT((parVars->m_count[0] + parVars->m_count[1]) == parVars->m_total,
                     "(a_parVars->m_count[0] + a_parVars->m_count[1]) == a_parVars->m_total");
        RTREE_ASSERT(
            (parVars->m_count[0] >= parVars->m_minFill) && (parVars->m_count[1] >= parVars->m_minFill),
            "(a_parVars->m_count[0] >= a_parVars->m_minFill) && (a_parVars->m_count[1] >= "
            "a_parVars->m_minFill)");
    }

    void LoadNodes(Node* nodeA, Node* nodeB, PartitionVars* parVars) {
        RTREE_ASSERT(nodeA != nullptr && nodeB != nullptr && parVars != nullptr,
                     "a_nodeA && a_nodeB && a_parVars");
        nodeA->m_count = 0;
        for (int index = 0; index < parVars->m_total; ++index) {
            RTREE_ASSERT(parVars->m_partition[index] == 0 || parVars->m_partition[index] == 1,
                         "a_parVars->m_partition[index] == 0 || a_parVars->m_partition[index] == 1");
            if (parVars->m_partition[index] == 0) {
                // The null newNode relies on neither group exceeding MAXNODES. Both hold at least
                // MINNODES of the MAXNODES + 1 branches, so with a minimum of 1 or more at least
                // one slot stays spare.
                AddBranch(&parVars->m_branchBuf[index], nodeA, nullptr);
            } else {
                AddBranch(&parVars->m_branchBuf[index], nodeB, nullptr);
            }
        }
    }

    static void InitParVars(PartitionVars* parVars, int maxRects, int minFill) {
        parVars->m_count[0] = parVars->m_count[1] = 0;
        parVars->m_area[0] = parVars->m_area[1] = static_cast<ELEMTYPEREAL>(0);
        parVars->m_total = maxRects;
        parVars->m_minFill = minFill;
        for (int index = 0; index < maxRects; ++index) parVars->m_partition[index] = -1;
    }

    // Seeds the groups with the pair that would waste most area if kept together. Unit squares at
    // x 0 to 1 and 9 to 10 in the same row have a common cover of 10, so they waste 10 - 1 - 1 =
    // 8.
    void PickSeeds(PartitionVars* parVars) {
        int seed0 = 0, seed1 = 0;
        bool chosen = false;
        ELEMTYPEREAL area[MAXNODES + 1];
        for (int index = 0; index < parVars->m_total; ++index)
            area[index] = RectVolume(&parVars->m_branchBuf[index].m_rect);
        // Waste can be negative, as when rectangles coincide, but it does not fall below minus the
        // area of the whole cover, so this start lies under any pair.
        ELEMTYPEREAL worst = -parVars->m_coverSplitArea - 1;
        for (int indexA = 0; indexA < parVars->m_total - 1; ++indexA) {
            for (int indexB = indexA + 1; indexB < parVars->m_total; ++indexB) {
                Rect oneRect =
                    CombineRect(&parVars->m_branchBuf[indexA].m_rect, &parVars->m_branchBuf[indexB].m_rect);
                ELEMTYPEREAL waste = RectVolume(&oneRect) - area[indexA] - area[indexB];
                // With large areas in floating point the - 1 above can be lost to rounding, and
                // coinciding rectangles then only equal the start. Accepting the first equal pair
                // ensures two different seeds; otherwise branch 0 would be classified twice.
                if (waste > worst || (waste == worst && !chosen)) {
                    worst = waste;
                    seed0 = indexA;
                    seed1 = indexB;
                    chosen = true;
                }
            }
        }
        Classify(seed0, 0, parVars);
        Classify(seed1, 1, parVars);
    }

    void Classify(int index, int group, PartitionVars* parVars) {
        RTREE_ASSERT(parVars != nullptr, "a_parVars");
        RTREE_ASSERT(parVars->m_partition[index] == -1, "-1 == a_parVars->m_partition[a_index]");
        parVars->m_partition[index] = group;
        // The first member sets the cover outright, since the stored rectangle is still
        // uninitialised. The count must therefore be raised only after this test.
        if (parVars->m_count[group] == 0) {
            parVars->m_cover[group] = parVars->m_branchBuf[index].m_rect;
        } else {
            parVars->m_cover[group] =
                CombineRect(&parVars->m_branchBuf[index].m_rect, &parVars->m_cover[group]);
        }
        parVars->m_area[group] = RectVolume(&parVars->m_cover[group]);
        ++parVars->m_count[group];
    }

    // True when no entry with the data was found below the node.
    bool RemoveRectRec(const Rect* rect, const DATATYPE& id, Node* node, ListNode** listNode) {
        RTREE_ASSERT(rect != nullptr && node != nullptr && listNode != nullptr,
                     "a_rect && a_node && a_listNode");
        RTREE_ASSERT(node->m_level >= 0, "a_node->m_level >= 0");
        if (node->IsInternalNode()) {
            // Sibling rectangles may overlap, so a child that reports nothing found does not end
            // the search; the next overlapping one is tried.
            for (int index = 0; index < node->m_count; ++index) {
                if (!Overlap(rect, &node->m_branch[index].m_rect)) continue;
                if (!RemoveRectRec(rect, id, node->m_branch[index].m_child, listNode)) {
                    Node* child = node->m_branch[index].m_child;
                    // Enough branches remain, so the child stays and its rectangle is tightened.
                    // The check is made by the parent, which exempts the root from the minimum.
                    if (child->m_count >= MINNODES) {
                        node->m_branch[index].m_rect = NodeCover(child);
                    } else {
                        auto* link = new ListNode;
                        link->m_node = child;
                        link->m_next = *listNode;
                        *listNode = link;
                        // Only the branch is dropped here. The child and whatever hangs below it
                        // stay allocated on the list until RemoveRect has put its branches back.
                        DisconnectBranch(node, index);
                    }
                    return false;
                }
            }
            return true;
        }
        // The rectangle only steers the descent; a leaf compares data alone, and the first match
        // is removed. An emptied leaf is dealt with by its parent.
        for (int index = 0; index < node->m_count; ++index) {
            if (node->m_branch[index].m_data == id) {
                DisconnectBranch(node, index);
                return false;
            }
        }
        return true;
    }
};
