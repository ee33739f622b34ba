/*
 * Checks an open-addressing hash map down to the slot each entry occupies, not only through its
 * lookups. The tests insert and delete keys whose starting slots are known, then compare the raw
 * table with a written-out one, so a change in probing, growth or deletion order shows up even
 * when every key can still be found. Key order in the table matters because iteration follows it.
 * Further tests cover the hash functions, the deleter callback, resizing, and pointer and text
 * keys whose hashes collide.
 */
#include "runner/platform/hash_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Small int keys make homes easy to follow: for k below 16, the 31-bit hash of k is
// congruent to k + 1 modulo 16, so in an 8-entry table key k starts at slot (k + 1) & 7.
constexpr int E = INT_MIN;  // an empty entry in an expected table

using IntMap = CHashMap<int, int, 3>;

// Gives different keys different values, so a lookup that lands on another key's entry is noticed.
// Key 0 maps to 0x5A5A, which also keeps it apart from a zeroed value.
int Payload(int key) {
    return key ^ 0x5A5A;
}

// A stored hash of 0 marks an empty slot, so the key field is read only where the hash is set. E
// cannot be confused with a key here, as no test inserts INT_MIN into an IntMap.
std::vector<int> TableOf(const IntMap& map) {
    std::vector<int> table;
    for (int i = 0; i < map.m_curSize; ++i) table.push_back(map.m_elements[i].hash ? map.m_elements[i].k : E);
    return table;
}

void ExpectFindsAll(const IntMap& map, const std::vector<int>& keys) {
    for (int key : keys) {
        const auto* element = map.FindElement(key);
        // ASSERT leaves only this helper, not the calling test; it keeps the next line from
        // reading through a null pointer.
        ASSERT_NE(element, nullptr) << "key " << key;
        EXPECT_EQ(element->v, Payload(key)) << "key " << key;
    }
}

TEST(CHashMapHash, IntAndPointerHashes) {
    EXPECT_EQ(CHashMapCalculateHash<int>(0), 1u);
    EXPECT_EQ(CHashMapCalculateHash<int>(1), 0x9E3779B2u);
    // The map drops the top bit of the 32-bit hash, which turns 0x9E3779B2 into 0x1E3779B2.
    EXPECT_EQ(IntMap::HashOf(1), 0x1E3779B2u) << "masked to 31 bits";
    // The address is made up and is only hashed, never read through.
    int* pointer = reinterpret_cast<int*>(uintptr_t{0x12345678C0});
    // The shifted address is cut to 32 bits before the multiplication, which may then wrap around;
    // address bits from 38 upwards have no effect on the hash.
    EXPECT_EQ(CHashMapCalculateHash<int*>(pointer), static_cast<uint32_t>(0x12345678C0 >> 6) * 7u + 1u);
}

TEST(CHashMapHash, TextsHashWithMurmur3) {
    // MurmurHash3 x86 32-bit, seed 0.
    EXPECT_EQ(CHashMapCalculateHash<const char*>(""), 0u);
    // Five bytes are one full 4-byte block and a tail of one. The other texts cover a tail alone,
    // a block alone and a tail of three, with bytes that differ so that a wrong byte order changes
    // the result.
    EXPECT_EQ(CHashMapCalculateHash<const char*>("hello"), 0x248BFA47u);
    EXPECT_EQ(CHashMapCalculateHash<const char*>("x"), 0x3E9A9B1Bu);
    EXPECT_EQ(CHashMapCalculateHash<const char*>("\x21\x43\x65\x87"), 0xF55B516Bu);
    EXPECT_EQ(CHashMapCalculateHash<const char*>("\x21\x43\x65"), 0x7E4A8634u);
}

// Insert sequences and the table order they leave (visible to scripts as member order).
struct OrderCase {
    const char* name;
    std::vector<int> inserts;
    std::vector<int> table;
};

// An insert probes forward from the key's home and takes a slot whose holder is closer to its own
// home than the newcomer is to its home; the holder then moves on. With 1, 0, 8: key 1 sits at its
// home 2 and key 0 at its home 1. Key 8, also at home in 1, passes key 0 at equal distance,
// reaches slot 2 at distance 1, and pushes key 1 on to slot 3. A key whose hash masks to 0 starts
// at slot 1, because 0 is reserved for empty slots.
const OrderCase kOrderCases[] = {
    {"same home probes forward", {0, 8, 16}, {E, 0, 8, 16, E, E, E, E}},
    {"newcomer displaces an entry closer to its home", {1, 0, 8}, {E, 0, 8, 1, E, E, E, E}},
    {"probing wraps around the end", {6, 14, 22}, {14, 22, E, E, E, E, E, 6}},
    {"wrapped cluster pushes a later home on", {6, 14, 22, 0}, {14, 22, 0, E, E, E, E, 6}},
    {"equal hashes of different keys both stay",
     {3, 3 - INT_MAX - 1},
     {E, E, E, E, 3, 3 - INT_MAX - 1, E, E}},
    {"a key whose hash masks to 0 is kept", {0, 1903481007}, {E, 0, 1903481007, E, E, E, E, E}},
    {"five entries fit in eight", {0, 1, 2, 3, 4}, {E, 0, 1, 2, 3, 4, E, E}},
    {"the sixth insert doubles first", {0, 1, 2, 3, 4, 5}, {E, 0, 1, 2, 3, 4, 5, E, E, E, E, E, E, E, E, E}},
    {"growth re-inserts in table order",
     {6, 14, 22, 0, 7, 30},
     {30, 0, E, E, E, E, E, 22, 6, 7, E, E, E, E, E, 14}},
};

TEST(CHashMap, InsertLeavesTableOrder) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        IntMap map;
        for (int key : c.inserts) map.Insert(key, Payload(key));
        // In the last case the table before growth is 14, 22, 7, 0, three empty slots, 6. Going
        // through it in that order puts 22 at its new home 7 and 7 at 8, so key 6, which comes
        // later, passes 22 and pushes 7 on to slot 9. Key 30 goes in only after that.
        EXPECT_EQ(TableOf(map), c.table);
        EXPECT_EQ(map.m_numUsed, static_cast<int>(c.inserts.size()));
        ExpectFindsAll(map, c.inserts);
        std::vector<int> iterated;
        for (const auto& element : map) iterated.push_back(element.k);
        std::vector<int> expected;
        for (int key : c.table)
            if (key != E) expected.push_back(key);
        EXPECT_EQ(iterated, expected) << "iteration follows the table";
    }
}

// The threshold is 0.6 of the size rounded down: 4 for 8 slots, 9 for 16. An insert first grows
// the table if more entries than that are in use, and only then looks for the key. The fifth
// insert sees 4 and stays; the next sees 5 and doubles, even though it replaces key 4.
TEST(CHashMap, GrowsOnTheInsertThatFindsFiveUsed) {
    IntMap map;
    EXPECT_EQ(map.m_curSize, 8);
    EXPECT_EQ(map.m_growThreshold, 4);
    for (int key = 0; key < 5; ++key) map.Insert(key, Payload(key));
    EXPECT_EQ(map.m_curSize, 8);
    // Even replacing a present key grows once the threshold is passed.
    map.Insert(4, 40);
    EXPECT_EQ(map.m_curSize, 16);
    EXPECT_EQ(map.m_curMask, 15);
    EXPECT_EQ(map.m_growThreshold, 9);
    EXPECT_EQ(map.m_numUsed, 5);

    CHashMap<int, int, 4> sixteen;
    for (int key = 0; key < 10; ++key) sixteen.Insert(key, key);
    EXPECT_EQ(sixteen.m_curSize, 16);
    sixteen.Insert(10, 10);
    EXPECT_EQ(sixteen.m_curSize, 32);
}

TEST(CHashMap, ReplacingKeepsTheCountAndRunsTheDeleter) {
    // Static, so that the lambda below can reach it without a capture. It therefore survives a
    // repeated run of the test and has to be cleared first.
    static std::vector<int> deleted;
    deleted.clear();
    {
        IntMap map;
        map.m_deleter = [](int* value, IntMap::Element*) { deleted.push_back(*value); };
        map.Insert(0, 1);
        map.Insert(8, 2);
        // Replacing hands the old value 2 to the deleter, not the new one, and leaves the count
        // alone.
        map.Insert(8, 3);
        EXPECT_EQ(map.m_numUsed, 2);
        EXPECT_EQ(map.FindElement(8)->v, 3);
        EXPECT_EQ(deleted, std::vector<int>{2});
        EXPECT_TRUE(map.Delete(0));
        EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
        map.Insert(5, 4);
        map.Clear();
        EXPECT_EQ(map.m_numUsed, 0);
        EXPECT_EQ(map.m_curSize, 8);
        EXPECT_EQ(map.FindElement(8), nullptr);
        map.Insert(6, 5);
    }
    // Clear in table order (key 8 at slot 1, key 5 at slot 6), then the destructor.
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 3, 4, 5}));
}

struct DeleteCase {
    const char* name;
    std::vector<int> inserts;
    std::vector<int> deletes;
    std::vector<int> table;
};

// A delete leaves no marker behind. The entries after the gap move back one slot each until an
// empty slot or an entry at its own home is reached; moving the latter would put it before its
// home, where a lookup never starts. With 0, 8, 2 in slots 1 to 3, deleting 0 moves 8 to slot 1,
// while key 2 stays at its home 3 and slot 2 becomes empty.
const DeleteCase kDeleteCases[] = {
    {"head of a cluster: the rest shift back", {0, 8, 16, 1}, {0}, {E, 8, 16, 1, E, E, E, E}},
    {"middle of a cluster", {0, 8, 16, 1}, {8}, {E, 0, 16, 1, E, E, E, E}},
    {"tail of a cluster", {0, 8, 16, 1}, {1}, {E, 0, 8, 16, E, E, E, E}},
    {"shift stops at an entry at its home", {0, 8, 2}, {0}, {E, 8, E, 2, E, E, E, E}},
    {"shift wraps around the end", {6, 14, 22, 0}, {6}, {22, 0, E, E, E, E, E, 14}},
    {"entry past the end", {6, 14, 22, 0}, {14}, {22, 0, E, E, E, E, E, 6}},
    {"every key", {0, 8, 16, 1}, {0, 8, 16, 1}, {E, E, E, E, E, E, E, E}},
    {"an absent key changes nothing", {0, 8, 16, 1}, {99}, {E, 0, 8, 16, 1, E, E, E}},
    {"one of two equal hashes", {3, 3 - INT_MAX - 1}, {3}, {E, E, E, E, 3 - INT_MAX - 1, E, E, E}},
};

TEST(CHashMap, DeleteShiftsBack) {
    for (const DeleteCase& c : kDeleteCases) {
        SCOPED_TRACE(c.name);
        IntMap map;
        for (int key : c.inserts) map.Insert(key, Payload(key));
        std::vector<int> remaining;
        for (int key : c.inserts) {
            bool deleted = false;
            for (int gone : c.deletes) deleted |= gone == key;
            if (!deleted) remaining.push_back(key);
        }
        for (int key : c.deletes) {
            // Delete must return whether the key was there, so the expected result comes from the
            // insert list; key 99 is the one that is absent.
            bool present = false;
            for (int inserted : c.inserts) present |= inserted == key;
            EXPECT_EQ(map.Delete(key), present) << "key " << key;
            EXPECT_EQ(map.FindElement(key), nullptr) << "key " << key;
        }
        EXPECT_EQ(TableOf(map), c.table);
        EXPECT_EQ(map.m_numUsed, static_cast<int>(remaining.size()));
        ExpectFindsAll(map, remaining);
    }
}

TEST(CHashMap, DeletingFromAFullClusterKeepsEveryKeyFindable) {
    // Keys 7, 23, 39, ... all start at slot 8 of a 16-entry table.
    CHashMap<int, int, 4> map;
    std::vector<int> keys;
    // Nine keys are the most that fit here with room to spare: the ninth insert sees 8 used
    // against a threshold of 9. They fill slots 8 to 15 and wrap to slot 0.
    for (int i = 0; i < 9; ++i) keys.push_back(7 + 16 * i);
    for (int key : keys) map.Insert(key, Payload(key));
    while (!keys.empty()) {
        // Taking the middle key leaves entries on both sides of the gap, so the shift has to work
        // inside the cluster and across the end of the table.
        int key = keys[keys.size() / 2];
        ASSERT_TRUE(map.Delete(key));
        keys.erase(keys.begin() + static_cast<long>(keys.size() / 2));
        for (int rest : keys) ASSERT_NE(map.FindElement(rest), nullptr) << "after deleting " << key;
    }
    EXPECT_EQ(map.m_numUsed, 0);
}

TEST(CHashMap, Shrink) {
    struct Case {
        int entries;
        int used;
        int size;
    };
    // An empty map shrinks to 8 slots, the starting size of this type, and no further. Ten entries
    // end up in 16 slots, one more than that table's threshold of 9.
    const Case cases[] = {{64, 3, 8}, {16, 9, 16}, {64, 0, 8}, {64, 10, 16}, {128, 20, 64}, {8, 5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries holding " + std::to_string(c.used));
        CHashMap<int, int, 3> map;
        while (map.m_curSize < c.entries) map.Grow();
        for (int key = 0; key < c.used; ++key) map.Insert(key * 37, key);
        ASSERT_EQ(map.m_curSize, c.entries);
        map.Shrink();
        EXPECT_EQ(map.m_curSize, c.size);
        EXPECT_EQ(map.m_growThreshold, static_cast<int>(c.size * 0.6));
        EXPECT_EQ(map.m_numUsed, c.used);
        for (int key = 0; key < c.used; ++key) ASSERT_NE(map.FindElement(key * 37), nullptr);
    }
}

// Reserve grows once, to the smallest doubling whose threshold holds the entries, keeping what
// the map holds; inserting that many then grows it no further. A map that holds them already
// keeps its size.
TEST(CHashMap, Reserve) {
    struct Case {
        int used;     // entries in the map before
        int entries;  // reserved for
        int size;     // the table's size after
    };
    // For 40 entries, 64 slots have a threshold of 38 and are too few, so the size becomes 128
    // with a threshold of 76. Ten entries already sit in 16 slots, so reserving for 9 changes
    // nothing.
    const Case cases[] = {{3, 4, 8}, {3, 5, 16}, {3, 40, 128}, {10, 9, 16}, {10, 20, 64}, {0, 1000, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.used) + " entries, reserved for " + std::to_string(c.entries));
        CHashMap<int, int, 3> map;
        for (int key = 0; key < c.used; ++key) map.Insert(key * 37, key);
        map.Reserve(c.entries);
        EXPECT_EQ(map.m_curSize, c.size);
        for (int key = 0; key < c.used; ++key) ASSERT_NE(map.FindElement(key * 37), nullptr);
        for (int key = c.used; key < c.entries; ++key) map.Insert(key * 37, key);
        EXPECT_EQ(map.m_curSize, c.size) << "after the inserts";
    }
}

// Pointer keys: the address shifted right by 6 times 7 plus 1, so 0x40, 0x240 and 0x440 all
// start at slot 0 of an 8-entry table; addresses equal but for the low 6 bits, or 2^38 apart,
// share a hash and are told apart by the key.
struct Object;
// Object is never defined, and the pointers serve only as keys and values, so the addresses need
// not exist.
Object* At(uintptr_t address) {
    return reinterpret_cast<Object*>(address);
}

TEST(CHashMap, PointerKeys) {
    using PointerMap = CHashMap<Object*, Object*, 3>;
    struct Case {
        const char* name;
        int bits;
        std::vector<uintptr_t> inserts;
        std::vector<uintptr_t> table;  // 0 for empty
    };
    // Shifted right by 6 this is 2^32 + 1, which is cut to 1, the same as for 0x40. Both hash to 1
    // * 7 + 1 = 8, which is slot 0 of 8 entries and slot 8 of 16.
    const uintptr_t far = 0x40 + (uintptr_t{1} << 38);
    const Case cases[] = {
        {"shared homes and shared hashes",
         3,
         {0x40, 0x240, 0x440, 0x41, far},
         {0x40, 0x240, 0x440, 0x41, far, 0, 0, 0}},
        {"after growth",
         4,
         {0x40, 0x240, 0x440, 0x41, far},
         {0x240, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x440, 0x41, far, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerMap map;
        while (map.m_curSize < (1 << c.bits)) map.Grow();
        for (uintptr_t address : c.inserts) map.Insert(At(address), At(address));
        std::vector<uintptr_t> table;
        for (int i = 0; i < map.m_curSize; ++i)
            table.push_back(map.m_elements[i].hash ? reinterpret_cast<uintptr_t>(map.m_elements[i].k) : 0);
        EXPECT_EQ(table, c.table);
        for (uintptr_t address : c.inserts) {
            auto* element = map.FindElement(At(address));
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->v, At(address));
        }
        EXPECT_EQ(map.FindElement(At(0x42)), nullptr) << "same hash as 0x40, never inserted";
        EXPECT_TRUE(map.Delete(At(0x41)));
        EXPECT_NE(map.FindElement(At(0x40)), nullptr);
        EXPECT_NE(map.FindElement(At(far)), nullptr);
    }
}

TEST(CHashMap, PointerWhoseHashMasksToZeroIsKept) {
    CHashMap<Object*, Object*, 3> map;
    Object* key = At(0x1249249240);  // (address >> 6) * 7 + 1 is a multiple of 2^31
    EXPECT_EQ(CHashMapCalculateHash<Object*>(key) & 0x7FFFFFFFu, 0u);
    // Stored as it is, the masked hash 0 would make the slot look empty, and the key would be lost
    // at once.
    map.Insert(key, key);
    ASSERT_NE(map.FindElement(key), nullptr);
    EXPECT_TRUE(map.Delete(key));
    EXPECT_EQ(map.m_numUsed, 0);
}

TEST(CHashMap, TextKeysCompareTheTexts) {
    using TextMap = CHashMap<const char*, int, 7>;
    // "v26295" and "v101645" share their 31-bit MurmurHash3.
    ASSERT_EQ(TextMap::HashOf("v26295"), TextMap::HashOf("v101645"));
    TextMap map;
    EXPECT_EQ(map.m_curSize, 128);
    EXPECT_EQ(map.m_growThreshold, 76);
    map.Insert("v26295", 1);
    EXPECT_EQ(map.FindElement("v101645"), nullptr);
    map.Insert("v101645", 2);
    // The same text at another address, so finding it shows that the contents are compared and not
    // the pointers.
    std::string copy = "v26295";
    ASSERT_NE(map.FindElement(copy.c_str()), nullptr);
    EXPECT_EQ(map.FindElement(copy.c_str())->v, 1);
    EXPECT_EQ(map.FindElement("v101645")->v, 2);
    EXPECT_EQ(map.m_numUsed, 2);
}

}  // namespace
