// The collector against Lua 5.4's incremental and generational collectors on the same object
// graph, in the same run:
//  - the per-frame pause: 100,000 live objects (small structs / tables of two fields, held by one
//    array), and each frame 10,000 new ones, of which 100 replace live ones and the rest die
//    young; the frame's collector call is timed (the engine's DoGenerationalGC(-1) with its
//    thread on; Lua with its automatic collection stopped, one collector step per frame that
//    pays the frame's allocation, as its pacing would). p50, p99 and the longest of 500 frames;
//  - a full collection of 1,000,000 objects, all live (marking) or all garbage (freeing).
//
// The table after the usual output gives microseconds (pauses) or milliseconds (full
// collections) and the engine/Lua ratios (below 1: the engine is faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <lua.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/gc_world.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/global_objects.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"

namespace {

constexpr int kLiveObjects = GCWorldShape{}.liveObjects;
constexpr int kFrames = 500;
constexpr int kWarmFrames = 50;  // run first, not measured: the generations settle
constexpr int kFullObjects = 1000000;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// ---------------------------------------------------------------------------------------------
// The engine

GCPauses g_enginePauses;

void Engine_FramePause(benchmark::State& state) {
    GCWorld_StartEngine();
    RefDynamicArrayOfRValue* live = GCWorld_MakeLiveSet("live", kLiveObjects);
    DoFullGC();
    DoFullGC();  // the live set settles in the old generations
    std::mt19937 random(7);
    std::vector<double> samples;
    for (auto _ : state) {
        samples.clear();
        for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
            GCWorld_EngineFrame(GCWorldShape{}, live, random);
            Clock::time_point start = Clock::now();
            DoGenerationalGC(-1);
            double pause = Microseconds(Clock::now() - start);
            if (frame >= kWarmFrames) samples.push_back(pause);
        }
        g_enginePauses = GCWorld_Summarise(samples);
        state.SetIterationTime(g_enginePauses.p50 / 1e6);
    }
    state.counters["p99_us"] = g_enginePauses.p99;
    state.counters["max_us"] = g_enginePauses.max;
    GCWorld_DropLiveSet("live");
}
BENCHMARK(Engine_FramePause)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void Engine_FullCollectionLive(benchmark::State& state) {
    GCWorld_StartEngine();
    GCWorld_MakeLiveSet("full", kFullObjects);
    DoFullGC();
    for (auto _ : state) DoFullGC();
    GCWorld_DropLiveSet("full");
}
BENCHMARK(Engine_FullCollectionLive)->Unit(benchmark::kMillisecond)->Iterations(5);

void Engine_FullCollectionGarbage(benchmark::State& state) {
    GCWorld_StartEngine();
    for (auto _ : state) {
        state.PauseTiming();
        GCWorld_MakeLiveSet("full", kFullObjects);
        g_GlobalObjects.global->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "full"),
                                       ZVRValue(0.0));
        state.ResumeTiming();
        DoFullGC();
    }
}
BENCHMARK(Engine_FullCollectionGarbage)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---------------------------------------------------------------------------------------------
// Lua 5.4

GCPauses g_luaPauses[2];

void LuaFramePause(benchmark::State& state, const char* mode, GCPauses& pauses) {
    lua_State* L = GCWorld_NewLuaWorld(GCWorldShape{}, std::string(mode) == "generational");
    std::vector<double> samples;
    for (auto _ : state) {
        samples.clear();
        for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
            int allocated = GCWorld_LuaFrame(L);
            Clock::time_point start = Clock::now();
            lua_gc(L, LUA_GCSTEP, allocated);
            double pause = Microseconds(Clock::now() - start);
            if (frame >= kWarmFrames) samples.push_back(pause);
        }
        pauses = GCWorld_Summarise(samples);
        state.SetIterationTime(pauses.p50 / 1e6);
    }
    state.counters["p99_us"] = pauses.p99;
    state.counters["max_us"] = pauses.max;
    state.counters["heap_kb"] = lua_gc(L, LUA_GCCOUNT);
    lua_close(L);
}

void Lua_FramePause_Incremental(benchmark::State& state) {
    LuaFramePause(state, "incremental", g_luaPauses[0]);
}
BENCHMARK(Lua_FramePause_Incremental)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void Lua_FramePause_Generational(benchmark::State& state) {
    LuaFramePause(state, "generational", g_luaPauses[1]);
}
BENCHMARK(Lua_FramePause_Generational)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

lua_State* NewLuaHeap(const char* mode) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (std::string(mode) == "generational") {
        lua_gc(L, LUA_GCGEN, 0, 0);
    } else {
        lua_gc(L, LUA_GCINC, 0, 0, 0);
    }
    return L;
}

void FillLua(lua_State* L) {
    std::string source = "local t = {} for i = 1, " + std::to_string(kFullObjects) +
                         " do t[i] = {a = i, b = i + 1} end FULL = t";
    if (luaL_dostring(L, source.c_str()) != LUA_OK) std::abort();
}

void LuaFullCollectionLive(benchmark::State& state, const char* mode) {
    lua_State* L = NewLuaHeap(mode);
    FillLua(L);
    lua_gc(L, LUA_GCCOLLECT);
    for (auto _ : state) lua_gc(L, LUA_GCCOLLECT);
    lua_close(L);
}

void LuaFullCollectionGarbage(benchmark::State& state, const char* mode) {
    lua_State* L = NewLuaHeap(mode);
    for (auto _ : state) {
        state.PauseTiming();
        lua_gc(L, LUA_GCSTOP);
        FillLua(L);
        if (luaL_dostring(L, "FULL = nil") != LUA_OK) std::abort();
        state.ResumeTiming();
        lua_gc(L, LUA_GCCOLLECT);
    }
    lua_close(L);
}

void Lua_FullCollectionLive_Incremental(benchmark::State& state) {
    LuaFullCollectionLive(state, "incremental");
}
void Lua_FullCollectionLive_Generational(benchmark::State& state) {
    LuaFullCollectionLive(state, "generational");
}
void Lua_FullCollectionGarbage_Incremental(benchmark::State& state) {
    LuaFullCollectionGarbage(state, "incremental");
}
void Lua_FullCollectionGarbage_Generational(benchmark::State& state) {
    LuaFullCollectionGarbage(state, "generational");
}
BENCHMARK(Lua_FullCollectionLive_Incremental)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Lua_FullCollectionLive_Generational)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Lua_FullCollectionGarbage_Incremental)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Lua_FullCollectionGarbage_Generational)->Unit(benchmark::kMillisecond)->Iterations(5);

// The p99 and longest pauses as benchmarks of their own, so the table lists them.
void ReportPause(benchmark::State& state, const double* value) {
    for (auto _ : state) state.SetIterationTime(*value / 1e6);
}
void Engine_FramePause_p99(benchmark::State& state) {
    ReportPause(state, &g_enginePauses.p99);
}
void Engine_FramePause_max(benchmark::State& state) {
    ReportPause(state, &g_enginePauses.max);
}
void Lua_FramePause_Incremental_p99(benchmark::State& state) {
    ReportPause(state, &g_luaPauses[0].p99);
}
void Lua_FramePause_Incremental_max(benchmark::State& state) {
    ReportPause(state, &g_luaPauses[0].max);
}
void Lua_FramePause_Generational_p99(benchmark::State& state) {
    ReportPause(state, &g_luaPauses[1].p99);
}
void Lua_FramePause_Generational_max(benchmark::State& state) {
    ReportPause(state, &g_luaPauses[1].max);
}
BENCHMARK(Engine_FramePause_p99)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Engine_FramePause_max)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lua_FramePause_Incremental_p99)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lua_FramePause_Incremental_max)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lua_FramePause_Generational_p99)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lua_FramePause_Generational_max)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table of ratios.

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per frame pause or collection",
                                       {"Lua incremental", "Lua generational"},
                                       {
                                           {"frame pause p50",
                                            "Engine_FramePause/iterations:1/manual_time",
                                            {"Lua_FramePause_Incremental/iterations:1/manual_time",
                                             "Lua_FramePause_Generational/iterations:1/manual_time"}},
                                           {"frame pause p99",
                                            "Engine_FramePause_p99/iterations:1/manual_time",
                                            {"Lua_FramePause_Incremental_p99/iterations:1/manual_time",
                                             "Lua_FramePause_Generational_p99/iterations:1/manual_time"}},
                                           {"frame pause max",
                                            "Engine_FramePause_max/iterations:1/manual_time",
                                            {"Lua_FramePause_Incremental_max/iterations:1/manual_time",
                                             "Lua_FramePause_Generational_max/iterations:1/manual_time"}},
                                           {"full collection, 1,000,000 live",
                                            "Engine_FullCollectionLive/iterations:5",
                                            {"Lua_FullCollectionLive_Incremental/iterations:5",
                                             "Lua_FullCollectionLive_Generational/iterations:5"}},
                                           {"full collection, 1,000,000 garbage",
                                            "Engine_FullCollectionGarbage/iterations:5",
                                            {"Lua_FullCollectionGarbage_Incremental/iterations:5",
                                             "Lua_FullCollectionGarbage_Generational/iterations:5"}},
                                       }};
    return table;
}
