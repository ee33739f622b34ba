// The data structures against the standard containers (the references): ds_map set and get with
// string keys against std::unordered_map<std::string, RValue>, and ds_list add and read against
// std::vector<RValue>. Sizes 16, 256 and 4096 entries; items are single operations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/ref_string.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_sequences.h"

namespace {

// Key values as scripts hold them (shared strings) and as the reference holds them.
struct Keys {
    // Both vectors hold the same keys in the same order, so the engine and the reference meet the
    // same sequence of texts.
    std::vector<RValue> values;
    std::vector<std::string> texts;
    explicit Keys(int n) {
        for (int i = 0; i < n; ++i) {
            // Multiplying by 7919 spreads the numbers but keeps them distinct: 0, 1, 2 give key_0,
            // key_7919, key_15838. The largest, 4095 * 7919 = 32428305, still fits an int.
            texts.push_back("key_" + std::to_string(i * 7919));
            RValue value;
            ZVSetString(&value, texts.back().c_str());
            values.push_back(value);
        }
    }
    // The string values were made by hand with ZVSetString, so they are released by hand here,
    // after the benchmark's map, declared later, is gone.
    ~Keys() {
        for (RValue& value : values) FREE_RValue(&value);
    }
};

RValue Number(double d) {
    RValue value;
    value.val = d;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    return value;
}

void BM_MapSetEngine(benchmark::State& state) {
    Keys keys(static_cast<int>(state.range(0)));
    CDS_Map map;
    // Filling the map before timing means the timed loop meets keys already present, so it
    // measures overwriting and not insertion or growth.
    for (RValue& key : keys.values) {
        RValue zero = Number(0);
        map.Set(&key, &zero, nullptr);
    }
    // The counter runs on across passes, so a key gets a new number each time: with 16 keys the
    // first pass writes 1 to 16, the second 17 to 32.
    double n = 0;
    for (auto _ : state) {
        for (RValue& key : keys.values) {
            RValue value = Number(n += 1);
            map.Set(&key, &value, nullptr);
        }
    }
    // One iteration walks all the keys, so items are iterations times size: 100 iterations at 256
    // count as 25600 operations.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MapSetStd(benchmark::State& state) {
    Keys keys(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, RValue> map;
    for (const std::string& key : keys.texts) map.insert_or_assign(key, Number(0));
    double n = 0;
    for (auto _ : state) {
        for (const std::string& key : keys.texts) map.insert_or_assign(key, Number(n += 1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MapGetEngine(benchmark::State& state) {
    Keys keys(static_cast<int>(state.range(0)));
    CDS_Map map;
    for (RValue& key : keys.values) {
        RValue one = Number(1);
        map.Set(&key, &one, nullptr);
    }
    for (auto _ : state) {
        // The result of Find is read without a check, which relies on the fill above having set
        // every key looked up here.
        for (RValue& key : keys.values) benchmark::DoNotOptimize(map.Find(&key)->m_Value.val);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MapGetStd(benchmark::State& state) {
    Keys keys(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, RValue> map;
    for (const std::string& key : keys.texts) map.insert_or_assign(key, Number(1));
    for (auto _ : state) {
        for (const std::string& key : keys.texts) benchmark::DoNotOptimize(map.find(key)->second.val);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The list is made and destroyed inside the timed loop, so growing from empty and freeing count
// towards the cost of an add.
void BM_ListAddEngine(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CDS_List list;
        for (int i = 0; i < n; ++i) {
            RValue value = Number(i);
            list.Add(&value);
        }
        benchmark::DoNotOptimize(list.m_pSlots);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListAddStd(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<RValue> list;
        // No reserve here: the vector also grows from empty, to match the engine's list.
        for (int i = 0; i < n; ++i) list.push_back(Number(i));
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListReadEngine(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    CDS_List list;
    for (int i = 0; i < n; ++i) {
        RValue value = Number(i);
        list.Add(&value);
    }
    for (auto _ : state) {
        double sum = 0;
        // The sum makes each read matter, and handing only the total to DoNotOptimize keeps that
        // barrier out of the inner loop.
        for (int i = 0; i < n; ++i) sum += list.GetValue(i)->val;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListReadStd(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::vector<RValue> list;
    for (int i = 0; i < n; ++i) list.push_back(Number(i));
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += list[static_cast<size_t>(i)].val;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

constexpr int kSizes[] = {16, 256, 4096};
// The label is the stem of the benchmark names; registration and the ratio table both build on it,
// so a new row in kPairs reaches both.
struct Pair {
    const char* label;
    void (*engine)(benchmark::State&);
    void (*reference)(benchmark::State&);
};
const Pair kPairs[] = {
    {"ds_map/set", BM_MapSetEngine, BM_MapSetStd},
    {"ds_map/get", BM_MapGetEngine, BM_MapGetStd},
    {"ds_list/add", BM_ListAddEngine, BM_ListAddStd},
    {"ds_list/read", BM_ListReadEngine, BM_ListReadStd},
};

// Initialising this constant registers the benchmarks before main runs; the value itself carries
// nothing.
const int registered = [] {
    for (const Pair& pair : kPairs) {
        for (int size : kSizes) {
            // Arg appends the size to the name, so ds_map/set at 16 runs as ds_map/set/engine/16.
            benchmark::RegisterBenchmark((std::string(pair.label) + "/engine").c_str(), pair.engine)
                ->Arg(size);
            benchmark::RegisterBenchmark((std::string(pair.label) + "/std").c_str(), pair.reference)
                ->Arg(size);
        }
    }
    return 0;
}();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table = [] {
        BenchRatioTable made{"ns per operation", {"std"}, {}};
        for (const Pair& pair : kPairs) {
            for (int size : kSizes) {
                std::string label = std::string(pair.label) + "/" + std::to_string(size);
                // These names must equal the registered ones with their size suffix, or a row
                // would not match its results.
                made.rows.push_back({label,
                                     std::string(pair.label) + "/engine/" + std::to_string(size),
                                     {std::string(pair.label) + "/std/" + std::to_string(size)}});
            }
        }
        return made;
    }();
    return table;
}
