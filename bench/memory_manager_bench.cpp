// Small-block allocate and free pairs (sizes 8 to 512): the engine allocator against the C
// library's malloc and free, both replaying the same trace, on 1 and 4 threads.
//   Churn: each step frees the block in a random one of 1024 slots and allocates a new block
//          of a random size there (blocks live for a while, sizes mix).
//   Pair:  allocate and free at once, cycling through the sizes.
// The shared main switches the buckets on first (MemoryManager::Init, as the runner does); a
// table of nanoseconds per pair and the engine/glibc ratio follows the usual output
// (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/platform/tagged_heap.h"

namespace {

constexpr int kSlots = 1024;
constexpr int kSteps = 1 << 16;

struct Step {
    uint16_t slot;
    uint16_t size;
};

const std::vector<Step>& Trace() {
    static const std::vector<Step> trace = [] {
        std::vector<Step> steps(kSteps);
        uint64_t state = 0x2545F4914F6CDD1Dull;
        for (Step& step : steps) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            step.slot = static_cast<uint16_t>((state >> 33) % kSlots);
            step.size = static_cast<uint16_t>(8 + (state >> 45) % 505);
        }
        return steps;
    }();
    return trace;
}

struct EngineAllocator {
    static void* Alloc(size_t size) { return TaggedHeap::Alloc(size, __FILE__, __LINE__, false); }
    static void Free(void* block) { TaggedHeap::Free(block); }
};

struct GlibcAllocator {
    static void* Alloc(size_t size) { return malloc(size); }
    static void Free(void* block) { free(block); }
};

template <typename Allocator>
void Churn(benchmark::State& state) {
    const std::vector<Step>& trace = Trace();
    std::vector<void*> slots(kSlots, nullptr);
    for (auto _ : state) {
        for (const Step& step : trace) {
            Allocator::Free(slots[step.slot]);
            void* block = Allocator::Alloc(step.size);
            *static_cast<char*>(block) = 1;
            slots[step.slot] = block;
        }
        benchmark::ClobberMemory();
    }
    for (void* block : slots) Allocator::Free(block);
    state.SetItemsProcessed(state.iterations() * kSteps);
}

template <typename Allocator>
void Pair(benchmark::State& state) {
    const std::vector<Step>& trace = Trace();
    for (auto _ : state) {
        for (const Step& step : trace) {
            void* block = Allocator::Alloc(step.size);
            benchmark::DoNotOptimize(block);
            Allocator::Free(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK_TEMPLATE(Churn, EngineAllocator)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(Churn, GlibcAllocator)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(Pair, EngineAllocator)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(Pair, GlibcAllocator)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per allocate + free",
                                       {"glibc"},
                                       {
                                           {"churn, 1 thread",
                                            "Churn<EngineAllocator>/real_time/threads:1",
                                            {"Churn<GlibcAllocator>/real_time/threads:1"}},
                                           {"churn, 4 threads",
                                            "Churn<EngineAllocator>/real_time/threads:4",
                                            {"Churn<GlibcAllocator>/real_time/threads:4"}},
                                           {"pair, 1 thread",
                                            "Pair<EngineAllocator>/real_time/threads:1",
                                            {"Pair<GlibcAllocator>/real_time/threads:1"}},
                                           {"pair, 4 threads",
                                            "Pair<EngineAllocator>/real_time/threads:4",
                                            {"Pair<GlibcAllocator>/real_time/threads:4"}},
                                       }};
    return table;
}
