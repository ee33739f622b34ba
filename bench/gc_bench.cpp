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

#include <algorithm>
#include <chrono>
#include <lua.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"

namespace {

constexpr int kLiveObjects = 100000;
constexpr int kAllocationsPerFrame = 10000;
constexpr int kSurvivorsPerFrame = 100;
constexpr int kFrames = 500;
constexpr int kWarmFrames = 50;  // run first, not measured: the generations settle
constexpr int kFullObjects = 1000000;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The pause statistics of one collector, in microseconds.
struct Pauses {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

Pauses Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    Pauses pauses;
    pauses.p50 = samples[samples.size() / 2];
    pauses.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    pauses.max = samples.back();
    return pauses;
}

// ---------------------------------------------------------------------------------------------
// The engine

// The runtime as the game data leaves it: the generations, the global objects, the collector's
// thread, the game running (so dispose hooks are looked for, as in the game).
void StartEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    InitGCGenerations();
    g_NewObjGCgen = GC_GENERATIONS - 1;
    CreateGlobalObjects(0);
    g_NewObjGCgen = 0;
    StartGCThread();
    Run_Running = true;
}

int FieldA() {
    static int id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "a");
    return id;
}
int FieldB() {
    static int id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "b");
    return id;
}

// A struct of two fields, as a script's struct literal makes it.
ZVObjectBase* NewSmallStruct(double value) {
    ZVObjectBase* object = JS_NewStandardObject();
    ZVContextScope holder(object);
    object->SetVar(FieldA(), ZVRValue(value));
    object->SetVar(FieldB(), ZVRValue(value + 1));
    return object;
}

void StoreElement(RefDynamicArrayOfRValue* array, int index, ZVObjectBase* object) {
    ZVContextScope holder(array);
    RValue value;
    value.pObj = object;
    value.flags = 0;
    value.kind = VALUE_STRUCT;
    COPY_RValue(&array->m_Array[index], &value);
}

// A live set held by an array in a global variable; answers the array.
RefDynamicArrayOfRValue* MakeLiveSet(const char* name, int count) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    RValue value;
    value.pRefArray = array;
    value.flags = 0;
    value.kind = VALUE_ARRAY;
    g_pGlobal->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), value);
    --array->m_refCount;  // the global variable's reference is the one that counts
    if (!array->SetLength(count)) std::abort();
    for (int i = 0; i < count; ++i) StoreElement(array, i, NewSmallStruct(i));
    return array;
}

void DropLiveSet(const char* name) {
    g_pGlobal->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), ZVRValue(0.0));
    DoFullGC();
}

Pauses g_enginePauses;

void Engine_FramePause(benchmark::State& state) {
    StartEngine();
    RefDynamicArrayOfRValue* live = MakeLiveSet("live", kLiveObjects);
    DoFullGC();
    DoFullGC();  // the live set settles in the old generations
    std::mt19937 random(7);
    std::vector<double> samples;
    for (auto _ : state) {
        samples.clear();
        for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
            for (int i = 0; i < kAllocationsPerFrame; ++i) {
                ZVObjectBase* object = NewSmallStruct(i);
                if (i < kSurvivorsPerFrame)
                    StoreElement(live, static_cast<int>(random() % kLiveObjects), object);
            }
            Clock::time_point start = Clock::now();
            DoGenerationalGC(-1);
            double pause = Microseconds(Clock::now() - start);
            if (frame >= kWarmFrames) samples.push_back(pause);
        }
        g_enginePauses = Summarise(samples);
        state.SetIterationTime(g_enginePauses.p50 / 1e6);
    }
    state.counters["p99_us"] = g_enginePauses.p99;
    state.counters["max_us"] = g_enginePauses.max;
    DropLiveSet("live");
}
BENCHMARK(Engine_FramePause)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void Engine_FullCollectionLive(benchmark::State& state) {
    StartEngine();
    MakeLiveSet("full", kFullObjects);
    DoFullGC();
    for (auto _ : state) DoFullGC();
    DropLiveSet("full");
}
BENCHMARK(Engine_FullCollectionLive)->Unit(benchmark::kMillisecond)->Iterations(5);

void Engine_FullCollectionGarbage(benchmark::State& state) {
    StartEngine();
    for (auto _ : state) {
        state.PauseTiming();
        MakeLiveSet("full", kFullObjects);
        g_pGlobal->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "full"), ZVRValue(0.0));
        state.ResumeTiming();
        DoFullGC();
    }
}
BENCHMARK(Engine_FullCollectionGarbage)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---------------------------------------------------------------------------------------------
// Lua 5.4

const char* const kLuaWorld = R"(
    local live = {}
    for i = 1, LIVE do live[i] = {a = i, b = i + 1} end
    LIVE_SET = live
    local seed = 7
    local function random(n)
        seed = (seed * 1103515245 + 12345) % 2147483648
        return seed % n + 1
    end
    function frame()
        local t
        for i = 1, ALLOCATIONS do
            t = {a = i, b = i + 1}
            if i <= SURVIVORS then live[random(LIVE)] = t end
        end
    end
)";

lua_State* NewLuaWorld(const char* mode) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushinteger(L, kLiveObjects);
    lua_setglobal(L, "LIVE");
    lua_pushinteger(L, kAllocationsPerFrame);
    lua_setglobal(L, "ALLOCATIONS");
    lua_pushinteger(L, kSurvivorsPerFrame);
    lua_setglobal(L, "SURVIVORS");
    if (std::string(mode) == "generational") {
        lua_gc(L, LUA_GCGEN, 0, 0);
    } else {
        lua_gc(L, LUA_GCINC, 0, 0, 0);
    }
    if (luaL_dostring(L, kLuaWorld) != LUA_OK) std::abort();
    lua_gc(L, LUA_GCCOLLECT);
    lua_gc(L, LUA_GCSTOP);
    return L;
}

Pauses g_luaPauses[2];

void LuaFramePause(benchmark::State& state, const char* mode, Pauses& pauses) {
    lua_State* L = NewLuaWorld(mode);
    std::vector<double> samples;
    for (auto _ : state) {
        samples.clear();
        for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
            int before = lua_gc(L, LUA_GCCOUNT);
            lua_getglobal(L, "frame");
            lua_call(L, 0, 0);
            int allocated = lua_gc(L, LUA_GCCOUNT) - before;
            Clock::time_point start = Clock::now();
            lua_gc(L, LUA_GCSTEP, allocated > 0 ? allocated : 0);
            double pause = Microseconds(Clock::now() - start);
            if (frame >= kWarmFrames) samples.push_back(pause);
        }
        pauses = Summarise(samples);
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
