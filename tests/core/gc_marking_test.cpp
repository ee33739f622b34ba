// The collector's marking against a reference walk of a random object graph. Thousands of structs
// and arrays, spread over several generations, refer to one another at random (cycles included)
// from a handful of roots in the global struct. A collection of a chosen generation then runs in
// small budgeted steps (a hand-driven clock makes every step stop at its first clock reading),
// and between steps the graph changes as a game changes it: references move from one holder to
// another (the old place cleared), new objects are linked in, references are dropped. When the
// marking is over, every object the reference walk reaches must be marked (not condemned); a full
// collection that nothing disturbs must condemn exactly the objects the walk does not reach. When
// the collection has finished, every reachable object must be alive and hold what the model says,
// and a last full collection must free every unreachable one.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_slots.h"
#include "runner/core/script_array.h"
#include "runner/platform/timing.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/scoped_value.h"

namespace {

constexpr int kEdges = 4;
constexpr int kRoots = 8;

struct GraphNode {
    ZVObjectBase* object = nullptr;
    CWeakRef* watch = nullptr;
    bool array = false;
    std::array<int, kEdges> edges{-1, -1, -1, -1};  // node indices, -1 for none
    bool gone = false;                              // freed and forgotten
};

struct MarkingCase {
    int32_t generation;  // the generation collected
    bool mutate;         // the graph changes between the steps
    uint32_t seed;
};

class RandomGraphMarkingTest : public CollectorTest, public ::testing::WithParamInterface<MarkingCase> {
protected:
    void SetUp() override {
        CollectorTest::SetUp();
        Timing_UseManualClock(true, 1000);
        m_random.seed(GetParam().seed);
        for (int i = 0; i < kEdges; ++i) m_edgeNames[i] = "e" + std::to_string(i);
        for (int i = 0; i < kRoots; ++i) m_rootNames[i] = "root" + std::to_string(i);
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
        Store(g_pGlobal, m_rootNames[root].c_str(), value);
        FREE_RValue(&value);
        m_roots[root] = target;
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
            for (int edge = 0; edge < kEdges; ++edge) {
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

    // One change of the graph, as a game's frame makes it.
    void Mutate() {
        std::vector<bool> seen = Reachable();
        int holder = AnyReachable(seen);
        if (holder < 0) return;
        int edge = Random(kEdges);
        switch (Random(4)) {
            case 0: {  // a reference moves: written to its new holder, then cleared where it was
                int from = AnyReachable(seen);
                int fromEdge = Random(kEdges);
                int target = m_nodes[from].edges[fromEdge];
                if (target < 0) return;
                SetEdge(holder, edge, target);
                if (from != holder || fromEdge != edge) SetEdge(from, fromEdge, -1);
                break;
            }
            case 1: {  // a new object, linked to reachable ones, is linked in
                int made = NewNode();
                seen.push_back(false);
                for (int e = 0; e < kEdges; ++e) {
                    if (Random(2) == 0) SetEdge(made, e, AnyReachable(seen));
                }
                SetEdge(holder, edge, made);
                break;
            }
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
            for (int edge = 0; edge < kEdges; ++edge) {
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
    std::array<int, kRoots> m_roots{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::string, kEdges> m_edgeNames;
    std::array<std::string, kRoots> m_rootNames;
    std::mt19937 m_random;
};

TEST_P(RandomGraphMarkingTest, MarkingReachesWhatTheReferenceWalkReaches) {
    const MarkingCase& test = GetParam();
    // Three rounds of growth with full collections between them spread the graph over
    // generations 0 to 2; a collection of generation 0 and a last round leave empty slots among
    // the young objects, which the objects made during the collection may take.
    for (int round = 0; round < 3; ++round) {
        Grow(1500);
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
    ScopedValue<int64_t> budget(g_GC_opt_targetframeexectime, -1);
    // The objects the set-up made are not the collection's to keep pace with: each step does
    // little work.
    g_GCScheduler.lastAllocations = g_slotObjects.Allocations();
    g_GCScheduler.lastNumSlotObjects = -1;
    g_GCScheduler.minRefsToTest = 0.0;
    g_GenToCollect = test.generation;
    int steps = 0;
    bool checkedMarking = false;
    do {
        DoGenerationalGC(-1);
        ++steps;
        if (!checkedMarking && g_GCstate == 1 && g_GCphase != GC_PHASE_MARK) {
            checkedMarking = true;
            ASSERT_EQ(g_GCcollectinggen, test.generation);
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
        if (test.mutate && !g_fDidGC) {
            for (int i = 0; i < 6; ++i) Mutate();
        }
    } while (!g_fDidGC && steps < 100000);
    ASSERT_TRUE(g_fDidGC) << "the collection finished";
    EXPECT_TRUE(checkedMarking) << "a step ended after the marking";
    EXPECT_GT(steps, 10) << "the collection went on over many steps";
    EXPECT_EQ(g_LastGenCollected, test.generation);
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
                                           MarkingCase{2, false, 7}),
                         [](const ::testing::TestParamInfo<MarkingCase>& info) {
                             return "Generation" + std::to_string(info.param.generation) +
                                    (info.param.mutate ? "_Changing" : "_Still") + "_Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
