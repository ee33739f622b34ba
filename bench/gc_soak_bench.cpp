// A long game's collector: the world of gc_bench (100,000 live two-field structs held by one
// array; each frame 10,000 new ones, of which 100 replace live ones and the rest die young) for
// 20,000 frames, the engine's DoGenerationalGC(-1) once per frame with its thread on, against Lua
// 5.4's incremental and generational collectors stepped once per frame for the frame's
// allocation, in the same run.
//
// What a long game needs: memory that follows the live set (the slot table's capacity and the
// process's resident memory at frame 20,000 against frame 1,000, the counters cap_growth and
// rss_growth; Lua's heap alike, heap_growth), the older generations collected (gen1 ... gen4:
// collections finished per generation), and short pauses (p50, p99, the longest, and the mean:
// the collector's time per frame), each in wall time and in the main thread's CPU time (on a
// shared machine a pause's wall time also holds the time the thread waited for a core). The
// table after the usual output gives microseconds and the engine/Lua ratios (below 1: the
// engine is faster).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/gc_world.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/object_slots.h"

namespace {

// In brief (bench_main.h) 40 frames, compared with the 20th.
const bool kBrief = BenchBrief();
const int kEarlyFrame = kBrief ? 20 : 1000;  // memory is compared with what it was here

// For profiling and tracing the collector's schedule: ZV_SOAK_FRAMES=n runs n frames instead
// (more than the early frame), and ZV_SOAK_TRACE=1 prints the slot table and the collection's
// phase every 50 frames and after every pause over 3 ms, on stderr (ZV_SOAK_TRACE=all: after
// every frame), and at the end where the collector's time went (StepLedger below).
int SoakFrames() {
    const char* text = std::getenv("ZV_SOAK_FRAMES");
    int frames = text != nullptr ? std::atoi(text) : 0;
    return frames > kEarlyFrame ? frames : kBrief ? 2 * kEarlyFrame : 20000;
}
const int kFrames = SoakFrames();
const bool kTrace = std::getenv("ZV_SOAK_TRACE") != nullptr;
const bool kTraceAll = kTrace && std::getenv("ZV_SOAK_TRACE")[0] == 'a';
// ZV_SOAK_LIVE=n holds n live structs instead of the world's 100,000 (the engine's soak only).
int SoakLiveObjects() {
    const char* text = std::getenv("ZV_SOAK_LIVE");
    int live = text != nullptr ? std::atoi(text) : 0;
    return live > 0 ? live : GCWorldShape{}.liveObjects;
}

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The CPU time the calling thread has used, in microseconds.
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A pause's wall time and the thread's CPU time in it.
struct PauseSamples {
    std::vector<double> wall;
    std::vector<double> cpu;
    Clock::time_point start;
    double cpuStart = 0;

    void Clear() {
        wall.clear();
        cpu.clear();
    }
    void Begin() {
        cpuStart = ThreadCpuMicroseconds();
        start = Clock::now();
    }
    void End() {
        wall.push_back(Microseconds(Clock::now() - start));
        cpu.push_back(ThreadCpuMicroseconds() - cpuStart);
    }
};

// With the trace on, where the collector's time went: the steps by the generation and phase of
// the collection they worked on (as the step found it), their main-thread CPU time (total, the
// longest, how many over 2 ms) and the long arrays' element runs they traced. Printed at the end.
struct StepLedger {
    struct Row {
        int steps = 0;
        int over2ms = 0;
        double cpu = 0;
        double longest = 0;
        int64_t runs = 0;
    };
    Row rows[GC_GENERATIONS][4];
    int generation = 0;
    int phase = 0;
    int64_t runsBefore = 0;

    void Begin() {
        generation = g_GC.state == 1 ? g_GC.collectingGen : g_GCScheduler.genToCollect;
        phase = g_GC.state == 1 ? g_GC.phase : GC_PHASE_MARK;
        runsBefore = g_GC.elementRunsTraced;
    }
    void End(double cpu) {
        Row& row = rows[generation][phase];
        ++row.steps;
        row.cpu += cpu;
        if (cpu > row.longest) row.longest = cpu;
        if (cpu > 2000) ++row.over2ms;
        row.runs += g_GC.elementRunsTraced - runsBefore;
    }
    void Print() const {
        static const char* const kPhases[] = {"mark", "dispose", "sweep", "promote"};
        std::fprintf(stderr, "gen phase     steps  over2ms  cpu_ms_total  cpu_us_max  element_runs\n");
        for (int g = 0; g < GC_GENERATIONS; ++g) {
            for (int p = 0; p < 4; ++p) {
                const Row& row = rows[g][p];
                if (row.steps == 0) continue;
                std::fprintf(stderr, "%3d %-8s %6d %8d %13.1f %11.0f %13lld\n", g, kPhases[p], row.steps,
                             row.over2ms, row.cpu / 1000, row.longest, static_cast<long long>(row.runs));
            }
        }
    }
};

// The soak's figures of one collector (the last repetition's).
struct Soak {
    GCPauses pauses;
    GCPauses cpu;          // the same, in the thread's CPU time
    double earlySize = 0;  // bytes (or slots) at the early frame
    double lateSize = 0;   // at the last frame
};

Soak g_engine, g_luaSoak[2];

void Engine_Soak(benchmark::State& state) {
    GCWorld_StartEngine();
    GCWorldShape shape;
    shape.liveObjects = SoakLiveObjects();
    RefDynamicArrayOfRValue* live = GCWorld_MakeLiveSet("soak", shape.liveObjects);
    DoFullGC();
    DoFullGC();  // the live set settles in the old generations
    std::mt19937 random(7);
    PauseSamples samples;
    int collections[GC_GENERATIONS] = {};
    double earlyCapacity = 0, lateCapacity = 0;
    StepLedger ledger;
    for (auto _ : state) {
        samples.Clear();
        ledger = StepLedger{};
        for (int frame = 1; frame <= kFrames; ++frame) {
            GCWorld_EngineFrame(shape, live, random);
            ledger.Begin();
            samples.Begin();
            DoGenerationalGC(-1);
            samples.End();
            ledger.End(samples.cpu.back());
            if (g_GCScheduler.didGC) ++collections[g_GCScheduler.lastGenCollected];
            if (kTrace && (kTraceAll || frame % 50 == 0 || samples.wall.back() > 3000))
                std::fprintf(stderr,
                             "f%d used %d cap %d state %d phase %d gen %d did %d pause %.0f cpu %.0f "
                             "rss %.0fMB\n",
                             frame, g_slotObjects.Used(), g_slotObjects.Capacity(), g_GC.state, g_GC.phase,
                             g_GC.collectingGen, g_GCScheduler.didGC ? g_GCScheduler.lastGenCollected : -1,
                             samples.wall.back(), samples.cpu.back(), GCWorld_ResidentBytes() / 1e6);
            if (frame == kEarlyFrame || frame == kFrames) {
                double capacity = g_slotObjects.Capacity();
                double resident = static_cast<double>(GCWorld_ResidentBytes());
                (frame == kEarlyFrame ? earlyCapacity : lateCapacity) = capacity;
                (frame == kEarlyFrame ? g_engine.earlySize : g_engine.lateSize) = resident;
            }
        }
        g_engine.pauses = GCWorld_Summarise(samples.wall);
        g_engine.cpu = GCWorld_Summarise(samples.cpu);
        if (kTrace) ledger.Print();
        state.SetIterationTime(g_engine.pauses.p50 / 1e6);
    }
    state.counters["p99_us"] = g_engine.pauses.p99;
    state.counters["max_us"] = g_engine.pauses.max;
    state.counters["mean_us"] = g_engine.pauses.mean;
    state.counters["cpu_p99_us"] = g_engine.cpu.p99;
    state.counters["cpu_max_us"] = g_engine.cpu.max;
    state.counters["slots_late"] = lateCapacity;
    state.counters["cap_growth"] = lateCapacity / earlyCapacity;
    state.counters["rss_late_MB"] = g_engine.lateSize / 1e6;
    state.counters["rss_growth"] = g_engine.lateSize / g_engine.earlySize;
    for (int g = 0; g < GC_GENERATIONS; ++g) state.counters["gen" + std::to_string(g)] = collections[g];
    GCWorld_DropLiveSet("soak");
}
BENCHMARK(Engine_Soak)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void LuaSoak(benchmark::State& state, bool generational, Soak& soak) {
    GCWorldShape shape;
    lua_State* L = GCWorld_NewLuaWorld(shape, generational);
    PauseSamples samples;
    for (auto _ : state) {
        samples.Clear();
        for (int frame = 1; frame <= kFrames; ++frame) {
            int allocated = GCWorld_LuaFrame(L);
            samples.Begin();
            lua_gc(L, LUA_GCSTEP, allocated);
            samples.End();
            if (frame == kEarlyFrame) soak.earlySize = lua_gc(L, LUA_GCCOUNT) * 1024.0;
            if (frame == kFrames) soak.lateSize = lua_gc(L, LUA_GCCOUNT) * 1024.0;
        }
        soak.pauses = GCWorld_Summarise(samples.wall);
        soak.cpu = GCWorld_Summarise(samples.cpu);
        state.SetIterationTime(soak.pauses.p50 / 1e6);
    }
    state.counters["p99_us"] = soak.pauses.p99;
    state.counters["max_us"] = soak.pauses.max;
    state.counters["mean_us"] = soak.pauses.mean;
    state.counters["cpu_p99_us"] = soak.cpu.p99;
    state.counters["cpu_max_us"] = soak.cpu.max;
    state.counters["heap_late_MB"] = soak.lateSize / 1e6;
    state.counters["heap_growth"] = soak.lateSize / soak.earlySize;
    lua_close(L);
}

void Lua_Soak_Incremental(benchmark::State& state) {
    LuaSoak(state, false, g_luaSoak[0]);
}
void Lua_Soak_Generational(benchmark::State& state) {
    LuaSoak(state, true, g_luaSoak[1]);
}
BENCHMARK(Lua_Soak_Incremental)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lua_Soak_Generational)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// The other statistics as benchmarks of their own, so the table lists them.
void Report(benchmark::State& state, const double* microseconds) {
    for (auto _ : state) state.SetIterationTime(*microseconds / 1e6);
}
#define ZV_SOAK_FIGURE(name, field)                                         \
    void Engine_Soak_##name(benchmark::State& state) {                      \
        Report(state, &g_engine.field);                                     \
    }                                                                       \
    void Lua_Soak_Incremental_##name(benchmark::State& state) {             \
        Report(state, &g_luaSoak[0].field);                                 \
    }                                                                       \
    void Lua_Soak_Generational_##name(benchmark::State& state) {            \
        Report(state, &g_luaSoak[1].field);                                 \
    }                                                                       \
    BENCHMARK(Engine_Soak_##name)->UseManualTime()->Iterations(1);          \
    BENCHMARK(Lua_Soak_Incremental_##name)->UseManualTime()->Iterations(1); \
    BENCHMARK(Lua_Soak_Generational_##name)->UseManualTime()->Iterations(1);
ZV_SOAK_FIGURE(p99, pauses.p99)
ZV_SOAK_FIGURE(max, pauses.max)
ZV_SOAK_FIGURE(mean, pauses.mean)
ZV_SOAK_FIGURE(cpu_p50, cpu.p50)
ZV_SOAK_FIGURE(cpu_p99, cpu.p99)
ZV_SOAK_FIGURE(cpu_max, cpu.max)
ZV_SOAK_FIGURE(cpu_mean, cpu.mean)
#undef ZV_SOAK_FIGURE

BenchRatioRow Row(const char* label, const std::string& suffix) {
    const std::string tail = "/iterations:1/manual_time";
    return {label,
            "Engine_Soak" + suffix + tail,
            {"Lua_Soak_Incremental" + suffix + tail, "Lua_Soak_Generational" + suffix + tail}};
}

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per frame's collector call",
                                       {"Lua incremental", "Lua generational"},
                                       {
                                           Row("pause p50", ""),
                                           Row("pause p99", "_p99"),
                                           Row("pause max", "_max"),
                                           Row("collector time per frame (mean)", "_mean"),
                                           Row("pause p50, thread CPU", "_cpu_p50"),
                                           Row("pause p99, thread CPU", "_cpu_p99"),
                                           Row("pause max, thread CPU", "_cpu_max"),
                                           Row("collector CPU per frame (mean)", "_cpu_mean"),
                                       }};
    return table;
}
