// The engine hash map against std::unordered_map (the reference), with the two key kinds the
// object base and the collector use: variable ids (int -> value cell) and object pointers
// (object -> object). Sizes 8, 64 and 512 entries; items are single operations. A table of
// nanoseconds per operation and the engine/std ratio follows the usual output
// (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/platform/hash_map.h"

namespace {

struct Object {
    char body[128];  // about the size of a struct object, so addresses are spaced as in the game
};

// Keys for a size: present keys and absent keys of the same kind.
struct IntKeys {
    using Key = int;
    std::vector<int> present, absent;
    explicit IntKeys(int n) {
        for (int i = 0; i < n; ++i) present.push_back(100000 + i);  // variable ids
        for (int i = 0; i < n; ++i) absent.push_back(200000 + i);
    }
};

struct PointerKeys {
    using Key = Object*;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Object*> present, absent;
    explicit PointerKeys(int n) {
        for (int i = 0; i < 2 * n; ++i) {
            objects.push_back(std::make_unique<Object>());
            (i % 2 ? absent : present).push_back(objects.back().get());
        }
    }
};

template <typename Key, int Bits>
struct EngineMap {
    using Value = std::conditional_t<std::is_pointer_v<Key>, Key, void*>;
    CHashMap<Key, Value, Bits> map;
    void Insert(Key key) { map.Insert(key, Value{}); }
    bool Find(Key key) const { return map.FindElement(key) != nullptr; }
    void Erase(Key key) { map.Delete(key); }
};

template <typename Key>
struct StdMap {
    using Value = std::conditional_t<std::is_pointer_v<Key>, Key, void*>;
    std::unordered_map<Key, Value> map;
    void Insert(Key key) { map.insert_or_assign(key, Value{}); }
    bool Find(Key key) const { return map.find(key) != map.end(); }
    void Erase(Key key) { map.erase(key); }
};

template <typename Map, typename Keys>
void BM_Insert(benchmark::State& state) {
    Keys keys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Map map;
        for (auto key : keys.present) map.Insert(key);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Map, typename Keys, bool Hit>
void BM_Find(benchmark::State& state) {
    Keys keys(static_cast<int>(state.range(0)));
    Map map;
    for (auto key : keys.present) map.Insert(key);
    const auto& probes = Hit ? keys.present : keys.absent;
    for (auto _ : state) {
        for (auto key : probes) benchmark::DoNotOptimize(map.Find(key));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Maps are filled untimed in batches; only the erasing is timed.
template <typename Map, typename Keys>
void BM_Erase(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    Keys keys(n);
    int batch = n < 4096 ? 4096 / n : 1;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Map>> maps;
        for (int b = 0; b < batch; ++b) {
            maps.push_back(std::make_unique<Map>());
            for (auto key : keys.present) maps.back()->Insert(key);
        }
        auto start = std::chrono::steady_clock::now();
        for (auto& map : maps) {
            for (auto key : keys.present) map->Erase(key);
        }
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(maps);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations() * n * batch);
}

constexpr int kSizes[] = {8, 64, 512};
const char* const kKeyKinds[] = {"int_key", "pointer_key"};
const char* const kOperations[] = {"insert", "find_hit", "find_miss", "erase"};

void Sizes(benchmark::internal::Benchmark* bench) {
    for (int size : kSizes) bench->Arg(size);
}

template <typename Engine, typename Std, typename Keys>
void Register(const std::string& label) {
    benchmark::RegisterBenchmark((label + "/insert/engine").c_str(), BM_Insert<Engine, Keys>)->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/insert/std").c_str(), BM_Insert<Std, Keys>)->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/find_hit/engine").c_str(), BM_Find<Engine, Keys, true>)
        ->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/find_hit/std").c_str(), BM_Find<Std, Keys, true>)->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/find_miss/engine").c_str(), BM_Find<Engine, Keys, false>)
        ->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/find_miss/std").c_str(), BM_Find<Std, Keys, false>)->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/erase/engine").c_str(), BM_Erase<Engine, Keys>)
        ->UseManualTime()
        ->Apply(Sizes);
    benchmark::RegisterBenchmark((label + "/erase/std").c_str(), BM_Erase<Std, Keys>)
        ->UseManualTime()
        ->Apply(Sizes);
}

using EngineIntMap = EngineMap<int, 3>;  // an object's named-variable map
using StdIntMap = StdMap<int>;
using EnginePointerMap = EngineMap<Object*, 4>;  // a generation's root map
using StdPointerMap = StdMap<Object*>;

const int registered = (Register<EngineIntMap, StdIntMap, IntKeys>(kKeyKinds[0]),
                        Register<EnginePointerMap, StdPointerMap, PointerKeys>(kKeyKinds[1]), 0);

}  // namespace

namespace {
// A benchmark's name as the output gives it (erasing is timed by hand); a null map: the row label.
std::string RunName(const char* keys, const char* operation, const char* map, int size) {
    char name[96];
    if (map == nullptr) {
        std::snprintf(name, sizeof name, "%s/%s/%d", keys, operation, size);
    } else {
        std::snprintf(name, sizeof name, "%s/%s/%s/%d%s", keys, operation, map, size,
                      std::strcmp(operation, "erase") == 0 ? "/manual_time" : "");
    }
    return name;
}
}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table = [] {
        BenchRatioTable made{"ns per operation", {"std"}, {}};
        for (const char* keys : kKeyKinds) {
            for (const char* operation : kOperations) {
                for (int size : kSizes) {
                    made.rows.push_back({RunName(keys, operation, nullptr, size),
                                         RunName(keys, operation, "engine", size),
                                         {RunName(keys, operation, "std", size)}});
                }
            }
        }
        return made;
    }();
    return table;
}
