// The collector against a shadow model of reachability: frame after frame, structs, arrays,
// strings and instances are made and linked at random from the global struct, a static struct,
// instances and arrays, and the per-frame collection runs. After every finished collection each
// object the model can reach must be intact (same object, same members); after a full
// collection every object it cannot reach must have been freed, and the slot table must hold
// exactly the reachable objects. Run with and without the collector's thread (the thread-on form
// is the one the ThreadSanitizer build repeats).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_slots.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/statics.h"
#include "runner/core/string_nursery.h"
#include "runner/core/variable_registry.h"
#include "runner/object/instance.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/scoped_value.h"

namespace {

// Random frames change the real heap and the model in m_nodes in step: Write stores a value
// through the runtime and then records the same Field in the model. Reachable walks only the
// model, so its answer owes nothing to the collector's own marks, and ExpectReachableIntact and
// FullCheck compare the two sides. Nodes refer to one another by index, so they are only appended,
// and a freed one is marked gone instead of erased. The baseline of used slots has to be read
// after the warm-up and its full collection, since FullCheck counts from it.
constexpr int kFields = 6;

// The kind decides which of the other members counts. The target is an index into m_nodes and may
// be read only for REF: RandomValue can leave a root's index there with kind EMPTY.
struct Field {
    enum Kind { EMPTY, NUMBER, TEXT, REF } kind = EMPTY;
    double number = 0;
    std::string text;
    int target = -1;
};

// The object is a plain pointer, so it can dangle once a collection has freed an unreachable node
// and until FullCheck clears it. Follow it only for reachable nodes; the watch tells whether the
// object is still alive.
struct Node {
    enum Kind { ROOT, STRUCT, ARRAY, INSTANCE } kind = STRUCT;
    ZVObjectBase* object = nullptr;
    CWeakRef* watch = nullptr;  // null for the roots
    std::array<Field, kFields> fields;
    bool rootedInstance = false;  // an instance kept as a global object, as a room keeps it
    bool gone = false;            // freed and forgotten
};

// Parameters: whether the collector's thread runs, and the seed of the random choices.
class CollectorStressTest : public CollectorTest,
                            public ::testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    void SetUp() override {
        CollectorTest::SetUp();
        for (int i = 0; i < kFields; ++i) m_fieldIds[i] = VarId(("f" + std::to_string(i)).c_str());
        g_GC.targetUseThread = g_GC.useThread = true;
        // No draw depends on what the collector did, so a seed gives the same operations with and
        // without the thread.
        m_random.seed(static_cast<uint32_t>(std::get<1>(GetParam())));
        if (std::get<0>(GetParam())) StartGCThread();
        // The instance prototype and one watch's worth of objects, made before the count starts.
        CInstance* warm = CInstance::Alloc(0, 0, 1, -1, false);
        int32_t before = g_slotObjects.Used();
        CWeakRef* probe = Watch(warm);
        // The slots one Watch call takes are measured here instead of assumed; FullCheck
        // multiplies by this number.
        m_watchObjects = g_slotObjects.Used() - before;
        // With the probe no longer a global object, the full collection below can clear the
        // warm-up objects away before the baseline is read.
        RemoveGlobalObject(probe);
        // AddRoot only tells the model about an object; it registers nothing with the collector.
        // These two roots are never marked gone, so the reachable list is never empty.
        AddRoot(g_GlobalObjects.global);
        AddRoot(Code_CreateStatic());
        DoFullGC();
        m_baseline = g_slotObjects.Used();
    }
    void TearDown() override {
        EndGCThread();
        CollectorTest::TearDown();
        g_Instance.instancePrototype = nullptr;
    }

    void AddRoot(ZVObjectBase* object) {
        Node node;
        node.kind = Node::ROOT;
        node.object = object;
        m_nodes.push_back(node);
    }

    // Yields 0 to n - 1, so n must be at least 1: Random(10) gives 0 to 9.
    int Random(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // The nodes the model reaches from the roots and the rooted instances.
    std::vector<bool> Reachable() const {
        std::vector<bool> seen(m_nodes.size(), false);
        std::vector<int> work;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            const Node& node = m_nodes[i];
            if (!node.gone && (node.kind == Node::ROOT || node.rootedInstance)) {
                seen[i] = true;
                work.push_back(static_cast<int>(i));
            }
        }
        while (!work.empty()) {
            int index = work.back();
            work.pop_back();
            for (const Field& field : m_nodes[index].fields) {
                // The kind is tested first because target is -1 in a field that never held a
                // reference, and that must not index seen.
                if (field.kind != Field::REF || seen[field.target]) continue;
                // Marked when pushed, not when popped, so each node is expanded once and cycles
                // end.
                seen[field.target] = true;
                work.push_back(field.target);
            }
        }
        return seen;
    }

    std::vector<int> ReachableList() const {
        std::vector<bool> seen = Reachable();
        std::vector<int> list;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i]) list.push_back(static_cast<int>(i));
        }
        return list;
    }

    // The value a field stands for (a counted copy the caller releases).
    RValue ValueOf(const Field& field) {
        RValue value;
        // An EMPTY field therefore writes undefined over the old value; it does not remove the
        // member.
        RValue_SetUndefined(&value);
        switch (field.kind) {
            case Field::EMPTY:
                break;
            case Field::NUMBER:
                value.val = field.number;
                value.kind = VALUE_NUMBER;
                break;
            case Field::TEXT:
                ZVCreateString(&value, field.text.c_str());
                break;
            case Field::REF: {
                const Node& target = m_nodes[field.target];
                if (target.kind == Node::ARRAY) {
                    value.pRefArray = static_cast<RefDynamicArrayOfRValue*>(target.object);
                    value.kind = VALUE_ARRAY;
                    // The temporary value counts as a reference to the array, given back by
                    // FREE_RValue in Write. A new array arrives from NewNode with count 0, so it
                    // stands at 1 while the value is in use. The struct branch touches no count.
                    ++value.pRefArray->m_refCount;
                } else {
                    value.pObj = target.object;
                    value.kind = VALUE_STRUCT;
                }
                break;
            }
        }
        return value;
    }

    void Write(int holder, int index, const Field& field) {
        Node& node = m_nodes[holder];
        RValue value = ValueOf(field);
        if (node.kind == Node::ARRAY) {
            auto* array = static_cast<RefDynamicArrayOfRValue*>(node.object);
            ZVContextScope scope(array);
            // The index is in range because NewNode gives each array a length of kFields.
            COPY_RValue(&array->m_Array[index], &value);
        } else {
            node.object->SetVar(m_fieldIds[index], value);
        }
        FREE_RValue(&value);
        // The model follows the heap write; a change to a member made anywhere but here would
        // leave the two sides apart.
        node.fields[index] = field;
    }

    // A cell matches the model's field.
    ::testing::AssertionResult Matches(const RValue* cell, const Field& field) {
        // A member that was never written may have no cell at all, which is treated as unset and
        // so matches EMPTY.
        uint32_t kind = cell != nullptr ? cell->Kind() : VALUE_UNSET;
        switch (field.kind) {
            case Field::EMPTY:
                if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED) return ::testing::AssertionSuccess();
                break;
            case Field::NUMBER:
                if (kind == VALUE_NUMBER && cell->val == field.number) return ::testing::AssertionSuccess();
                break;
            case Field::TEXT:
                if (kind == VALUE_STRING && RefString_Text(cell->pRefString) != nullptr &&
                    field.text == RefString_Text(cell->pRefString))
                    return ::testing::AssertionSuccess();
                break;
            case Field::REF: {
                const Node& target = m_nodes[field.target];
                bool array = target.kind == Node::ARRAY;
                // The pointers are compared, so an equal-looking object at another address fails.
                // Instances are expected as VALUE_STRUCT, like structs.
                if (kind == (array ? VALUE_ARRAY : VALUE_STRUCT) &&
                    (array ? static_cast<ZVObjectBase*>(cell->pRefArray) : cell->pObj) == target.object)
                    return ::testing::AssertionSuccess();
                break;
            }
        }
        return ::testing::AssertionFailure() << "kind " << kind << " for model field kind " << field.kind;
    }

    // Every reachable object is alive and holds what the model says.
    void ExpectReachableIntact(const char* when) {
        for (int index : ReachableList()) {
            const Node& node = m_nodes[index];
            if (node.watch != nullptr) {
                // This comes before the cells are read, because the assertion leaves the function
                // and so keeps the loop below off a freed object.
                ASSERT_EQ(node.watch->m_pRef, node.object) << when << ": node " << index << " was freed";
            }
            for (int f = 0; f < kFields; ++f) {
                const RValue* cell = node.kind == Node::ARRAY
                                         ? &static_cast<RefDynamicArrayOfRValue*>(node.object)->m_Array[f]
                                         : node.object->InternalReadZVVar(m_fieldIds[f]);
                ASSERT_TRUE(Matches(cell, node.fields[f])) << when << ": node " << index << " field " << f;
            }
        }
    }

    // A full collection frees exactly what the model cannot reach; the freed nodes are forgotten.
    void FullCheck() {
        DoFullGC();
        ExpectReachableIntact("after a full collection");
        std::vector<bool> seen = Reachable();
        int alive = 0;
        int freed = 0;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            Node& node = m_nodes[i];
            if (node.gone || node.kind == Node::ROOT) continue;
            if (seen[i]) {
                ++alive;
                continue;
            }
            ASSERT_EQ(node.watch->m_pRef, nullptr) << "node " << i << " is unreachable and still alive";
            ++freed;
        }
        // A live node takes one slot plus those of its watch; a node freed since the last check
        // still has its watch. If a watch takes 1 slot and the baseline is 50, then 10 live and 4
        // freed nodes give 50 + 20 + 4 = 74. Nodes already gone add nothing, as their watches were
        // let go at an earlier check.
        EXPECT_EQ(g_slotObjects.Used(), m_baseline + alive * (1 + m_watchObjects) + freed * m_watchObjects)
            << "the live objects are the reachable ones";
        EXPECT_TRUE(SlotsConsistent());
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            Node& node = m_nodes[i];
            if (node.gone || node.kind == Node::ROOT || seen[i]) continue;
            // Done only after the count above, which includes these watches; the next full check
            // expects them to be freed.
            RemoveGlobalObject(node.watch);
            // The index can stay retired because an unreachable node never becomes reachable
            // again: Frame takes holders, targets and moved references from reachable nodes only.
            node.gone = true;
            node.object = nullptr;
        }
    }

    Field RandomValue(const std::vector<int>& reachable) {
        Field field;
        int choice = Random(10);
        // Out of ten draws, 0 to 3 give a reference, 4 to 6 a text, 7 and 8 a number, and 9 leaves
        // the field EMPTY.
        if (choice < 4) {
            field.kind = Field::REF;
            field.target = reachable[Random(static_cast<int>(reachable.size()))];
            // Roots are never linked to, so drawing one turns into a write that clears the cell.
            if (m_nodes[field.target].kind == Node::ROOT) field.kind = Field::EMPTY;
        } else if (choice < 7) {
            field.kind = Field::TEXT;
            // The counter makes each text different, so a cell still holding an earlier string
            // does not match.
            field.text = "text " + std::to_string(m_texts++);
        } else if (choice < 9) {
            field.kind = Field::NUMBER;
            field.number = Random(1000);
        }
        return field;
    }

    // Nine draws in twenty make a struct, six an array and five an instance. Unless it is a rooted
    // instance, the new node is unreachable in the model until the caller writes a reference to
    // it.
    int NewNode() {
        Node node;
        int choice = Random(20);
        if (choice < 9) {
            node.kind = Node::STRUCT;
            node.object = NewStruct();
        } else if (choice < 15) {
            node.kind = Node::ARRAY;
            RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
            EXPECT_TRUE(array->SetLength(kFields));
            for (Field& field : node.fields) field.kind = Field::NUMBER;  // new elements are 0
            node.object = array;
            array->m_refCount = 0;  // the model's references are the cells that hold it
        } else {
            node.kind = Node::INSTANCE;
            // Since m_nodes never shrinks, each instance gets its own id: with only the two roots
            // present, the first would get 200002.
            node.object = CInstance::Alloc(0, 0, 200000 + static_cast<int32_t>(m_nodes.size()), -1, false);
            if (Random(2) == 0) {
                node.rootedInstance = true;
                AddGlobalObject(node.object);
            }
        }
        node.watch = Watch(node.object);
        // This may move the whole vector, so no Node reference or pointer may be kept across a
        // call to NewNode.
        m_nodes.push_back(node);
        return static_cast<int>(m_nodes.size()) - 1;
    }

    void Frame(int operations) {
        NurseryReset();
        for (int op = 0; op < operations; ++op) {
            // Worked out anew for each operation, because the one before may have cut off or added
            // nodes.
            std::vector<int> reachable = ReachableList();
            int holder = reachable[Random(static_cast<int>(reachable.size()))];
            int index = Random(kFields);
            int choice = Random(20);
            if (choice < 7) {
                int made = NewNode();
                Field field;
                field.kind = Field::REF;
                field.target = made;
                Write(holder, index, field);
            } else if (choice < 12) {
                Write(holder, index, RandomValue(reachable));
            } else if (choice < 18) {
                // A reference moves: written to the holder, then cleared where it was, as a
                // script moves a struct from one place to another.
                int from = reachable[Random(static_cast<int>(reachable.size()))];
                int fromIndex = Random(kFields);
                // Taken as a copy, since the writes below overwrite fields in m_nodes.
                Field moved = m_nodes[from].fields[fromIndex];
                if (moved.kind != Field::REF) continue;
                Write(holder, index, moved);
                // Writing first and clearing second keeps the target referred to throughout. When
                // source and destination are the same cell, clearing would wipe out the reference
                // just written.
                if (from != holder || fromIndex != index) Write(from, fromIndex, Field());
            } else {
                // A rooted instance leaves its room; it may still be referred to.
                for (Node& node : m_nodes) {
                    // At most one instance leaves per operation, the first in node order to win a
                    // one-in-three draw; there may be none. The flag and the collector's root are
                    // dropped together.
                    if (node.rootedInstance && Random(3) == 0) {
                        node.rootedInstance = false;
                        RemoveGlobalObject(node.object);
                        break;
                    }
                }
            }
        }
        DoGenerationalGC(-1);
    }

    std::vector<Node> m_nodes;
    std::array<int, kFields> m_fieldIds{};
    std::mt19937 m_random;
    int m_texts = 0;
    int32_t m_baseline = 0;
    int32_t m_watchObjects = 0;
};

TEST_P(CollectorStressTest, EveryReachableObjectStaysAndEveryOtherGoes) {
    constexpr int kFrames = 240;
    constexpr int kOperations = 40;
    // A budget small enough that collections stretch over several frames.
    ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, 5);
    int collections = 0;
    int interrupted = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        Frame(kOperations);
        // State 1 right after the frame's collection call means that a collection is still under
        // way and goes on in a later frame.
        if (g_GC.state == 1) ++interrupted;
        if (g_GCScheduler.didGC) {
            ++collections;
            ExpectReachableIntact("after a per-frame collection");
            // A failed ASSERT in the helper returns only from the helper, so the test has to stop
            // itself.
            if (HasFatalFailure()) return;
        }
        if (frame % 40 == 0) {
            // Only the reachable side is checked here, as a collection of one generation need not
            // free each unreachable object.
            DoGenerationalGC(Random(GC_GENERATIONS));
            ExpectReachableIntact("after a collection of a chosen generation");
            if (HasFatalFailure()) return;
        }
        // Full checks fall on frames 60, 120, 180 and 240, so the last frame's work is also
        // covered.
        if (frame % 60 == 0) {
            FullCheck();
            if (HasFatalFailure()) return;
        }
    }
    // 240 / 8 is 30, so at least 31 frames must report a collection; without this the checks above
    // could pass by never running.
    EXPECT_GT(collections, kFrames / 8) << "the per-frame collection ran";
    EXPECT_GT(interrupted, 0) << "some collections went on over several frames";
}

// Two thread settings times three seeds make six runs, with names such as OnTheMainThread_Seed2.
INSTANTIATE_TEST_SUITE_P(Threads, CollectorStressTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
                             return std::string(std::get<0>(info.param) ? "WithTheCollectorsThread"
                                                                        : "OnTheMainThread") +
                                    "_Seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
