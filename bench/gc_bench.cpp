// The collector against Lua 5.4's incremental and generational collectors on the same object
// graph, in the same run:
//  - the per-frame pause: 10,000, 100,000 and 1,000,000 live objects (small structs / tables of
//    two fields, held by one array), and each frame 10,000 new ones, of which 100 replace live ones
//    and the rest die young; the frame's collector call is timed (the engine's DoGenerationalGC(-1)
//    with its thread on; Lua with its automatic collection stopped, one collector step per frame that
//    pays the frame's allocation, as its pacing would). p50, p99 and the longest of 500 frames;
//  - a full collection of 1,000,000 objects, all live (marking) or all garbage (freeing).
//
// Each measure runs in a process of its own (this program started again as a child that runs
// only that measure and writes its figures to a file): a collection's cost depends on the heap the
// work before it left (where the memory manager's blocks lie, the generations' tables), so every
// figure comes from a fresh heap and is the same alone, in any order and in any repetition.
//
// The table after the usual output gives microseconds (pauses) or milliseconds (full
// collections) and the engine/Lua ratios (below 1: the engine is faster).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <lua.hpp>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/gc_world.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/global_objects.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"

extern char** environ;

namespace {

// In brief (bench_main.h) the frames and the full collections are small: the run shows that each
// measure runs, not what it costs.
const bool kBrief = BenchBrief();
const int kFrames = kBrief ? 20 : 500;
const int kWarmFrames = kBrief ? 5 : 50;  // run first, not measured: the generations settle
const int kFullObjects = kBrief ? 20000 : 1000000;
const int kFullCollections = kBrief ? 1 : 5;  // measured, after one that is not
// The live sets of the frame pauses; in brief only the smallest.
const std::vector<int> kLiveSets =
    kBrief ? std::vector<int>{10000} : std::vector<int>{10000, 100000, 1000000};

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// ---------------------------------------------------------------------------------------------
// The measures, each run in a child: its figures in microseconds (a frame pause's p50, p99 and
// longest; a full collection's mean).

using Figures = std::vector<double>;

std::vector<double> PauseFigures(const std::vector<double>& samples) {
    GCPauses pauses = GCWorld_Summarise(samples);
    return {pauses.p50, pauses.p99, pauses.max};
}

GCWorldShape ShapeWithLiveSet(int liveObjects) {
    GCWorldShape shape;
    shape.liveObjects = liveObjects;
    return shape;
}

Figures EngineFramePause(int liveObjects) {
    GCWorld_StartEngine();
    const GCWorldShape shape = ShapeWithLiveSet(liveObjects);
    RefDynamicArrayOfRValue* live = GCWorld_MakeLiveSet("live", liveObjects);
    DoFullGC();
    DoFullGC();  // the live set settles in the old generations
    std::mt19937 random(7);
    std::vector<double> samples;
    for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
        GCWorld_EngineFrame(shape, live, random);
        Clock::time_point start = Clock::now();
        DoGenerationalGC(-1);
        double pause = Microseconds(Clock::now() - start);
        if (frame >= kWarmFrames) samples.push_back(pause);
    }
    GCWorld_DropLiveSet("live");
    return PauseFigures(samples);
}

// The mean of kFullCollections timed calls, after one untimed; `before` runs untimed before each.
Figures MeanOfCollections(const std::function<void()>& before, const std::function<void()>& collect) {
    before();
    collect();
    double total = 0;
    for (int i = 0; i < kFullCollections; ++i) {
        before();
        Clock::time_point start = Clock::now();
        collect();
        total += Microseconds(Clock::now() - start);
    }
    return {total / kFullCollections};
}

Figures EngineFullCollectionLive() {
    GCWorld_StartEngine();
    GCWorld_MakeLiveSet("full", kFullObjects);
    return MeanOfCollections([] {}, [] { DoFullGC(); });
}

Figures EngineFullCollectionGarbage() {
    GCWorld_StartEngine();
    return MeanOfCollections(
        [] {
            GCWorld_MakeLiveSet("full", kFullObjects);
            g_GlobalObjects.global->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "full"),
                                           ZVRValue(0.0));
        },
        [] { DoFullGC(); });
}

Figures LuaFramePause(int liveObjects, bool generational) {
    lua_State* L = GCWorld_NewLuaWorld(ShapeWithLiveSet(liveObjects), generational);
    std::vector<double> samples;
    for (int frame = 0; frame < kWarmFrames + kFrames; ++frame) {
        int allocated = GCWorld_LuaFrame(L);
        Clock::time_point start = Clock::now();
        lua_gc(L, LUA_GCSTEP, allocated);
        double pause = Microseconds(Clock::now() - start);
        if (frame >= kWarmFrames) samples.push_back(pause);
    }
    lua_close(L);
    return PauseFigures(samples);
}

lua_State* NewLuaHeap(bool generational) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (generational) {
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

Figures LuaFullCollectionLive(bool generational) {
    lua_State* L = NewLuaHeap(generational);
    FillLua(L);
    Figures figures = MeanOfCollections([] {}, [L] { lua_gc(L, LUA_GCCOLLECT); });
    lua_close(L);
    return figures;
}

Figures LuaFullCollectionGarbage(bool generational) {
    lua_State* L = NewLuaHeap(generational);
    Figures figures = MeanOfCollections(
        [L] {
            lua_gc(L, LUA_GCSTOP);
            FillLua(L);
            if (luaL_dostring(L, "FULL = nil") != LUA_OK) std::abort();
        },
        [L] { lua_gc(L, LUA_GCCOLLECT); });
    lua_close(L);
    return figures;
}

// The name of a frame pause measure with its live set, e.g. Engine_FramePause_100000.
std::string PauseName(const char* measure, int liveObjects) {
    return std::string(measure) + "_" + std::to_string(liveObjects);
}

constexpr const char* kPauseMeasures[] = {"Engine_FramePause", "Lua_FramePause_Incremental",
                                          "Lua_FramePause_Generational"};

const std::map<std::string, std::function<Figures()>>& Measures() {
    static const std::map<std::string, std::function<Figures()>> measures = [] {
        std::map<std::string, std::function<Figures()>> made{
            {"Engine_FullCollectionLive", EngineFullCollectionLive},
            {"Engine_FullCollectionGarbage", EngineFullCollectionGarbage},
            {"Lua_FullCollectionLive_Incremental", [] { return LuaFullCollectionLive(false); }},
            {"Lua_FullCollectionLive_Generational", [] { return LuaFullCollectionLive(true); }},
            {"Lua_FullCollectionGarbage_Incremental", [] { return LuaFullCollectionGarbage(false); }},
            {"Lua_FullCollectionGarbage_Generational", [] { return LuaFullCollectionGarbage(true); }},
        };
        for (int live : kLiveSets) {
            made[PauseName(kPauseMeasures[0], live)] = [live] { return EngineFramePause(live); };
            made[PauseName(kPauseMeasures[1], live)] = [live] { return LuaFramePause(live, false); };
            made[PauseName(kPauseMeasures[2], live)] = [live] { return LuaFramePause(live, true); };
        }
        return made;
    }();
    return measures;
}

// ---------------------------------------------------------------------------------------------
// The child: started with the variable naming its report file and a filter naming Child_<measure>,
// it runs the measure, writes its figures (one a line) and ends the process there.

constexpr const char kChildVariable[] = "ZV_GC_BENCH_CHILD";

void RunChild(benchmark::State& state, const std::string& measure) {
    for (auto _ : state) {
    }
    Figures figures = Measures().at(measure)();
    FILE* report = std::fopen(std::getenv(kChildVariable), "w");
    if (report == nullptr) _exit(1);
    for (double figure : figures) std::fprintf(report, "%.17g\n", figure);
    _exit(std::fclose(report) == 0 ? 0 : 1);
}

[[maybe_unused]] const bool g_childRegistered = [] {
    if (std::getenv(kChildVariable) == nullptr) return false;
    for (const auto& [name, measure] : Measures())
        benchmark::RegisterBenchmark(("Child_" + name).c_str(), RunChild, name)->Iterations(1);
    return true;
}();

std::string SelfPath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// Runs the measure in a child of its own; its figures, or empty when it could not run.
Figures InChild(const std::string& measure) {
    std::string self = SelfPath();
    std::string report = "/tmp/zv_gc_bench_" + std::to_string(getpid()) + "_" + measure;
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.push_back(std::string(kChildVariable) + "=" + report);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--benchmark_filter=^Child_" + measure + "/";
    char* argv[] = {self.data(), filter.data(), nullptr};
    // The child's own console output would be read as this program's: it goes nowhere, and its
    // error output (the benchmark library's heading, a sanitizer's report) to a file shown when the
    // child fails.
    std::string log = report + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    bool started = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    Figures figures;
    int status = 0;
    bool ran = started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (FILE* file = std::fopen(ran ? report.c_str() : log.c_str(), "r"); file != nullptr) {
        if (ran) {
            for (double figure = 0; std::fscanf(file, "%lf", &figure) == 1;) figures.push_back(figure);
        } else {
            for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) std::fputc(c, stderr);
        }
        std::fclose(file);
    }
    std::remove(log.c_str());
    std::remove(report.c_str());
    return figures;
}

// ---------------------------------------------------------------------------------------------
// The benchmarks: each iteration's time is figure `index` of its measure's child (a frame pause's
// p50, p99 or longest; a full collection's mean). The p50 starts a child each time it runs; the
// p99 and the longest take the figures of the last child of their measure, or start one when none
// ran (filtered alone), so all three come from a fresh process in any order.

std::map<std::string, Figures> g_lastPauses;

void FromChild(benchmark::State& state, const std::string& measure, size_t index) {
    for (auto _ : state) {
        Figures figures;
        auto last = g_lastPauses.find(measure);
        if (index > 0 && last != g_lastPauses.end()) {
            figures = last->second;
        } else {
            figures = InChild(measure);
            if (figures.size() == 3) g_lastPauses[measure] = figures;
        }
        if (figures.size() <= index)
            return BenchCannotRun(state, measure + " did not run in its own process");
        state.SetIterationTime(figures[index] / 1e6);
    }
}

void Register(const std::string& name, const std::string& measure, size_t index, benchmark::TimeUnit unit) {
    benchmark::RegisterBenchmark(name.c_str(), FromChild, measure, index)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(unit);
}

[[maybe_unused]] const bool g_registered = [] {
    if (std::getenv(kChildVariable) != nullptr) return false;
    for (int live : kLiveSets) {
        for (const char* pause : kPauseMeasures)
            Register(PauseName(pause, live), PauseName(pause, live), 0, benchmark::kMicrosecond);
    }
    for (const char* full :
         {"Engine_FullCollectionLive", "Engine_FullCollectionGarbage", "Lua_FullCollectionLive_Incremental",
          "Lua_FullCollectionLive_Generational", "Lua_FullCollectionGarbage_Incremental",
          "Lua_FullCollectionGarbage_Generational"})
        Register(full, full, 0, benchmark::kMillisecond);
    for (int live : kLiveSets) {
        for (const char* pause : kPauseMeasures) {
            Register(PauseName(pause, live) + "_p99", PauseName(pause, live), 1, benchmark::kMicrosecond);
            Register(PauseName(pause, live) + "_max", PauseName(pause, live), 2, benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table of ratios.

// The row of a frame pause figure ("p50", "p99" or "max") for a live set.
BenchRatioRow PauseRow(const char* figure, int liveObjects) {
    const std::string suffix = std::string(figure) == "p50" ? "" : std::string("_") + figure;
    auto name = [&](const char* measure) {
        return PauseName(measure, liveObjects) + suffix + "/iterations:1/manual_time";
    };
    return {"frame pause " + std::string(figure) + ", " + std::to_string(liveObjects) + " live",
            name(kPauseMeasures[0]),
            {name(kPauseMeasures[1]), name(kPauseMeasures[2])}};
}

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table = [] {
        BenchRatioTable made{"ns per frame pause or collection", {"Lua incremental", "Lua generational"}, {}};
        for (int live : kLiveSets) {
            for (const char* figure : {"p50", "p99", "max"}) made.rows.push_back(PauseRow(figure, live));
        }
        made.rows.push_back({"full collection, 1,000,000 live",
                             "Engine_FullCollectionLive/iterations:1/manual_time",
                             {"Lua_FullCollectionLive_Incremental/iterations:1/manual_time",
                              "Lua_FullCollectionLive_Generational/iterations:1/manual_time"}});
        made.rows.push_back({"full collection, 1,000,000 garbage",
                             "Engine_FullCollectionGarbage/iterations:1/manual_time",
                             {"Lua_FullCollectionGarbage_Incremental/iterations:1/manual_time",
                              "Lua_FullCollectionGarbage_Generational/iterations:1/manual_time"}});
        return made;
    }();
    return table;
}
