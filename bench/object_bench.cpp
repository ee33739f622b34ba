// The object layer as compiled game code uses it: a variable read and written by id on structs
// of 8, 64 and 512 variables, and array element writes with and without a copy-on-write copy,
// each against Lua 5.4 running the same loop through its C API in the same run (`t.x = t.x + 1`
// on a table of as many fields; a table element write; a table copy and write).
//
// Every row of kRows ends up in a table after the usual output: nanoseconds per operation for
// the engine and Lua, and how many times faster the engine is. With --benchmark_repetitions the
// table takes the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <lua.hpp>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/object_base.h"
#include "runner/object/script_array.h"

namespace {

constexpr int kLoop = 10000;       // iterations of a script loop per benchmark iteration
constexpr int kWriteMask = 63;     // element writes cycle through 64 elements
constexpr int kCopiedLength = 16;  // length of the array copied before each write
constexpr int kFirstVariableId = 100000;

// ---------------------------------------------------------------------------------------------
// Lua: one state per benchmark; the chunk defines f(n), which runs n loop iterations.

class LuaLoop {
public:
    explicit LuaLoop(const std::string& source) : m_state(luaL_newstate()) {
        luaL_openlibs(m_state);
        if (luaL_dostring(m_state, source.c_str()) != LUA_OK) {
            std::fprintf(stderr, "Lua: %s\n", lua_tostring(m_state, -1));
            std::abort();
        }
    }
    ~LuaLoop() { lua_close(m_state); }
    LuaLoop(const LuaLoop&) = delete;
    LuaLoop& operator=(const LuaLoop&) = delete;

    void Run(lua_Integer n) {
        lua_getglobal(m_state, "f");
        lua_pushinteger(m_state, n);
        lua_call(m_state, 1, 1);
        benchmark::DoNotOptimize(lua_topointer(m_state, -1));
        lua_pop(m_state, 1);
    }

private:
    lua_State* m_state;
};

void RunLua(benchmark::State& state, const std::string& source) {
    LuaLoop lua(source);
    for (auto _ : state) lua.Run(kLoop);
    state.SetItemsProcessed(state.iterations() * kLoop);
}

// ---------------------------------------------------------------------------------------------
// Variables by id: x = x + 1, as a compiled event does it with self named as the holder.

ZVRValue& Cell(RValue* cell) {
    return *static_cast<ZVRValue*>(cell);
}

[[gnu::noinline]] void ScriptIncrementVariable(ZVObjectBase* self, int id, int n) {
    ZVContextScope holder(self);
    for (int i = 0; i < n; ++i)
        Cell(self->InternalGetZVVarRefL(id)) = Cell(self->InternalGetZVVarRef(id)) + 1;
}

void Engine_VariableGetSet(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    ZVObjectBase* self =
        ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);  // left to the collector
    for (int k = 0; k < count; ++k) self->SetVar(kFirstVariableId + k, ZVRValue(k));
    int x = kFirstVariableId + count / 2;
    for (auto _ : state) {
        ScriptIncrementVariable(self, x, kLoop);
        benchmark::DoNotOptimize(self);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_VariableGetSet)->Arg(8)->Arg(64)->Arg(512);

void Lua_VariableGetSet(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    RunLua(state, "local T = {} for k = 1, " + std::to_string(count - 1) + R"( do T["v" .. k] = k end
        T.x = 0
        function f(n)
            local t = T
            for i = 1, n do t.x = t.x + 1 end
            return t.x
        end)");
}
BENCHMARK(Lua_VariableGetSet)->Arg(8)->Arg(64)->Arg(512);

// ---------------------------------------------------------------------------------------------
// Array element writes.

[[gnu::noinline]] void ScriptArrayWrite(ZVRValue& a, int n) {
    for (int i = 0; i < n; ++i) Cell(ARRAY_LVAL_RValue(&a, i & kWriteMask)) = i;
}

void Engine_ArrayWrite(benchmark::State& state) {
    g_CurrentArrayOwner = 1;
    ZVRValue a;
    ARRAY_LVAL_RValue(&a, kWriteMask);  // 64 elements, owned by the writer
    for (auto _ : state) {
        ScriptArrayWrite(a, kLoop);
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_ArrayWrite);

void Lua_ArrayWrite(benchmark::State& state) {
    RunLua(state, R"(
        local A = {} for k = 1, 64 do A[k] = 0 end
        function f(n)
            local a = A
            for i = 1, n do a[(i & 63) + 1] = i end
            return a[1]
        end)");
}
BENCHMARK(Lua_ArrayWrite);

// Each write goes to an array that another owner also holds, so it copies the array first; the
// copy is then freed as the collector would free it.
[[gnu::noinline]] void ScriptArrayWriteWithCopy(const ZVRValue& shared, int n) {
    for (int i = 0; i < n; ++i) {
        ZVRValue mine = shared;  // a second holder
        g_CurrentArrayOwner = 2;
        Cell(ARRAY_LVAL_RValue(&mine, i & (kCopiedLength - 1))) = i;
        g_CurrentArrayOwner = 1;
        RefDynamicArrayOfRValue* copy = mine.pRefArray;
        RValue_SetUndefined(&mine);
        ZVObjectBase::Free(copy, false);
    }
}

void Engine_ArrayWriteWithCopy(benchmark::State& state) {
    g_CurrentArrayOwner = 1;
    ZVRValue shared;
    ARRAY_LVAL_RValue(&shared, kCopiedLength - 1);
    for (auto _ : state) {
        ScriptArrayWriteWithCopy(shared, kLoop);
        benchmark::DoNotOptimize(shared);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_ArrayWriteWithCopy);

// The same value semantics in Lua: copy the table, then write the element.
void Lua_ArrayWriteWithCopy(benchmark::State& state) {
    RunLua(state, R"(
        local A = {} for k = 1, 16 do A[k] = 0 end
        local move = table.move
        function f(n)
            local a = A
            local c
            for i = 1, n do
                c = move(a, 1, 16, 1, {})
                c[(i & 15) + 1] = i
            end
            return c[1]
        end)");
}
BENCHMARK(Lua_ArrayWriteWithCopy);

// ---------------------------------------------------------------------------------------------
// The table of ratios.

struct Row {
    const char* label;
    const char* engine;
    const char* lua;
};

constexpr Row kRows[] = {
    {"x = x + 1, 8 variables", "Engine_VariableGetSet/8", "Lua_VariableGetSet/8"},
    {"x = x + 1, 64 variables", "Engine_VariableGetSet/64", "Lua_VariableGetSet/64"},
    {"x = x + 1, 512 variables", "Engine_VariableGetSet/512", "Lua_VariableGetSet/512"},
    {"array element write", "Engine_ArrayWrite", "Lua_ArrayWrite"},
    {"array write with copy (16)", "Engine_ArrayWriteWithCopy", "Lua_ArrayWriteWithCopy"},
};

// The console output, then the table: per benchmark the median time per item of the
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
        double median = NAN;        // the median aggregate, when repetitions were asked for
        std::vector<double> times;  // single runs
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

    double NanosecondsPerItem(const char* name) const {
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
        std::snprintf(line, sizeof line, "\n%-28s %10s %10s %9s\n", "ns per operation", "engine", "Lua",
                      "Lua/eng");
        out << line;
        for (const Row& row : kRows) {
            double engine = NanosecondsPerItem(row.engine);
            if (std::isnan(engine)) continue;  // filtered out
            double lua = NanosecondsPerItem(row.lua);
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
