// Calls made by compiled game code: a builtin called by its bound index with 2 arguments, and a
// game script called by id and directly, each against Lua 5.4 in the same run: a C function
// called through lua_call, and a Lua function called through lua_call, with 2 arguments each.
//
// Every row of kRows ends up in a table after the usual output: nanoseconds per call for the
// engine and Lua, and how many times faster the engine is. With --benchmark_repetitions the
// table takes the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/interface/zorvo.h"
#include "runner/run/scripts.h"

namespace {

constexpr int kLoop = 10000;  // calls per benchmark iteration

// ---------------------------------------------------------------------------------------------
// The engine side: one builtin and one script, registered once.

void F_BenchAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    result.val = ZVGetReal(args, 0) + ZVGetReal(args, 1);
    result.kind = VALUE_NUMBER;
}

ZVRValue& vql_Script_bench_add(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int argc, ZVRValue** args) {
    SZVStackTrace trace("vql_Script_bench_add", 1);
    ZVLocalArgs arguments(argc, 2, args);
    result = arguments[0] + arguments[1];
    return result;
}

SZVScript g_Script_vql_Script_bench_add = {"vql_Script_bench_add", 100000};
SZVCodeFunc g_benchFunctions[] = {
    {"vql_Script_bench_add", vql_Script_bench_add, &g_Script_vql_Script_bench_add}};
SZVFunc g_FUNC_bench_add = {"bench_add", 0};

void BindOnce() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    Function_Add("bench_add", F_BenchAdd, 2, false);
    Code_Function_Find(g_FUNC_bench_add.pName, &g_FUNC_bench_add.index);
    Script_Add(&g_benchFunctions[0]);
    int32_t id = 0;
    if (Code_Function_Find(g_Script_vql_Script_bench_add.pName, &id)) g_Script_vql_Script_bench_add.id = id;
}

void Engine_BuiltinCall2(benchmark::State& state) {
    BindOnce();
    ZVRValue a(1.0), b(2.0), result;
    ZVRValue* args[2] = {&a, &b};
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            ZVVQL_CallLegacyFunction(nullptr, nullptr, result, 2, g_FUNC_bench_add.index, args,
                                     g_FUNC_bench_add.pName);
            benchmark::DoNotOptimize(result.val);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_BuiltinCall2);

void Engine_ScriptCallById(benchmark::State& state) {
    BindOnce();
    ZVRValue a(1.0), b(2.0), result;
    ZVRValue* args[2] = {&a, &b};
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            ZVVQL_CallScriptFunction(nullptr, nullptr, result, 2, g_Script_vql_Script_bench_add.id, args);
            benchmark::DoNotOptimize(result.val);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_ScriptCallById);

void Engine_ScriptCallDirect(benchmark::State& state) {
    BindOnce();
    ZVRValue a(1.0), b(2.0), result;
    ZVRValue* args[2] = {&a, &b};
    PFUNC_ZVC_SCRIPT volatile function = vql_Script_bench_add;  // called as a compiled caller would
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            function(nullptr, nullptr, result, 2, args);
            benchmark::DoNotOptimize(result.val);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_ScriptCallDirect);

// ---------------------------------------------------------------------------------------------
// Lua: the same calls made from C through lua_call.

int LuaAdd(lua_State* L) {
    lua_pushnumber(L, lua_tonumber(L, 1) + lua_tonumber(L, 2));
    return 1;
}

class LuaState {
public:
    LuaState() : m_state(luaL_newstate()) {
        luaL_openlibs(m_state);
        if (luaL_dostring(m_state, "function add(a, b) return a + b end") != LUA_OK) {
            std::fprintf(stderr, "Lua: %s\n", lua_tostring(m_state, -1));
            std::abort();
        }
        lua_getglobal(m_state, "add");
        m_luaAdd = luaL_ref(m_state, LUA_REGISTRYINDEX);
    }
    ~LuaState() { lua_close(m_state); }
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* L() const { return m_state; }
    int LuaAddRef() const { return m_luaAdd; }

private:
    lua_State* m_state;
    int m_luaAdd;
};

void Lua_CFunctionCall2(benchmark::State& state) {
    LuaState lua;
    lua_State* L = lua.L();
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            lua_pushcfunction(L, LuaAdd);
            lua_pushnumber(L, 1.0);
            lua_pushnumber(L, 2.0);
            lua_call(L, 2, 1);
            benchmark::DoNotOptimize(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Lua_CFunctionCall2);

void Lua_LuaFunctionCall2(benchmark::State& state) {
    LuaState lua;
    lua_State* L = lua.L();
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, lua.LuaAddRef());
            lua_pushnumber(L, 1.0);
            lua_pushnumber(L, 2.0);
            lua_call(L, 2, 1);
            benchmark::DoNotOptimize(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Lua_LuaFunctionCall2);

// ---------------------------------------------------------------------------------------------
// The table of ratios.

struct Row {
    const char* label;
    const char* engine;
    const char* lua;
};

constexpr Row kRows[] = {
    {"builtin call, 2 arguments", "Engine_BuiltinCall2", "Lua_CFunctionCall2"},
    {"script call by id", "Engine_ScriptCallById", "Lua_LuaFunctionCall2"},
    {"script call direct", "Engine_ScriptCallDirect", "Lua_LuaFunctionCall2"},
};

// The console output, then the table: per benchmark the median time per call of the
// repetitions (or of the single run).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) Record(run);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintTable();
    }

private:
    struct Sample {
        double median = NAN;
        std::vector<double> times;
    };

    void Record(const Run& run) {
        auto rate = run.counters.find("items_per_second");
        if (run.error_occurred || rate == run.counters.end() || rate->second.value <= 0) return;
        double nanoseconds = 1e9 / rate->second.value;
        Sample& sample = m_samples[run.run_name.str()];
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") sample.median = nanoseconds;
        } else {
            sample.times.push_back(nanoseconds);
        }
    }

    double NanosecondsPerCall(const char* name) const {
        auto found = m_samples.find(name);
        if (found == m_samples.end()) return NAN;
        const Sample& sample = found->second;
        if (!std::isnan(sample.median) || sample.times.empty()) return sample.median;
        std::vector<double> times = sample.times;
        std::sort(times.begin(), times.end());
        size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    static std::string Cell(double value, const char* format) {
        if (std::isnan(value)) return "-";
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

    void PrintTable() const {
        std::ostream& out = GetOutputStream();
        char line[160];
        std::snprintf(line, sizeof line, "\n%-28s %10s %10s %9s\n", "ns per call", "engine", "Lua",
                      "Lua/eng");
        out << line;
        for (const Row& row : kRows) {
            double engine = NanosecondsPerCall(row.engine);
            if (std::isnan(engine)) continue;  // filtered out
            double lua = NanosecondsPerCall(row.lua);
            std::snprintf(line, sizeof line, "%-28s %10s %10s %9s\n", row.label, Cell(engine, "%.2f").c_str(),
                          Cell(lua, "%.2f").c_str(), Cell(lua / engine, "%.2fx").c_str());
            out << line;
        }
        out.flush();
    }

    std::map<std::string, Sample> m_samples;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
