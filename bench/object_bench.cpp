// The object layer as compiled game code uses it: a variable read and written by id on structs
// of 8, 64 and 512 variables, and array element writes with and without a copy-on-write copy,
// each against Lua 5.4 running the same loop through its C API in the same run (`t.x = t.x + 1`
// on a table of as many fields; a table element write; a table copy and write).
//
// A table of nanoseconds per operation for the engine and Lua, and the engine/Lua ratio, follows
// the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/lua_loop.h"
#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/object_base.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"

namespace {

constexpr int kLoop = 10000;       // iterations of a script loop per benchmark iteration
constexpr int kWriteMask = 63;     // element writes cycle through 64 elements
constexpr int kCopiedLength = 16;  // length of the array copied before each write
constexpr int kFirstVariableId = 100000;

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
    RunLuaLoop(state, kLoop, 1,
               "local T = {} for k = 1, " + std::to_string(count - 1) + R"( do T["v" .. k] = k end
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

// Runs the kernel once per benchmark iteration over an array of `length` elements that the
// writer owns.
using ArrayKernel = void (*)(ZVRValue& a, int n);
void RunArrayWrites(benchmark::State& state, ArrayKernel kernel, int length) {
    g_ScriptArray.currentArrayOwner = 1;
    ZVRValue a;
    ARRAY_LVAL_RValue(&a, length - 1);
    for (auto _ : state) {
        kernel(a, kLoop);
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void Engine_ArrayWrite(benchmark::State& state) {
    RunArrayWrites(state, ScriptArrayWrite, kWriteMask + 1);
}
BENCHMARK(Engine_ArrayWrite);

void Lua_ArrayWrite(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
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
[[gnu::noinline]] void ScriptArrayWriteWithCopy(ZVRValue& shared, int n) {
    for (int i = 0; i < n; ++i) {
        ZVRValue mine = shared;  // a second holder
        g_ScriptArray.currentArrayOwner = 2;
        Cell(ARRAY_LVAL_RValue(&mine, i & (kCopiedLength - 1))) = i;
        g_ScriptArray.currentArrayOwner = 1;
        RefDynamicArrayOfRValue* copy = mine.pRefArray;
        RValue_SetUndefined(&mine);
        ZVObjectBase::Free(copy, false);
    }
}

void Engine_ArrayWriteWithCopy(benchmark::State& state) {
    RunArrayWrites(state, ScriptArrayWriteWithCopy, kCopiedLength);
}
BENCHMARK(Engine_ArrayWriteWithCopy);

// The same value semantics in Lua: copy the table, then write the element.
void Lua_ArrayWriteWithCopy(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, R"(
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table of ratios.

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per operation",
        {"Lua"},
        {
            {"x = x + 1, 8 variables", "Engine_VariableGetSet/8", {"Lua_VariableGetSet/8"}},
            {"x = x + 1, 64 variables", "Engine_VariableGetSet/64", {"Lua_VariableGetSet/64"}},
            {"x = x + 1, 512 variables", "Engine_VariableGetSet/512", {"Lua_VariableGetSet/512"}},
            {"array element write", "Engine_ArrayWrite", {"Lua_ArrayWrite"}},
            {"array write with copy (16)", "Engine_ArrayWriteWithCopy", {"Lua_ArrayWriteWithCopy"}},
        }};
    return table;
}
