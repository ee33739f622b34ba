// The collector's marking against a reference walk of a random object graph. Thousands of structs
// and arrays, spread over several generations, refer to one another at random (cycles included)
// from a handful of roots in the global struct. A collection of a chosen generation then runs in
// small budgeted steps (a hand-driven clock makes every step stop at its first clock reading),
// and between steps the graph changes as a game changes it: references move from one holder to
// another (the old place cleared), new objects are linked in, references are dropped. When the
// marking is over, every object the reference walk reaches must be marked (not condemned); a full
// collection that nothing disturbs must condemn exactly the objects the walk does not reach. When
// the collection has finished, every reachable object must be alive and hold what the model says,
// and a last full collection must free every unreachable one. Some cases add long arrays of the
// oldest generation (each traced in several runs of elements) that hold much of the graph, and
// store into their elements between the steps, before and after the marking has passed them.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_slots.h"
#include "runner/core/script_array.h"
#include "runner/platform/timing.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/scoped_value.h"

namespace {

constexpr int kEdges = 4;
constexpr int kRoots = 8;
// The long arrays: three runs of elements and part of a fourth each.
constexpr int kWideArrays = 3;
constexpr int kWideLength = 3 * kGCElementRun + 300;
// Nodes made for each long array and held by nothing else.
constexpr int kWideLeaves = 600;

struct GraphNode {
    ZVObjectBase* object = nullptr;
    CWeakRef* watch = nullptr;
    bool array = false;
    std::vector<int> edges = std::vector<int>(kEdges, -1);  // node indices, -1 for none
    bool gone = false;                                      // freed and forgotten
};

struct MarkingCase {
    int32_t generation;  // the generation collected
    bool mutate;         // the graph changes between the steps
    uint32_t seed;
    bool wideArrays = false;  // long arrays of the oldest generation hold much of the graph
};

class RandomGraphMarkingTest : public CollectorTest, public ::testing::WithParamInterface<MarkingCase> {
protected:
    void SetUp() override {
        CollectorTest::SetUp();
        Timing_UseManualClock(true, 1000);
        m_random.seed(GetParam().seed);
        for (int i = 0; i < kEdges; ++i) m_edgeNames[i] = "e" + std::to_string(i);
        for (int i = 0; i < kRoots; ++i) m_rootNames.push_back("root" + std::to_string(i));
    }
    void TearDown() override {
        Timing_UseManualClock(false);
        CollectorTest::TearDown();
    }

    int Random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // The value a node stands for (a counted copy for arrays, which the caller releases).
    RValue ValueOf(int index) {
        RValue value;
        RValue_SetUndefined(&value);
        if (index < 0) return value;
        const GraphNode& node = m_nodes[index];
        if (node.array) {
            value.pRefArray = static_cast<RefDynamicArrayOfRValue*>(node.object);
            value.kind = VALUE_ARRAY;
            ++value.pRefArray->m_refCount;
        } else {
            value.pObj = node.object;
            value.kind = VALUE_STRUCT;
        }
        value.flags = 0;
        return value;
    }

    void SetEdge(int holder, int edge, int target) {
        GraphNode& node = m_nodes[holder];
        RValue value = ValueOf(target);
        if (node.array) {
            auto* array = static_cast<RefDynamicArrayOfRValue*>(node.object);
            ZVContextScope scope(array);
            COPY_RValue(&array->m_Array[edge], &value);
        } else {
            Store(node.object, m_edgeNames[edge].c_str(), value);
        }
        FREE_RValue(&value);
        node.edges[edge] = target;
    }

    void SetRoot(int root, int target) {
        RValue value = ValueOf(target);
        Store(g_GlobalObjects.global, m_rootNames[root].c_str(), value);
        FREE_RValue(&value);
        m_roots[root] = target;
    }

    // A root that stays on one node; answers its index among the roots.
    int AddFixedRoot(int target) {
        m_rootNames.push_back("root" + std::to_string(m_roots.size()));
        m_roots.push_back(-1);
        SetRoot(static_cast<int>(m_roots.size()) - 1, target);
        return static_cast<int>(m_roots.size()) - 1;
    }

    int NewNode() {
        GraphNode node;
        node.array = Random(10) < 3;
        if (node.array) {
            RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
            EXPECT_TRUE(array->SetLength(kEdges));
            array->m_refCount = 0;  // the cells that hold it count its references
            node.object = array;
        } else {
            node.object = NewStruct();
        }
        node.watch = Watch(node.object);
        m_nodes.push_back(node);
        return static_cast<int>(m_nodes.size()) - 1;
    }

    // Nodes made and linked at random to one another and to the roots.
    void Grow(int count) {
        int first = static_cast<int>(m_nodes.size());
        for (int i = 0; i < count; ++i) NewNode();
        int last = static_cast<int>(m_nodes.size());
        for (int i = first; i < last; ++i) {
            for (int edge = 0; edge < static_cast<int>(m_nodes[i].edges.size()); ++edge) {
                if (Random(3) == 0) continue;
                int target = Random(last);
                if (!m_nodes[target].gone) SetEdge(i, edge, target);
            }
        }
        for (int root = 0; root < kRoots; ++root) {
            if (m_roots[root] < 0 || Random(2) == 0) SetRoot(root, first + Random(last - first));
        }
    }

    std::vector<bool> Reachable() const {
        std::vector<bool> seen(m_nodes.size(), false);
        std::vector<int> work;
        for (int root : m_roots) {
            if (root >= 0 && !seen[root]) {
                seen[root] = true;
                work.push_back(root);
            }
        }
        while (!work.empty()) {
            int index = work.back();
            work.pop_back();
            for (int target : m_nodes[index].edges) {
                if (target >= 0 && !seen[target]) {
                    seen[target] = true;
                    work.push_back(target);
                }
            }
        }
        return seen;
    }

    // Long arrays of the oldest generation, each held by a root of its own, whose elements hold
    // nodes of the graph at random and nodes of their own that nothing else holds.
    void MakeWideArrays() {
        int existing = static_cast<int>(m_nodes.size());
        for (int w = 0; w < kWideArrays; ++w) {
            GraphNode node;
            node.array = true;
            node.edges.assign(kWideLength, -1);
            {
                ScopedValue<int32_t> oldest(g_GC.newObjectGen, GC_GENERATIONS - 1);
                RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
                EXPECT_TRUE(array->SetLength(kWideLength));
                array->m_refCount = 0;  // the cells that hold it count its references
                node.object = array;
            }
            node.watch = Watch(node.object);
            m_nodes.push_back(node);
            int index = static_cast<int>(m_nodes.size()) - 1;
            m_wide.push_back(index);
            AddFixedRoot(index);
            for (int element = 0; element < kWideLength; ++element) {
                int target = Random(existing);
                if (Random(3) != 0 && !m_nodes[target].gone) SetEdge(index, element, target);
            }
            for (int leaf = 0; leaf < kWideLeaves; ++leaf) SetEdge(index, Random(kWideLength), NewNode());
        }
    }

    int AnyReachable(const std::vector<bool>& seen) {
        for (int tries = 0; tries < 64; ++tries) {
            int index = Random(static_cast<int>(m_nodes.size()));
            if (seen[index]) return index;
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i]) return static_cast<int>(i);
        }
        return -1;
    }

    // A new node, linked to reachable ones; `seen` grows with it.
    int NewLinkedNode(std::vector<bool>& seen) {
        int made = NewNode();
        seen.push_back(false);
        for (int e = 0; e < kEdges; ++e) {
            if (Random(2) == 0) SetEdge(made, e, AnyReachable(seen));
        }
        return made;
    }

    // One change of the graph, as a game's frame makes it.
    void Mutate() {
        std::vector<bool> seen = Reachable();
        if (!m_wide.empty() && Random(3) == 0) {
            // A store into a long old array's element: a new node, a reachable one, or one that
            // moves from another element (of any long array), cleared there.
            int wide = m_wide[Random(kWideArrays)];
            int element = Random(kWideLength);
            switch (Random(3)) {
                case 0:
                    SetEdge(wide, element, NewLinkedNode(seen));
                    break;
                case 1:
                    SetEdge(wide, element, AnyReachable(seen));
                    break;
                default: {
                    int from = m_wide[Random(kWideArrays)];
                    int fromElement = Random(kWideLength);
                    int moved = m_nodes[from].edges[fromElement];
                    if (moved < 0) return;
                    SetEdge(wide, element, moved);
                    if (from != wide || fromElement != element) SetEdge(from, fromElement, -1);
                    break;
                }
            }
            return;
        }
        int holder = AnyReachable(seen);
        if (holder < 0) return;
        int edge = Random(static_cast<int>(m_nodes[holder].edges.size()));
        switch (Random(4)) {
            case 0: {  // a reference moves: written to its new holder, then cleared where it was
                int from = AnyReachable(seen);
                int fromEdge = Random(static_cast<int>(m_nodes[from].edges.size()));
                int target = m_nodes[from].edges[fromEdge];
                if (target < 0) return;
                SetEdge(holder, edge, target);
                if (from != holder || fromEdge != edge) SetEdge(from, fromEdge, -1);
                break;
            }
            case 1:  // a new object, linked to reachable ones, is linked in
                SetEdge(holder, edge, NewLinkedNode(seen));
                break;
            case 2:  // a reference is dropped
                SetEdge(holder, edge, -1);
                break;
            default:  // a root moves to another reachable object
                SetRoot(Random(kRoots), AnyReachable(seen));
                break;
        }
    }

    // The unreachable nodes a collection has freed are forgotten; after a full collection that
    // is every unreachable node.
    void ForgetUnreachable(bool all) {
        std::vector<bool> seen = Reachable();
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            GraphNode& node = m_nodes[i];
            if (seen[i] || node.gone) continue;
            if (all) {
                EXPECT_EQ(node.watch->m_pRef, nullptr) << "unreachable node " << i << " still alive";
            }
            if (!Freed(node.watch)) continue;
            RemoveGlobalObject(node.watch);
            node.gone = true;
            node.object = nullptr;
        }
    }

    // Every reachable node is alive and holds its edges.
    void ExpectReachableIntact(const char* when) {
        std::vector<bool> seen = Reachable();
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            if (!seen[i]) continue;
            const GraphNode& node = m_nodes[i];
            ASSERT_EQ(node.watch->m_pRef, node.object) << when << ": node " << i << " was freed";
            for (int edge = 0; edge < static_cast<int>(node.edges.size()); ++edge) {
                const RValue* cell = node.array
                                         ? &static_cast<RefDynamicArrayOfRValue*>(node.object)->m_Array[edge]
                                         : Member(node.object, m_edgeNames[edge].c_str());
                int target = node.edges[edge];
                if (target < 0) continue;
                ZVObjectBase* held = cell == nullptr                ? nullptr
                                     : cell->Kind() == VALUE_ARRAY  ? cell->pRefArray
                                     : cell->Kind() == VALUE_STRUCT ? cell->pObj
                                                                    : nullptr;
                ASSERT_EQ(held, m_nodes[target].object) << when << ": node " << i << " edge " << edge;
            }
        }
    }

    std::vector<GraphNode> m_nodes;
    std::vector<int> m_roots = std::vector<int>(kRoots, -1);  // the first kRoots move at random
    std::vector<int> m_wide;                                  // the long arrays' nodes
    std::array<std::string, kEdges> m_edgeNames;
    std::vector<std::string> m_rootNames;
    std::mt19937 m_random;
};

TEST_P(RandomGraphMarkingTest, MarkingReachesWhatTheReferenceWalkReaches) {
    const MarkingCase& test = GetParam();
    // Three rounds of growth with full collections between them spread the graph over
    // generations 0 to 2; a collection of generation 0 and a last round leave empty slots among
    // the young objects, which the objects made during the collection may take.
    for (int round = 0; round < 3; ++round) {
        Grow(1500);
        if (round == 0 && test.wideArrays) MakeWideArrays();
        if (round < 2) {
            DoFullGC();
            ForgetUnreachable(true);
        }
    }
    DoGenerationalGC(0);
    ForgetUnreachable(false);
    Grow(300);
    ExpectReachableIntact("before the collection");
    if (HasFatalFailure()) return;

    // Every clock reading ends the step: the collection goes on over many steps.
    ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
    // The objects the set-up made are not the collection's to keep pace with: each step does
    // little work.
    g_GCScheduler.lastAllocations = g_slotObjects.Allocations();
    g_GCScheduler.lastNumSlotObjects = -1;
    g_GCScheduler.minRefsToTest = 0.0;
    g_GCScheduler.genToCollect = test.generation;
    int steps = 0;
    bool checkedMarking = false;
    do {
        DoGenerationalGC(-1);
        ++steps;
        if (!checkedMarking && g_GC.state == 1 && g_GC.phase != GC_PHASE_MARK) {
            checkedMarking = true;
            ASSERT_EQ(g_GC.collectingGen, test.generation);
            std::vector<bool> seen = Reachable();
            for (size_t i = 0; i < m_nodes.size(); ++i) {
                if (m_nodes[i].gone) continue;
                // The sweep may have freed some already.
                bool condemned = Freed(m_nodes[i].watch) || GCIsCondemned(m_nodes[i].object);
                if (seen[i]) {
                    ASSERT_FALSE(condemned) << "reachable node " << i << " left unmarked";
                } else if (!test.mutate && test.generation == GC_GENERATIONS - 1) {
                    ASSERT_TRUE(condemned) << "unreachable node " << i << " marked by a full collection";
                }
            }
        }
        if (test.mutate && !g_GCScheduler.didGC) {
            for (int i = 0; i < 6; ++i) Mutate();
        }
    } while (!g_GCScheduler.didGC && steps < 100000);
    ASSERT_TRUE(g_GCScheduler.didGC) << "the collection finished";
    EXPECT_TRUE(checkedMarking) << "a step ended after the marking";
    EXPECT_GT(steps, 10) << "the collection went on over many steps";
    EXPECT_EQ(g_GCScheduler.lastGenCollected, test.generation);
    ExpectReachableIntact("after the collection");
    if (HasFatalFailure()) return;

    DoFullGC();
    ExpectReachableIntact("after a full collection");
    ForgetUnreachable(true);
    EXPECT_TRUE(SlotsConsistent());
}

INSTANTIATE_TEST_SUITE_P(Generations, RandomGraphMarkingTest,
                         ::testing::Values(MarkingCase{0, true, 1}, MarkingCase{1, true, 2},
                                           MarkingCase{2, true, 3}, MarkingCase{3, true, 4},
                                           MarkingCase{4, true, 5}, MarkingCase{4, false, 6},
                                           MarkingCase{2, false, 7}, MarkingCase{1, true, 9, true},
                                           MarkingCase{2, true, 10, true}, MarkingCase{3, true, 11, true},
                                           MarkingCase{4, true, 12, true}),
                         [](const ::testing::TestParamInfo<MarkingCase>& info) {
                             return "Generation" + std::to_string(info.param.generation) +
                                    (info.param.mutate ? "_Changing" : "_Still") +
                                    (info.param.wideArrays ? "_WideArrays" : "") + "_Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
