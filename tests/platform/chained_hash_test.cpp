// The engine's chained hash table (the instance id table among others): chains in insertion
// order with repeated keys allowed, nodes deleted and made again, and values it owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "runner/platform/hash.h"

namespace {

struct Value {
    int tag = 0;
};

// A node's (key, tag), tag -1 for a node without a value (none is inserted without one).
std::pair<int, int> Entry(const HashNode<Value>* node) {
    return {node->m_ID, node->m_pObj != nullptr ? node->m_pObj->tag : -1};
}

// Each bucket's chain read forwards as (key, tag); backwards it must be the same reversed.
std::vector<std::vector<std::pair<int, int>>> Chains(const Hash<Value>& table) {
    std::vector<std::vector<std::pair<int, int>>> chains(static_cast<size_t>(table.Size()));
    for (int32_t i = 0; i < table.Size(); ++i) {
        const auto& bucket = table.m_pHashingTable[i];
        for (HashNode<Value>* node = bucket.m_pFirst; node != nullptr; node = node->m_pNext)
            chains[static_cast<size_t>(i)].push_back(Entry(node));
        std::vector<std::pair<int, int>> backwards;
        for (HashNode<Value>* node = bucket.m_pLast; node != nullptr; node = node->m_pPrev)
            backwards.push_back(Entry(node));
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(backwards, chains[static_cast<size_t>(i)]) << "bucket " << i;
    }
    return chains;
}

// Steps of a case: insert (key, tag) when tag > 0, else delete the key's first node. Keys 1, 5
// and 9 share a bucket of the four.
TEST(ChainedHashTest, ChainsStayInInsertionOrderAsNodesAreDeletedAndMadeAgain) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> steps;
    };
    const Case cases[] = {
        {"a bucket emptied and filled again",
         {{1, 1}, {5, 2}, {9, 3}, {1, 0}, {5, 0}, {9, 0}, {9, 4}, {1, 5}}},
        {"repeated keys: the first goes first", {{2, 1}, {2, 2}, {2, 3}, {2, 0}, {2, 4}}},
        {"middle of a chain", {{1, 1}, {5, 2}, {9, 3}, {5, 0}, {13, 4}, {5, 5}}},
        {"every bucket, then half of them again",
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {1, 0}, {3, 0}, {7, 5}, {11, 6}}},
        {"absent key", {{4, 1}, {8, 0}, {4, 0}, {4, 0}, {8, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hash<Value> table(4);
        std::vector<Value> values(16);
        std::vector<std::vector<std::pair<int, int>>> model(4);
        for (const auto& [key, tag] : c.steps) {
            auto& chain = model[static_cast<size_t>(key & 3)];
            if (tag > 0) {
                values[static_cast<size_t>(tag)].tag = tag;
                table.Insert(key, &values[static_cast<size_t>(tag)]);
                chain.push_back({key, tag});
            } else {
                auto at =
                    std::find_if(chain.begin(), chain.end(), [key](const auto& e) { return e.first == key; });
                EXPECT_EQ(table.Delete(key, eDelete_None), at != chain.end());
                if (at != chain.end()) chain.erase(at);
            }
        }
        EXPECT_EQ(Chains(table), model);
        int32_t count = 0;
        for (const auto& chain : model) count += static_cast<int32_t>(chain.size());
        EXPECT_EQ(table.m_Count, count);
        for (int key = 0; key < 16; ++key) {
            const auto& chain = model[static_cast<size_t>(key & 3)];
            auto at =
                std::find_if(chain.begin(), chain.end(), [key](const auto& e) { return e.first == key; });
            Value* found = table.Find(key);
            EXPECT_EQ(found != nullptr ? found->tag : 0, at != chain.end() ? at->second : 0) << "key " << key;
        }
        table.Clear(eDelete_None);
        EXPECT_EQ(table.m_Count, 0);
        table.Insert(3, &values[1]);
        EXPECT_EQ(table.Find(3), &values[1]);
        table.Clear(eDelete_None);
    }
}

// Values the table owns are deleted with their node or at Clear, each once (a double or missed
// delete shows under the sanitizers).
TEST(ChainedHashTest, OwnedValuesAreDeletedOnceWhetherTheirNodeIsDeletedOrCleared) {
    Hash<Value> table(8);
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 20; ++key) table.Insert(key, new Value{key});
        for (int key = 0; key < 20; key += 2) EXPECT_TRUE(table.Delete(key, eDelete_Delete));
        EXPECT_EQ(table.m_Count, round == 2 ? 20 : 10) << "round 1 leaves its ten odd keys in";
        EXPECT_EQ(table.Find(2), nullptr);
        ASSERT_NE(table.Find(3), nullptr);
        EXPECT_EQ(table.Find(3)->tag, 3);
        if (round != 1) table.Clear(eDelete_Delete);
    }
    table.Clear(eDelete_Delete);
    EXPECT_EQ(table.m_Count, 0);
}

// A growing table (the instance id table) doubles its buckets as keys come in: every chain stays
// short and in insertion order, repeated keys keep their order, every key is found, and deleting
// and inserting go on working across the growth. A fixed table keeps its buckets.
TEST(ChainedHashTest, AGrowingTableKeepsItsChainsShortAndInInsertionOrder) {
    struct Case {
        const char* name;
        int keys;
        int stride;  // keys are first + i * stride
    };
    const Case cases[] = {
        {"rising ids, as rooms hand them out", 5000, 1},
        {"ids a bucket count apart", 3000, 4},
        {"ids spread wide", 2000, 977},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hash<Value> table(4, Hash<Value>::Growth::Doubling);
        // Each key twice: node i of round r is tagged r * keys + i + 1, so a chain in insertion
        // order has rising tags, and a look-up finds the first round's node.
        std::vector<Value> values(2 * static_cast<size_t>(c.keys));
        auto key = [&c](int i) { return 100001 + i * c.stride; };
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < c.keys; ++i) {
                Value& value = values[static_cast<size_t>(round * c.keys + i)];
                value.tag = round * c.keys + i + 1;
                table.Insert(key(i), &value);
            }
        }
        EXPECT_EQ(table.m_Count, 2 * c.keys);
        EXPECT_GE(table.Size(), c.keys) << "at most two keys a bucket";
        size_t longest = 0;
        for (const auto& chain : Chains(table)) {
            longest = std::max(longest, chain.size());
            for (size_t at = 1; at < chain.size(); ++at)
                EXPECT_LT(chain[at - 1].second, chain[at].second) << "a chain out of insertion order";
        }
        if (c.stride == 1) {
            EXPECT_LE(longest, 4u);
        }
        for (int i = 0; i < c.keys; ++i)
            EXPECT_EQ(table.Find(key(i)), &values[static_cast<size_t>(i)]) << key(i);
        for (int i = 0; i < c.keys; i += 2) EXPECT_TRUE(table.Delete(key(i), eDelete_None));
        for (int i = 0; i < c.keys; i += 2) {
            EXPECT_EQ(table.Find(key(i)), &values[static_cast<size_t>(c.keys + i)])
                << "the second node of a key is found once its first is deleted";
        }
        EXPECT_EQ(table.m_Count, 2 * c.keys - (c.keys + 1) / 2);
        table.Clear(eDelete_None);
        EXPECT_EQ(table.m_Count, 0);
    }
    Hash<Value> fixed(4);
    std::vector<Value> values(100);
    for (Value& value : values) fixed.Insert(static_cast<int>(&value - values.data()), &value);
    EXPECT_EQ(fixed.Size(), 4);
    EXPECT_EQ(fixed.Find(97), &values[97]);
    fixed.Clear(eDelete_None);
}

}  // namespace
