#include "runner/core/object_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "tests/support/object_runtime.h"

namespace {

// A table of its own; the entries are stand-in pointers that are never read.
class SlotTableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetObjectRuntime(); }
    void TearDown() override {
        m_table.release();
        ResetObjectRuntime();
    }
    static ZVObjectBase* Fake(intptr_t n) { return reinterpret_cast<ZVObjectBase*>((n + 1) * 16); }

    // The lowest empty entry, found by looking at every entry.
    int32_t LowestEmpty() const {
        for (int32_t i = 0; i < m_table.Capacity(); ++i) {
            if (m_table.Get(i) == nullptr) return i;
        }
        return m_table.Capacity();
    }

    ZVSlot<ZVObjectBase> m_table;
};

TEST_F(SlotTableTest, HandsOutTheLowestEmptyEntry) {
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(m_table.allocSlot(Fake(i)), i);
    EXPECT_EQ(m_table.Capacity(), SLOT_TABLE_INITIAL_CAPACITY);
    EXPECT_EQ(m_table.Used(), 5);
    m_table.freeSlot(3);
    m_table.freeSlot(1);
    EXPECT_EQ(m_table.Get(1), nullptr);
    EXPECT_EQ(m_table.allocSlot(Fake(9)), 1) << "the lowest emptied entry first";
    EXPECT_EQ(m_table.allocSlot(Fake(9)), 3);
    EXPECT_EQ(m_table.allocSlot(Fake(9)), 5);
    EXPECT_EQ(m_table.Used(), 6);
    m_table.freeSlot(1);
    m_table.freeSlot(1);
    EXPECT_EQ(m_table.Used(), 5) << "emptying an empty entry changes nothing";
}

TEST_F(SlotTableTest, GrowsOnlyWhenFull) {
    for (int32_t i = 0; i < SLOT_TABLE_INITIAL_CAPACITY; ++i) ASSERT_EQ(m_table.allocSlot(Fake(i)), i);
    EXPECT_EQ(m_table.Capacity(), SLOT_TABLE_INITIAL_CAPACITY);
    EXPECT_EQ(m_table.allocSlot(Fake(0)), SLOT_TABLE_INITIAL_CAPACITY) << "the lowest new entry first";
    EXPECT_EQ(m_table.Capacity(),
              SLOT_TABLE_INITIAL_CAPACITY + SLOT_TABLE_INITIAL_CAPACITY / SLOT_TABLE_GROWTH_DIVISOR);

    // Emptied entries are taken again before the table grows any further.
    for (int32_t i = 0; i < SLOT_TABLE_INITIAL_CAPACITY; i += 2) m_table.freeSlot(i);
    int32_t capacity = m_table.Capacity();
    while (m_table.Used() < capacity) m_table.allocSlot(Fake(1));
    EXPECT_EQ(m_table.Capacity(), capacity);
}

// Many objects made and dropped at random, as a game's frames do: the table never grows past what
// the live objects need at their most, every entry handed out was empty, and the bitmaps the
// collector reads agree with the entries.
TEST_F(SlotTableTest, StaysAsSmallAsTheLiveObjectsAtTheirMost) {
    std::mt19937 random(5);
    std::vector<int32_t> live;
    int32_t most = 0;
    for (int32_t round = 0; round < 20000; ++round) {
        if (live.empty() || random() % 100 < 55) {
            int32_t expected = LowestEmpty();
            int32_t slot = m_table.allocSlot(Fake(round));
            ASSERT_EQ(slot, expected);
            live.push_back(slot);
        } else {
            size_t victim = random() % live.size();
            m_table.freeSlot(live[victim]);
            live[victim] = live.back();
            live.pop_back();
        }
        most = std::max(most, static_cast<int32_t>(live.size()));
    }
    EXPECT_EQ(m_table.Used(), static_cast<int32_t>(live.size()));
    EXPECT_LE(m_table.Capacity(),
              std::max(SLOT_TABLE_INITIAL_CAPACITY, most + most / SLOT_TABLE_GROWTH_DIVISOR + 1));
    std::set<int32_t> held(live.begin(), live.end());
    for (int32_t word = 0; word * 64 < m_table.Capacity(); ++word) {
        uint64_t bits = m_table.OccupiedBits(word);
        for (int32_t i = 0; i < 64; ++i) {
            int32_t slot = word * 64 + i;
            bool occupied = ((bits >> i) & 1) != 0;
            ASSERT_EQ(occupied, held.count(slot) == 1) << "slot " << slot;
            ASSERT_EQ(occupied, m_table.Get(slot) != nullptr) << "slot " << slot;
        }
    }
}

TEST_F(SlotTableTest, TagsPickEntriesByValue) {
    for (int32_t i = 0; i < 70; ++i) m_table.allocSlot(Fake(i));
    EXPECT_EQ(m_table.TagsAtMost(0, 0), ~0ull) << "new entries are tagged 0";
    m_table.SetTag(3, 2);
    m_table.SetTag(63, 4);
    m_table.SetTag(65, 1);
    EXPECT_EQ(m_table.TagsAtMost(0, 1), ~((1ull << 3) | (1ull << 63)));
    EXPECT_EQ(m_table.TagsAtMost(0, 2), ~(1ull << 63));
    EXPECT_EQ(m_table.TagsAtMost(1, 0) & 0x3F, 0x3Full & ~(1ull << 1));
    // Tags compare as unsigned bytes, in every sixteen-entry lane of the word.
    m_table.SetTag(20, 200);
    m_table.SetTag(47, 129);
    EXPECT_EQ(m_table.TagsAtMost(0, 150), ~(1ull << 20)) << "200 is above 150, 129 is not";
    EXPECT_EQ(m_table.TagsAtMost(0, 128), ~((1ull << 20) | (1ull << 47)));
    EXPECT_EQ(m_table.TagsAtMost(0, 255), ~0ull);
    m_table.freeSlot(65);
    EXPECT_EQ(m_table.allocSlot(Fake(1)), 65);
    EXPECT_EQ(m_table.Tag(65), 0) << "a slot handed out again starts at tag 0";
}

}  // namespace
