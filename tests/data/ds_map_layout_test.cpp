// Maps of a layout that are kept and set again must answer exactly as maps built anew, whatever
// a script did to the map before it was destroyed.
#include "runner/data/ds_map_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runner/data/async_requests.h"
#include "runner/data/ds_map.h"
#include "tests/support/data_structures.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// The keys of a networking data event, in the order they are added; 8 buckets, room for 7 pairs.
const char* const kLayoutTexts[] = {"type", "id", "buffer", "size", "port", "ip"};
constexpr int32_t kLayoutKeyCount = 6;
constexpr int32_t kLayoutBuckets = 8;

// What a script sees of a map: every pair in listing order, kinds and payload bits included.
struct ListedPair {
    std::string key;
    uint32_t keyKind;
    uint32_t valueKind;
    uint32_t valueFlags;
    std::string valueText;  // a string's text, else the payload's bits
    bool operator==(const ListedPair&) const = default;
};
std::vector<ListedPair> Listing(const CDS_Map* map) {
    std::vector<ListedPair> pairs;
    map->ForEach([&](const MapStore* store) {
        const RValue& value = store->m_Value;
        std::string text = value.Kind() == VALUE_STRING ? TextOf(value) : std::to_string(value.val64);
        pairs.push_back({TextOf(store->m_Key), store->m_Key.kind, value.kind, value.flags, text});
    });
    return pairs;
}

class DsMapLayoutTest : public DataStructureTest {
protected:
    void SetUp() override {
        DataStructureTest::SetUp();
        for (int32_t i = 0; i < kLayoutKeyCount; ++i) {
            RValue_SetUndefined(&m_keys[i].text);
            ZVConstString(&m_keys[i].text, kLayoutTexts[i]);
            m_keys[i].hash = CDS_Map::KeyHash(&m_keys[i].text);
        }
        m_layout = new DsMapLayout({&m_keys[0], &m_keys[1], &m_keys[2], &m_keys[3], &m_keys[4], &m_keys[5]},
                                   kLayoutBuckets, 7);
    }
    void TearDown() override {
        Reset();  // before the layout goes: no map of it is left to come back
        m_layout->FreeKept();
        delete m_layout;
        for (DsLayoutKey& key : m_keys) FREE_RValue(&key.text);
        DataStructureTest::TearDown();
    }

    // Values as an event's: numbers, then the address text.
    static std::vector<ZVRValue> Values(double first, const char* ip) {
        std::vector<ZVRValue> values;
        for (int32_t i = 0; i + 1 < kLayoutKeyCount; ++i) values.push_back(Num(first + i));
        values.push_back(Str(ip));
        return values;
    }
    struct Made {
        int32_t handle;
        uint64_t serial;
    };
    Made Make(const std::vector<ZVRValue>& values) {
        CDS_Map* map = m_layout->Make(values.data());
        uint64_t serial = map->Serial();
        return {g_DataStructures.maps.Add(map), serial};
    }
    // The map the plain path builds of the same values.
    CDS_Map* BuiltAnew(const std::vector<ZVRValue>& values) {
        auto* map = new CDS_Map(kLayoutBuckets, 7);
        for (int32_t i = 0; i < kLayoutKeyCount; ++i)
            map->AddNew(&m_keys[i].text, m_keys[i].hash, &values[i]);
        return map;
    }
    // Index of a key that shares its bucket with a key added after it.
    int32_t KeyWithALaterBucketMate() const {
        for (int32_t i = 0; i < kLayoutKeyCount; ++i) {
            for (int32_t j = i + 1; j < kLayoutKeyCount; ++j) {
                if ((m_keys[i].hash ^ m_keys[j].hash) % kLayoutBuckets == 0) return i;
            }
        }
        return -1;
    }

    DsLayoutKey m_keys[kLayoutKeyCount];
    DsMapLayout* m_layout = nullptr;
};

// What a handler may do to the event's map, and whether the layout may take the map back after.
struct HandlerEdit {
    const char* name;
    std::function<void(CDS_Map*, int32_t handle)> edit;
    bool kept;
};

// The next map of the layout lists the same pairs, kinds and values as a map built anew from the
// same values, in the lowest free handle and with a serial of its own, after each edit; a map that
// names a nested structure still destroys it.
TEST_F(DsMapLayoutTest, ANextMapAnswersAsAMapBuiltAnewWhateverTheHandlerDid) {
    int32_t nested = -1;
    // A value stored under the layout's own key string (as a key read back from the map is).
    auto set = [this](CDS_Map* map, int32_t key, ZVRValue value) {
        map->Set(&m_keys[key].text, &value, nullptr);
    };
    // A key string of the script's own, of the same text or another.
    auto setOwn = [](CDS_Map* map, const char* key, ZVRValue value) {
        ZVRValue own = Str(key);
        map->Set(&own, &value, nullptr);
    };
    auto remove = [](CDS_Map* map, const char* key) {
        ZVRValue own = Str(key);
        map->Delete(&own);
    };
    const std::vector<HandlerEdit> edits = {
        {"nothing", [](CDS_Map*, int32_t) {}, true},
        {"a number set", [&](CDS_Map* map, int32_t) { set(map, 3, Num(-3.5)); }, true},
        {"a string set", [&](CDS_Map* map, int32_t) { set(map, 1, Str("replaced")); }, true},
        {"an int set", [&](CDS_Map* map, int32_t) { set(map, 4, Int64(1LL << 40)); }, true},
        {"a value set under a key of its own", [&](CDS_Map* map, int32_t) { setOwn(map, "type", Num(1)); },
         false},
        {"a key deleted", [&](CDS_Map* map, int32_t) { remove(map, "buffer"); }, false},
        {"a pair added", [&](CDS_Map* map, int32_t) { setOwn(map, "extra", Num(1)); }, false},
        {"a pair added and deleted",
         [&](CDS_Map* map, int32_t) {
             setOwn(map, "extra", Num(1));
             remove(map, "extra");
         },
         true},
        {"a key added again behind its bucket mate",
         [this](CDS_Map* map, int32_t) {
             int32_t moved = KeyWithALaterBucketMate();
             ASSERT_GE(moved, 0);
             ZVRValue value = Num(9);
             map->Delete(&m_keys[moved].text);
             map->Add(&m_keys[moved].text, &value);  // the layout's own key string, now listed later
         },
         false},
        {"a value naming a nested map",
         [&](CDS_Map* map, int32_t) {
             nested = g_DataStructures.maps.Add(new CDS_Map());
             ZVRValue named = Num(nested);
             named.kind |= DS_MARK_MAP;
             set(map, 1, named);
         },
         false},
        {"an array set", [&](CDS_Map* map, int32_t) { set(map, 3, Array({Num(1)})); }, false},
        {"cleared", [](CDS_Map* map, int32_t) { map->Clear(); }, false},
        {"destroyed and another made in its place",
         [](CDS_Map*, int32_t handle) {
             DestroyDsMap(handle);
             g_DataStructures.maps.Add(new CDS_Map());
         },
         false},
    };
    std::set<uint64_t> serials;
    std::mt19937 random(20261219);
    for (int round = 0; round < 200; ++round) {
        // The first pass takes each edit in turn; later ones draw them, with several maps alive.
        int alive = round < static_cast<int>(edits.size()) ? 1 : 1 + static_cast<int>(random() % 4);
        std::vector<Made> made;
        std::vector<const HandlerEdit*> done;
        for (int i = 0; i < alive; ++i) {
            const HandlerEdit& edit =
                round < static_cast<int>(edits.size()) ? edits[round] : edits[random() % edits.size()];
            SCOPED_TRACE(edit.name);
            made.push_back(Make(Values(round * 10.0 + i, i % 2 == 0 ? "127.0.0.1" : "10.1.2.3")));
            EXPECT_TRUE(serials.insert(made.back().serial).second);
            nested = -1;
            edit.edit(g_DataStructures.maps.Get(made.back().handle), made.back().handle);
            done.push_back(&edit);
        }
        for (int i = 0; i < alive; ++i) {
            SCOPED_TRACE(done[i]->name);
            int32_t kept = m_layout->KeptCount();
            DestroyDsMapIfSame(made[i].handle, made[i].serial);
            EXPECT_EQ(m_layout->KeptCount(), kept + (done[i]->kept ? 1 : 0));
        }
        if (round < static_cast<int>(edits.size()) && nested >= 0) {
            EXPECT_EQ(GetDsMap(nested), nullptr);
        }
        for (int i = 0; i < alive; ++i) {
            std::vector<ZVRValue> values = Values(-round - i, round % 3 == 0 ? "192.168.0.7" : "127.0.0.1");
            int32_t lowest = g_DataStructures.maps.FindFree();
            Made next = Make(values);
            EXPECT_EQ(next.handle, lowest);
            CDS_Map* map = GetDsMap(next.handle);
            CDS_Map* reference = BuiltAnew(values);
            // No two maps share a serial, kept maps and maps built anew alike.
            EXPECT_TRUE(serials.insert(next.serial).second);
            EXPECT_TRUE(serials.insert(reference->Serial()).second);
            EXPECT_EQ(Listing(map), Listing(reference));
            EXPECT_EQ(map->m_DestroyStamp, 0);
            EXPECT_FALSE(map->Indexed());
            for (const DsLayoutKey& key : m_keys) {
                ZVRValue own = Str(TextOf(key.text).c_str());
                EXPECT_NE(map->Find(&own), nullptr);
            }
            delete reference;
            made[i] = next;
        }
        for (const Made& m : made) DestroyDsMapIfSame(m.handle, m.serial);
        FreeAllDataStructures();
        g_DataStructures.maps.used = 0;
    }
}

// The layout keeps no more maps than its bound; the rest are destroyed as usual.
TEST_F(DsMapLayoutTest, KeepsAtMostItsBoundOfMaps) {
    std::vector<Made> made;
    for (int32_t i = 0; i < DsMapLayout::kMostKept + 5; ++i) made.push_back(Make(Values(i, "127.0.0.1")));
    for (const Made& m : made) DestroyDsMapIfSame(m.handle, m.serial);
    EXPECT_EQ(m_layout->KeptCount(), DsMapLayout::kMostKept);
    EXPECT_EQ(CountDsMapEntries(nullptr, nullptr), 0);
}

}  // namespace
