#include "runner/core/object_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "runner/core/gc_generations.h"
#include "tests/support/object_runtime.h"

namespace {

// A table of its own; the entries are stand-in pointers that are never read.
class SlotTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetObjectRuntime(); }
    void TearDown() override {
        MemoryManager::Free(m_table.m_pObjects);
        MemoryManager::Free(m_table.m_pFreeStack);
        ResetObjectRuntime();
    }
    static ZVObjectBase* Fake(intptr_t n) { return reinterpret_cast<ZVObjectBase*>((n + 1) * 16); }

    ZVSlot<ZVObjectBase> m_table;
};

TEST_F(SlotTableTest, HandsOutFromZeroUpAndReusesFreedSlots) {
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(m_table.allocSlot(Fake(i)), i);
    EXPECT_EQ(m_table.Capacity(), SLOT_TABLE_INITIAL_CAPACITY);
    EXPECT_EQ(m_table.Used(), 5);
    m_table.freeSlot(3);
    m_table.freeSlot(1);
    EXPECT_EQ(m_table.Get(1), nullptr);
    EXPECT_EQ(m_table.m_lowestFree, 1);
    EXPECT_EQ(m_table.allocSlot(Fake(9)), 1) << "the last freed first";
    EXPECT_EQ(m_table.allocSlot(Fake(9)), 3);
    EXPECT_EQ(m_table.Used(), 5);
}

TEST_F(SlotTableTest, GrowsByHalfWhenFull) {
    for (int32_t i = 0; i < SLOT_TABLE_INITIAL_CAPACITY; ++i) ASSERT_EQ(m_table.allocSlot(Fake(i)), i);
    EXPECT_EQ(m_table.Capacity(), SLOT_TABLE_INITIAL_CAPACITY);
    EXPECT_EQ(m_table.allocSlot(Fake(0)), SLOT_TABLE_INITIAL_CAPACITY) << "the lowest new slot first";
    EXPECT_EQ(m_table.Capacity(), SLOT_TABLE_INITIAL_CAPACITY * 3 / 2);
}

TEST_F(SlotTableTest, SlotsInsideTheCollectedRangeAreNotHandedOut) {
    m_table.allocSlot(Fake(0));
    m_table.freeSlot(0);
    g_GCrangestart = 0;
    g_GCrangeend = 40;
    EXPECT_EQ(m_table.allocSlot(Fake(1)), 40) << "indices in the range are dropped from the stack";

    // Without the stack the table is scanned, still avoiding the range.
    m_table.clearFreeStack();
    m_table.m_lowestFree = 10;
    EXPECT_EQ(m_table.allocSlot(Fake(2)), 41);
    g_GCrangestart = g_GCrangeend = 0;
    m_table.m_lowestFree = 0;
    EXPECT_EQ(m_table.allocSlot(Fake(3)), 0) << "the scan from the hint finds the lowest empty entry";
}

TEST_F(SlotTableTest, GrowthKeepsRoomOutsideTheRange) {
    g_GCrangestart = 0;
    g_GCrangeend = 100;
    std::set<int32_t> slots;
    for (int32_t i = 0; i < 60; ++i) {
        int32_t slot = m_table.allocSlot(Fake(i));
        EXPECT_GE(slot, 100);
        EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " handed out twice";
    }
    EXPECT_GE(m_table.Capacity() - 100, 60);
}

}  // namespace
