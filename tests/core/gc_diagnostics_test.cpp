/*
 * Tests the collector's diagnostic helpers: the recorded slot orders, the bitmap lookup and the
 * one-pass MarkAndSweep. The traversal test fills two maps in turn and asks where they first
 * differ. The collector tests build object graphs under the global struct, attach weak references
 * before collecting, and then read those references to learn what was freed. MarkAndSweep is run
 * once with a caller's bitmap, to compare its marks with a full collection, and once with none, to
 * see it free objects.
 */
#include "runner/core/gc_diagnostics.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runner/core/garbage_collector.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_slots.h"
#include "runner/core/script_array.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/scoped_value.h"

namespace {

TEST(SlotTraversalMapTest, TheFirstDivergenceOfTwoOrders) {
    struct Case {
        std::vector<int32_t> first;
        std::vector<int32_t> second;
        int32_t expected;
    } cases[] = {
        {{3, 1, 4}, {3, 1, 4}, -1}, {{}, {}, -1}, {{3, 1, 4, 1}, {3, 1}, 2}, {{3, 1}, {3, 1, 4, 1}, 2},
        {{3, 1, 4}, {3, 9, 4}, 1},
    };
    // Map 0 takes the first order and map 1 the second. Orders 3,1,4 and 3,9,4 part at index 1;
    // when one order is a prefix of the other, the answer is the shorter length, so 3,1,4,1
    // against 3,1 gives 2.
    for (const Case& c : cases) {
        for (int map = 0; map < 2; ++map) {
            SetCurrSlotTraversalMap(map);
            ResetSlotTraversalMap();
            for (int32_t slot : map == 0 ? c.first : c.second) AddToSlotTraversalMap(slot);
        }
        EXPECT_EQ(GetFirstSlotTraversalDivergence(0, 1), c.expected);
    }
    // Without this, both maps would still hold the last case's slots when the test ends.
    for (int map = 0; map < 2; ++map) {
        SetCurrSlotTraversalMap(map);
        ResetSlotTraversalMap();
    }
    // Bits count from the lowest of each 32-bit word, so 0x2 in the second word is bit 32 + 1 =
    // 33.
    uint32_t bitmap[2] = {0x80000001u, 0x2u};
    EXPECT_TRUE(IsBitSet(bitmap, 0));
    EXPECT_TRUE(IsBitSet(bitmap, 31));
    EXPECT_FALSE(IsBitSet(bitmap, 32));
    EXPECT_TRUE(IsBitSet(bitmap, 33));
}

class GCDiagnosticsTest : public CollectorTest {};

// A random graph of structs, some hanging from globals: the one-pass collector marks exactly what
// a full generational collection keeps.
TEST_F(GCDiagnosticsTest, MarkAndSweepMarksWhatTheGenerationalCollectorKeeps) {
    // A fixed seed builds the same graph on each run, so a failing node number can be reproduced.
    std::mt19937 random(2026);
    std::vector<ZVObjectBase*> nodes;
    for (int i = 0; i < 300; ++i) nodes.push_back(NewStruct(static_cast<int32_t>(random() % GC_GENERATIONS)));
    for (int i = 0; i < 400; ++i) {
        ZVObjectBase* from = nodes[random() % nodes.size()];
        ZVObjectBase* to = nodes[random() % nodes.size()];
        // Each edge has its own member name, so no later edge overwrites an earlier one, even from
        // the same node.
        Store(from, ("edge" + std::to_string(i)).c_str(), to);
    }
    for (int i = 0; i < 4; ++i)
        Store(g_GlobalObjects.global, ("root" + std::to_string(i)).c_str(), nodes[random() % nodes.size()]);
    std::vector<CWeakRef*> watches;
    std::vector<int32_t> slots;
    for (ZVObjectBase* node : nodes) {
        watches.push_back(Watch(node));
        // Slots are copied now because the nodes freed by the full collection can't be read
        // afterwards.
        slots.push_back(node->m_slot);
    }

    // One bit per slot, rounded up to whole words plus a spare: a capacity of 100 gives 131 / 32 +
    // 1 = 5 words.
    std::vector<uint32_t> bitmap(static_cast<size_t>(g_slotObjects.Capacity() + 31) / 32 + 1, 0u);
    ASSERT_TRUE(MarkAndSweep(bitmap.data(), nullptr, false));
    std::vector<bool> marked;
    for (int32_t slot : slots) marked.push_back(IsBitSet(bitmap.data(), slot));

    DoFullGC();
    int kept = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(!Freed(watches[i]), marked[i]) << "node " << i;
        kept += marked[i] ? 1 : 0;
    }
    // These two bounds keep the comparison meaningful: the graph must contain both kept and
    // dropped nodes.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, static_cast<int>(nodes.size()));
    EXPECT_TRUE(SlotsConsistent());
}

TEST_F(GCDiagnosticsTest, MarkAndSweepWithItsOwnBitmapFreesTheUnreachable) {
    ZVObjectBase* kept = NewStruct();
    ZVObjectBase* dropped = NewStruct();
    ZVObjectBase* droppedChild = NewStruct();
    Store(g_GlobalObjects.global, "kept", kept);
    Store(dropped, "child", droppedChild);
    // An unreachable array held by an unreachable struct is freed once, whichever the pass meets
    // first.
    RValue array;
    array.kind = VALUE_ARRAY;
    array.flags = 0;
    array.pRefArray = ARRAY_RefAlloc();
    array.pRefArray->SetLength(3);
    Store(dropped, "items", array);
    Store(droppedChild, "items", array);
    // Gives up the local reference, leaving the two unreachable structs as the array's holders.
    FREE_RValue(&array);
    CWeakRef* watchKept = Watch(kept);
    CWeakRef* watchDropped = Watch(dropped);
    CWeakRef* watchChild = Watch(droppedChild);
    ScopedValue<GCDiagnostics> state(g_GCDiagnostics, GCDiagnostics{});
    EXPECT_TRUE(MarkAndSweep(nullptr, nullptr, false));
    EXPECT_FALSE(Freed(watchKept));
    EXPECT_TRUE(Freed(watchDropped));
    EXPECT_TRUE(Freed(watchChild));
    EXPECT_TRUE(SlotsConsistent());
}

}  // namespace
