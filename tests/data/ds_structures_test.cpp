// The containers under the data-structure builtins: handles, storage rules, iteration order,
// region and disk geometry, the seeded shuffles, sorting, nested destruction and the text form.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runner/core/gc_generations.h"
#include "runner/core/object_slots.h"
#include "runner/core/random.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_proxy.h"
#include "runner/data/ds_sequences.h"
#include "runner/data/ds_text.h"
#include "runner/data/stream.h"
#include "runner/platform/crc32.h"
#include "tests/support/data_structures.h"
#include "tests/support/recording_console.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

class DsStructures : public DataStructureTest {};

std::string Text(const char* text) {
    std::string s = text != nullptr ? text : "<null>";
    ZVFree(const_cast<char*>(text));
    return s;
}

// The list's entries as numbers (strings as -1).
std::vector<double> Numbers(const CDS_List& list) {
    std::vector<double> out;
    for (int32_t i = 0; i < list.Size(); ++i) {
        const RValue* v = list.GetValue(i);
        out.push_back(v->Kind() == VALUE_NUMBER ? v->val : -1);
    }
    return out;
}

TEST_F(DsStructures, HandlesReuseTheLowestFreeSlot) {
    DataStructureState& ds = g_DataStructures;
    EXPECT_EQ(ds.maps.Add(new CDS_Map()), 0);
    EXPECT_EQ(ds.lists.Add(new CDS_List()), 0);  // kinds are independent
    EXPECT_EQ(ds.lists.Add(new CDS_List()), 1);
    EXPECT_EQ(ds.lists.Add(new CDS_List()), 2);
    DestroyDsList(1);
    EXPECT_EQ(ds.lists.Add(new CDS_List()), 1);
    EXPECT_EQ(ds.lists.used, 3);

    for (int i = 0; i < 16; ++i) ds.stacks.Add(new CDS_Stack());
    EXPECT_EQ(ds.stacks.capacity, 16);
    ds.stacks.Add(new CDS_Stack());
    EXPECT_EQ(ds.stacks.capacity, 32);

    int32_t highest = 0;
    int32_t used = 0;
    EXPECT_EQ(CountDsListEntries(&highest, &used), 3);
    EXPECT_EQ(highest, 2);
    EXPECT_EQ(used, 3);
}

TEST_F(DsStructures, QueueCompactsOnlyWhenHalfIsDead) {
    CDS_Queue queue;
    for (int i = 0; i < 40; ++i) {
        ZVRValue v(i);
        queue.Enqueue(&v);
    }
    for (int i = 0; i < 20; ++i) {
        RValue* taken = queue.Dequeue();
        EXPECT_EQ(taken->val, i);
        EXPECT_EQ(queue.m_Head, i + 1);  // nothing moved
    }
    RValue* taken = queue.Dequeue();  // old head 20 = end / 2
    EXPECT_EQ(taken->val, 20);        // the slot taken is left alone by the move
    EXPECT_EQ(queue.m_Head, 0);
    EXPECT_EQ(queue.m_End, 19);
    EXPECT_EQ(queue.Head()->val, 21);
    EXPECT_EQ(queue.Tail()->val, 39);
}

TEST_F(DsStructures, MapIteratesByCrcBucketThenInsertionOrder) {
    // The bucket of a string key is the CRC-32 register (zlib's value, not inverted) AND 255.
    auto bucket = [](const char* key) {
        return (~crc32(0, reinterpret_cast<const Bytef*>(key), static_cast<uInt>(strlen(key)))) & 255u;
    };
    const char* keys[] = {"zeta", "alpha", "b", "a", "key10", "key2", "hp", "x"};
    CDS_Map map;
    for (const char* key : keys) {
        ZVRValue k = Str(key);
        ZVRValue v(1);
        map.Add(&k, &v);
    }
    std::vector<std::string> expected(std::begin(keys), std::end(keys));
    std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
        return bucket(a.c_str()) < bucket(b.c_str());
    });
    std::vector<std::string> walked;
    for (MapStore* store = map.FindFirst(); store != nullptr; store = map.FindNext(&store->m_Key)) {
        walked.push_back(TextOf(store->m_Key));
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(TextOf(map.FindLast()->m_Key), expected.back());
    ZVRValue first = Str(expected.front().c_str());
    EXPECT_EQ(map.FindPrevious(&first), nullptr);
    ZVRValue missing = Str("missing");
    EXPECT_EQ(map.FindNext(&missing), nullptr);
}

TEST_F(DsStructures, MapKeysMatchByHashAndComparison) {
    CDS_Map map;
    ZVRValue one(1.0);
    ZVRValue value(5);
    EXPECT_TRUE(map.Add(&one, &value));
    ZVRValue int32One = Int32(1);
    ZVRValue boolOne = Bool(1.0);
    ZVRValue textOne = Str("1");
    EXPECT_NE(map.Find(&int32One), nullptr);  // numeric kinds hash as doubles
    EXPECT_NE(map.Find(&boolOne), nullptr);
    EXPECT_EQ(map.Find(&textOne), nullptr);  // equal by comparison, but hashed apart
    ZVRValue zero(0.0);
    ZVRValue minusZero(-0.0);
    map.Add(&zero, &value);
    EXPECT_TRUE(map.Add(&minusZero, &value));
    ZVRValue nan(std::nan(""));
    EXPECT_TRUE(map.Add(&nan, &value));
    EXPECT_TRUE(map.Add(&nan, &value));  // a NaN key is never found
    EXPECT_EQ(map.Size(), 5);
}

// Keys of eight bytes that all share one CRC-32 (so one bucket and one hash), as a crafted file
// would hold them: the CRC is affine, so a base key changed by any sum of bit patterns that the
// CRC maps to zero keeps its CRC. Keys with a zero byte are passed over.
std::vector<std::string> KeysOfOneCrc(size_t count) {
    const std::string base = "ABCDEFGH";
    auto linear = [](uint64_t bits) {
        char bytes[8];
        memcpy(bytes, &bits, 8);
        return CalcCRC(bytes, 8) ^ CalcCRC(std::string(8, '\0').data(), 8);
    };
    // Gaussian elimination over the 64 one-bit patterns: what reduces to zero is a pattern the
    // CRC maps to zero.
    std::vector<std::pair<uint32_t, uint64_t>> pivots;  // (image, pattern)
    std::vector<uint64_t> kernel;
    for (int bit = 0; bit < 64; ++bit) {
        uint32_t image = linear(uint64_t{1} << bit);
        uint64_t pattern = uint64_t{1} << bit;
        for (const auto& [pivotImage, pivotPattern] : pivots) {
            if ((image ^ pivotImage) < image) {
                image ^= pivotImage;
                pattern ^= pivotPattern;
            }
        }
        if (image == 0) {
            kernel.push_back(pattern);
        } else {
            pivots.emplace_back(image, pattern);
            std::sort(pivots.begin(), pivots.end(), std::greater<>());
        }
    }
    std::vector<std::string> keys;
    for (uint64_t choice = 0; keys.size() < count; ++choice) {
        uint64_t pattern = 0;
        for (size_t i = 0; i < kernel.size(); ++i) {
            if ((choice >> i) & 1) pattern ^= kernel[i];
        }
        std::string key = base;
        for (int b = 0; b < 8; ++b)
            key[b] = static_cast<char>(key[b] ^ static_cast<char>(pattern >> (8 * b)));
        if (key.find('\0') == std::string::npos) keys.push_back(key);
    }
    return keys;
}

// A map of keys that share one CRC still finds, replaces, deletes and walks each as a map of
// ordinary keys does (through its keyed index), in the order the keys came.
TEST_F(DsStructures, KeysThatShareOneCrcAreFoundAndKeepTheirOrder) {
    std::vector<std::string> keys = KeysOfOneCrc(3000);
    ASSERT_EQ(CalcCRC(keys[0].data(), 8), CalcCRC(keys[2999].data(), 8));
    ASSERT_NE(keys[0], keys[2999]);
    CDS_Map map;
    for (size_t i = 0; i < keys.size(); ++i) {
        ZVRValue key = Str(keys[i].c_str());
        ZVRValue value(static_cast<double>(i));
        ASSERT_TRUE(map.Add(&key, &value));
    }
    EXPECT_TRUE(map.Indexed());
    EXPECT_EQ(map.Size(), 3000);
    for (size_t i = 0; i < keys.size(); i += 2) {
        ZVRValue key = Str(keys[i].c_str());
        ZVRValue value(-1.0);
        EXPECT_FALSE(map.Add(&key, &value)) << "already there";
        EXPECT_TRUE(map.Replace(&key, &value));
        if (i % 4 == 0) map.Delete(&key);
    }
    std::vector<std::pair<std::string, double>> expected;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i % 4 == 0) continue;
        expected.emplace_back(keys[i], i % 2 == 0 ? -1.0 : static_cast<double>(i));
    }
    std::vector<std::pair<std::string, double>> walked;
    map.ForEach([&](MapStore* store) { walked.emplace_back(TextOf(store->m_Key), store->m_Value.val); });
    EXPECT_EQ(walked, expected);
    for (size_t i = 0; i < keys.size(); ++i) {
        ZVRValue key = Str(keys[i].c_str());
        EXPECT_EQ(map.Find(&key) != nullptr, i % 4 != 0) << i;
    }
    // Numbers and text keys side by side in an indexed map keep the comparison's rules.
    ZVRValue one(1.0), int32One = Int32(1), textOne = Str("1"), value(7.0);
    map.Add(&one, &value);
    EXPECT_NE(map.Find(&int32One), nullptr);
    EXPECT_EQ(map.Find(&textOne), nullptr);
}

TEST_F(DsStructures, MapWithoutBucketsTakesTheDefaultCount) {
    for (int32_t buckets : {0, -5}) {
        CDS_Map map(buckets);
        EXPECT_EQ(map.BucketCount(), 256);
        ZVRValue k = Str("k");
        ZVRValue v(1);
        EXPECT_TRUE(map.Add(&k, &v));
        EXPECT_NE(map.Find(&k), nullptr);
    }
    CDS_Map odd(100);  // not a power of two: works, some buckets unused
    EXPECT_EQ(odd.BucketCount(), 100);
}

// A map made with room for a few pairs beside its buckets answers as one without: pairs past the
// room, buckets that two keys share, deletes, replaces, clears and refills (the sanitizer build
// sees each store and bucket released to where it came from).
TEST_F(DsStructures, AMapWithRoomForItsPairsAnswersAsOneWithout) {
    CDS_Map plain(8);
    CDS_Map roomy(8, 3);
    auto walk = [](const CDS_Map& map) {
        std::vector<std::pair<std::string, std::string>> pairs;
        map.ForEach(
            [&](MapStore* store) { pairs.emplace_back(TextOf(store->m_Key), TextOf(store->m_Value)); });
        return pairs;
    };
    auto both = [&](const std::function<void(CDS_Map&)>& step) {
        step(plain);
        step(roomy);
        EXPECT_EQ(walk(roomy), walk(plain));
        EXPECT_EQ(roomy.Size(), plain.Size());
    };
    auto add = [](CDS_Map& map, int from, int to) {
        for (int i = from; i < to; ++i) {
            ZVRValue key = Str(("key" + std::to_string(i)).c_str());
            ZVRValue value = Str(("value" + std::to_string(i)).c_str());
            map.AddNew(&key, CDS_Map::KeyHash(&key), &value);
        }
    };
    auto remove = [](CDS_Map& map, int from, int to) {
        for (int i = from; i < to; ++i) {
            ZVRValue key = Str(("key" + std::to_string(i)).c_str());
            map.Delete(&key);
        }
    };
    both([&](CDS_Map& map) { add(map, 0, 12); });  // twelve keys in eight buckets
    ASSERT_EQ(plain.Size(), 12);
    both([&](CDS_Map& map) { remove(map, 0, 6); });
    both([&](CDS_Map& map) {
        ZVRValue key = Str("key7");
        ZVRValue value(7.5);
        map.Replace(&key, &value);
    });
    both([&](CDS_Map& map) { add(map, 20, 26); });
    both([](CDS_Map& map) { map.Clear(); });
    EXPECT_TRUE(roomy.Empty());
    both([&](CDS_Map& map) { add(map, 0, 5); });
    ZVRValue found = Str("key3");
    ASSERT_NE(roomy.Find(&found), nullptr);
    EXPECT_EQ(TextOf(roomy.Find(&found)->m_Value), "value3");
}

// Freed maps' memory serves the next maps (with the engine allocator): a map made in it holds only
// its own pairs, in their order, and has a serial of its own.
TEST_F(DsStructures, AMapMadeWhereAFreedOneWasStartsAfresh) {
    std::vector<uint64_t> serials;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        CDS_Map reference(8);
        auto* roomy = new CDS_Map(8, 3);
        auto* plain = new CDS_Map(8);
        // Rounds of different sizes: pairs past the room and buckets that keys share.
        for (int i = 0; i < 3 + round * 4; ++i) {
            ZVRValue key = Str(("r" + std::to_string(round) + "k" + std::to_string(i)).c_str());
            ZVRValue value(i);
            for (CDS_Map* map : {&reference, roomy, plain}) map->Add(&key, &value);
        }
        auto walk = [](const CDS_Map* map) {
            std::vector<std::string> keys;
            map->ForEach([&](MapStore* store) { keys.push_back(TextOf(store->m_Key)); });
            return keys;
        };
        EXPECT_EQ(walk(roomy), walk(&reference));
        EXPECT_EQ(walk(plain), walk(&reference));
        ZVRValue earlier = Str("r0k0");
        if (round > 0) {
            EXPECT_EQ(roomy->Find(&earlier), nullptr);
            EXPECT_EQ(plain->Find(&earlier), nullptr);
        }
        for (const CDS_Map* map : {roomy, plain}) {
            EXPECT_EQ(std::count(serials.begin(), serials.end(), map->Serial()), 0);
            serials.push_back(map->Serial());
        }
        delete roomy;
        delete plain;
    }
}

TEST_F(DsStructures, GridDisksAndRegions) {
    struct Case {
        double xm, ym, r;
        std::vector<std::pair<int, int>> cells;
    };
    const Case cases[] = {
        {2, 2, 1, {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
        {2, 2, 0.5, {{2, 2}}},
        {2.5, 2.5, 0.75, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {-10, -10, 2, {}},
    };
    for (const Case& c : cases) {
        CDS_Grid grid(5, 5);
        ZVRValue one(1);
        grid.Disk_Operation(DS_OPERATION_SET, c.xm, c.ym, c.r, &one);
        std::vector<std::pair<int, int>> set;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (grid.Cell(x, y)->val == 1) set.emplace_back(x, y);
            }
        }
        EXPECT_EQ(set, c.cells) << c.xm << "," << c.ym << " r " << c.r;
    }
    CDS_Grid a(6, 6);
    CDS_Grid b(6, 6);
    ZVRValue seven(7);
    a.Region_Operation(DS_OPERATION_SET, 5, 5, 2, 2, &seven);
    b.Region_Operation(DS_OPERATION_SET, 2, 2, 5, 5, &seven);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) EXPECT_EQ(a.Cell(x, y)->val, b.Cell(x, y)->val);
    }
    a.Region_Operation(DS_OPERATION_ADD, -20, -20, -1, -1, &seven);  // wholly outside: nothing
    EXPECT_EQ(a.Cell(0, 0)->val, 0);
}

// Resizes keep every cell inside both sizes and give 0 elsewhere, whether the cells can stay
// where they are (same width, or one row widening) or must move; a grid shrunk and grown again
// finds 0, not its old values.
TEST_F(DsStructures, GridResizesKeepTheCellsInsideBothSizes) {
    const std::vector<std::pair<int32_t, int32_t>> steps[] = {
        {{3, 4}, {3, 5}, {3, 9}, {3, 2}, {3, 6}},  // rows added and removed
        {{1, 1}, {4, 1}, {9, 1}, {9, 3}},          // one row widening, then rows
        {{5, 1}, {3, 1}, {3, 4}, {6, 4}},          // one row narrowing, then other shapes
        {{4, 4}, {2, 6}, {6, 2}, {1, 1}, {5, 5}},  // both sizes change
        {{3, 3}, {0, 3}, {3, 3}},                  // through no cells at all
    };
    for (const auto& sequence : steps) {
        CDS_Grid grid(sequence[0].first, sequence[0].second);
        // The model: what each cell must hold (cells missing from it hold 0).
        std::map<std::pair<int32_t, int32_t>, std::string> model;
        int32_t stamp = 0;
        for (const auto& [width, height] : sequence) {
            grid.Resize(width, height);
            ASSERT_EQ(grid.GetWidth(), width);
            ASSERT_EQ(grid.GetHeight(), height);
            for (auto it = model.begin(); it != model.end();) {
                it = it->first.first < width && it->first.second < height ? std::next(it) : model.erase(it);
            }
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    auto found = model.find({x, y});
                    if (found == model.end()) {
                        ASSERT_EQ(grid.Cell(x, y)->Kind(), VALUE_NUMBER) << x << "," << y;
                        ASSERT_EQ(grid.Cell(x, y)->val, 0) << x << "," << y;
                    } else {
                        ASSERT_EQ(TextOf(*grid.Cell(x, y)), found->second) << x << "," << y;
                    }
                }
            }
            // Fill every cell with a text of its own for the next step.
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    std::string text = "c" + std::to_string(stamp++);
                    ZVRValue value = Str(text.c_str());
                    grid.Set(x, y, &value);
                    model[{x, y}] = text;
                }
            }
        }
    }
}

// All grids together hold at most a fixed number of cells: a grid past it is refused with a
// message that names the limit, and what the grids hold stays as it was.
TEST_F(DsStructures, GridsHoldAtMostTheirBudgetOfCells) {
    ConsoleCapture consoles;
    int64_t before = GridCellsInUse();
    {
        CDS_Grid huge(20001, 20001);
        EXPECT_EQ(huge.GetWidth(), 0);
        EXPECT_EQ(huge.GetHeight(), 0);
        EXPECT_FALSE(huge.HasCells());
        EXPECT_NE(consoles.console.text.find(std::to_string(kMostGridCells)), std::string::npos)
            << consoles.console.text;
        // The rest with a smaller budget, for speed: the rules are the same.
        ScopedValue<int64_t> budget{g_DsGrid.mostGridCells, before + (int64_t{1} << 20)};
        EXPECT_EQ(GridCellsInUse(), before);

        CDS_Grid grid(3, 2);
        ZVRValue value = Str("kept");
        grid.Set(2, 1, &value);
        consoles.console.text.clear();
        grid.Resize(20001, 20001);
        EXPECT_EQ(grid.GetWidth(), 3) << "a refused resize keeps the size";
        EXPECT_EQ(TextOf(*grid.Cell(2, 1)), "kept");
        grid.Resize(3, 20000000);
        EXPECT_EQ(grid.GetHeight(), 2);
        EXPECT_NE(consoles.console.text.find("is refused"), std::string::npos);
        // A grid grown a row at a time up to the budget stops there, in time linear in its cells.
        CDS_Grid rows(2048, 1);
        while (rows.GetHeight() < 1 << 20) {
            int32_t height = rows.GetHeight();
            rows.Resize(2048, height + 1);
            if (rows.GetHeight() == height) break;
        }
        EXPECT_LT(rows.GetHeight(), 1 << 20);
        EXPECT_LE(GridCellsInUse(), g_DsGrid.mostGridCells);
    }
    EXPECT_EQ(GridCellsInUse(), before) << "every cell is given back";
}

TEST_F(DsStructures, GridRegionCopiesReadBeforeTheyWrite) {
    CDS_Grid row(3, 1);
    for (int x = 0; x < 3; ++x) {
        ZVRValue v(x + 1);
        row.Set(x, 0, &v);
    }
    row.Grid_Operation(DS_OPERATION_SET, &row, 0, 0, 1, 0, 1, 0);
    EXPECT_EQ(row.Cell(0, 0)->val, 1);
    EXPECT_EQ(row.Cell(1, 0)->val, 1);
    EXPECT_EQ(row.Cell(2, 0)->val, 2);

    // Shifted one cell right and down onto itself: every cell is copied exactly once.
    CDS_Grid grid(4, 4);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            ZVRValue v(10 * x + y);
            grid.Set(x, y, &v);
        }
    }
    grid.Grid_Operation(DS_OPERATION_SET, &grid, 0, 0, 3, 3, 1, 1);
    for (int x = 1; x < 4; ++x) {
        for (int y = 1; y < 4; ++y) EXPECT_EQ(grid.Cell(x, y)->val, 10 * (x - 1) + (y - 1)) << x << "," << y;
    }
    // A negative destination skips the source cells that would land before 0.
    CDS_Grid target(2, 1);
    target.Grid_Operation(DS_OPERATION_SET, &row, 0, 0, 2, 0, -1, 0);
    EXPECT_EQ(target.Cell(0, 0)->val, 1);
    EXPECT_EQ(target.Cell(1, 0)->val, 2);
}

TEST_F(DsStructures, ShufflesFollowTheSeededDrawOrder) {
    const uint32_t seed = 1234;
    // The list draws two positions per swap, count x 8 swaps.
    std::vector<double> expected = {0, 1, 2, 3, 4, 5, 6};
    InitRandom(seed);
    for (int n = 0; n < 8 * 7; ++n) {
        uint32_t a = ZVRandom(7);
        uint32_t b = ZVRandom(7);
        std::swap(expected[a], expected[b]);
    }
    CDS_List list;
    for (int i = 0; i < 7; ++i) {
        ZVRValue v(i);
        list.Add(&v);
    }
    InitRandom(seed);
    list.Shuffle();
    EXPECT_EQ(Numbers(list), expected);

    // The grid draws x1, x2, y1, y2 per swap, width x height x 8 times.
    std::vector<double> cells = {0, 1, 2, 3, 4, 5};  // x + 3y on a 3 x 2 grid
    InitRandom(seed);
    for (int n = 0; n < 8 * 6; ++n) {
        uint32_t x1 = ZVRandom(3), x2 = ZVRandom(3), y1 = ZVRandom(2), y2 = ZVRandom(2);
        std::swap(cells[x1 + 3 * y1], cells[x2 + 3 * y2]);
    }
    CDS_Grid grid(3, 2);
    for (int i = 0; i < 6; ++i) {
        ZVRValue v(i);
        grid.Set(i % 3, i / 3, &v);
    }
    InitRandom(seed);
    grid.Shuffle();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(grid.m_pCells[i].val, cells[static_cast<size_t>(i)]) << i;
}

TEST_F(DsStructures, SortingStaysInBoundsForAnyComparison) {
    CDS_List numbers;
    for (double d : {3.0, 1.0, 2.0}) {
        ZVRValue v(d);
        numbers.Add(&v);
    }
    numbers.Sort(false);
    EXPECT_EQ(Numbers(numbers), (std::vector<double>{3, 2, 1}));

    CDS_List mixed;
    ZVRValue nine(9), eleven(11), ten = Str("10");
    mixed.Add(&eleven);
    mixed.Add(&ten);
    mixed.Add(&nine);
    mixed.Sort(true);
    EXPECT_EQ(mixed.GetValue(0)->val, 9);
    EXPECT_EQ(TextOf(*mixed.GetValue(1)), "10");
    EXPECT_EQ(mixed.GetValue(2)->val, 11);

    // Numbers against texts that do not convert compare greater both ways: the order is
    // unspecified, but the sort ends inside the list and keeps every value once.
    CDS_List chaos;
    for (int i = 0; i < 200; ++i) {
        ZVRValue v = (i % 3 == 0) ? Str("word") : ZVRValue((i * 7919) % 101);
        chaos.Add(&v);
    }
    chaos.Sort(true);
    chaos.Sort(false);
    int words = 0;
    double sum = 0;
    for (int32_t i = 0; i < chaos.Size(); ++i) {
        if (chaos.GetValue(i)->Kind() == VALUE_STRING) {
            ++words;
        } else {
            sum += chaos.GetValue(i)->val;
        }
    }
    double expectedSum = 0;
    for (int i = 0; i < 200; ++i) {
        if (i % 3 != 0) expectedSum += (i * 7919) % 101;
    }
    EXPECT_EQ(words, 67);
    EXPECT_EQ(sum, expectedSum);

    CDS_Grid rows(2, 3);
    const double keys[] = {3, 1, 2};
    const char* names[] = {"c", "a", "b"};
    for (int y = 0; y < 3; ++y) {
        ZVRValue k(keys[y]);
        ZVRValue n = Str(names[y]);
        rows.Set(0, y, &k);
        rows.Set(1, y, &n);
    }
    rows.Sort(0, 1);
    EXPECT_EQ(TextOf(*rows.Cell(1, 0)), "a");
    EXPECT_EQ(TextOf(*rows.Cell(1, 2)), "c");
    rows.Sort(5, 1);  // a column outside the grid does nothing
    EXPECT_EQ(TextOf(*rows.Cell(1, 0)), "a");
}

TEST_F(DsStructures, PriorityQueueTakesTheFirstOfEqualPriorities) {
    CDS_Priority queue;
    const char* values[] = {"a", "b", "c"};
    const double priorities[] = {5, 1, 1};
    for (int i = 0; i < 3; ++i) {
        ZVRValue v = Str(values[i]);
        ZVRValue p(priorities[i]);
        queue.Add(&v, &p);
    }
    EXPECT_EQ(TextOf(*queue.FindMin()), "b");
    EXPECT_EQ(TextOf(*queue.FindMax()), "a");
    ZVRValue out;
    queue.DeleteMin(&out);
    EXPECT_EQ(TextOf(out), "b");
    EXPECT_EQ(TextOf(*queue.FindMin()), "c");  // c moved into b's place
    queue.Clear();
    queue.DeleteMin(&out);
    EXPECT_EQ(out.Kind(), VALUE_NUMBER);
    EXPECT_EQ(out.val, 0);
    EXPECT_EQ(queue.FindMin(), nullptr);
}

// Nested maps and lists are destroyed with the structure that names them, once each, and a
// structure is never destroyed through its own entries.
TEST_F(DsStructures, NestedStructuresAreDestroyedOnce) {
    DataStructureState& ds = g_DataStructures;
    int32_t map = ds.maps.Add(new CDS_Map());
    ZVRValue self(map);
    self.kind |= DS_MARK_MAP;
    ZVRValue key = Str("self");
    ds.maps.Get(map)->Add(&key, &self);
    ds.maps.Get(map)->Clear();  // the map names itself: it survives its own clear
    EXPECT_NE(ds.maps.Get(map), nullptr);
    ds.maps.Get(map)->Add(&key, &self);
    DestroyDsMap(map);
    EXPECT_EQ(ds.maps.Get(map), nullptr);

    // A list naming a map that names the list back, and a chain deeper than any stack.
    int32_t list = ds.lists.Add(new CDS_List());
    int32_t inner = ds.maps.Add(new CDS_Map());
    ZVRValue innerRef(inner);
    innerRef.kind |= DS_MARK_MAP;
    ds.lists.Get(list)->Add(&innerRef);
    ZVRValue listRef(list);
    listRef.kind |= DS_MARK_LIST;
    ds.maps.Get(inner)->Add(&key, &listRef);
    int32_t previous = inner;
    for (int i = 0; i < 20000; ++i) {
        int32_t next = ds.maps.Add(new CDS_Map());
        ZVRValue ref(next);
        ref.kind |= DS_MARK_MAP;
        ZVRValue k(i);
        ds.maps.Get(previous)->Add(&k, &ref);
        previous = next;
    }
    ds.lists.Get(list)->Clear();
    EXPECT_NE(ds.lists.Get(list), nullptr);
    EXPECT_EQ(ds.lists.Get(list)->Size(), 0);
    EXPECT_EQ(CountDsMapEntries(nullptr, nullptr), 0);
}

// A structure gets a collector proxy with its first array, struct or accessor; the proxy's
// marking hands the held objects to the collector's work list; a clear leaves it to the
// collector and the next such value makes a new one.
TEST_F(DsStructures, ProxiesShowTheCollectorWhatStructuresHold) {
    CDS_List list;
    ZVRValue number(1);
    list.Add(&number);
    EXPECT_EQ(list.m_pProxy, nullptr);
    ZVObjectBase* object = NewStruct();
    ZVRValue held = StructOf(object);
    list.Add(&held);
    DS_GCProxy* first = list.m_pProxy;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_type, DS_KIND_LIST);
    EXPECT_EQ(first->m_kind, OBJECT_KIND_CONTAINER);
    EXPECT_GE(first->m_slot, 0);

    ResetGCRefs();
    std::vector<uint32_t> bitmap(static_cast<size_t>(g_slotObjects.Capacity() / 32 + 1));
    ++ZVObjectBase::ms_currentCounter;  // a new marking pass
    ASSERT_TRUE(first->Mark4GC(bitmap.data(), g_slotObjects.Capacity()));
    bool queued = false;
    for (int32_t i = 0; i < g_GC.numRefs; ++i) queued |= g_GC.refs[i].pointer == object;
    EXPECT_TRUE(queued);
    ResetGCRefs();

    list.Clear();
    EXPECT_EQ(first->m_type, -1);  // detached: it marks nothing any more
    EXPECT_EQ(list.m_pProxy, nullptr);
    list.Add(&held);
    EXPECT_NE(list.m_pProxy, nullptr);
    EXPECT_NE(list.m_pProxy, first);

    CDS_Grid grid(2, 2);
    CDS_Grid source(2, 2);
    source.Set(0, 0, &held);
    grid.Grid_Operation(DS_OPERATION_SET, &source, 0, 0, 1, 1, 0, 0);  // the destination follows the source
    EXPECT_NE(grid.m_pProxy, nullptr);
}

TEST_F(DsStructures, StreamsGrowAndKeepPositionsInside) {
    CStream stream(0);
    stream.WriteInteger(303);
    EXPECT_EQ(Text([&] {
                  const char* t = nullptr;
                  stream.ConvertToString(t);
                  return t;
              }()),
              "2F010000");
    CStream sizes(0);
    uint8_t bytes[10] = {};
    sizes.Write(bytes, 4);
    EXPECT_EQ(sizes.GetSize(), 4);
    sizes.Write(bytes, 5);
    EXPECT_EQ(sizes.GetSize(), 9);
    sizes.Write(bytes, 1);
    EXPECT_EQ(sizes.GetSize(), 18);
    EXPECT_EQ(sizes.Seek(-4, 2), 14);
    EXPECT_EQ(sizes.Seek(100, 1), 18);  // clamped to the size
    EXPECT_EQ(sizes.Seek(-100, 0), 0);

    CStream strings(0);
    strings.WriteInteger(0);
    strings.WriteInteger(1000000);  // a length far beyond what remains
    strings.Write("ab", 2);
    strings.SetPosition(0);
    EXPECT_EQ(strings.ReadString(), nullptr);
    char* rest = strings.ReadString();
    EXPECT_STREQ(rest, "ab");
    ZVFree(rest);
    char* end = strings.ReadString();
    EXPECT_STREQ(end, "");
    ZVFree(end);
    EXPECT_EQ(strings.ReadInteger(), 0);

    CStream source(0);
    for (int i = 0; i < 5000; ++i) source.WriteInteger(i % 7);
    CStream packed(0);
    packed.WriteCompressedStream(&source);
    packed.SetPosition(0);
    CStream* unpacked = packed.ReadCompressedStream();
    ASSERT_NE(unpacked, nullptr);
    EXPECT_GE(unpacked->GetSize(), 20000);  // a written stream's size is its capacity
    EXPECT_EQ(unpacked->GetPosition(), 0);
    EXPECT_EQ(memcmp(unpacked->GetMemory(), source.GetMemory(), 20000), 0);
    delete unpacked;
    CStream damaged(0);
    damaged.WriteInteger(4);
    damaged.WriteInteger(0x12345678);
    damaged.SetPosition(0);
    EXPECT_EQ(damaged.ReadCompressedStream(), nullptr);
}

}  // namespace
