// The bytecode interpreter on two programs assembled with the code writer, against Lua 5.4 running
// the same in the same run: a recursive fib(27), and a loop of 10^6 iterations of arithmetic and an
// array write and read. Each result is checked; a wrong one stops the program with an error.
//
// A table of nanoseconds per run for the interpreter and Lua, and the interpreter/Lua ratio,
// follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/support/bench_main.h"
#include "bench/support/lua_loop.h"
#include "runner/core/conversions.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/vm/vm.h"
#include "tests/support/vm_assembler.h"

namespace {

constexpr int kFibArgument = 27;
constexpr double kFibResult = 196418;
constexpr int kLoopIterations = 1000000;
// The loop adds 2i for every i below the count: n(n - 1).
constexpr double kLoopResult = static_cast<double>(kLoopIterations) * (kLoopIterations - 1);
constexpr int32_t kArraySize = 100;

constexpr int32_t kScript0 = 100000;
constexpr int32_t kLocalI = 100000;
constexpr int32_t kLocalSum = 100001;
constexpr int32_t kLocalArray = 100002;

void Check(const char* what, double result, double expected) {
    if (result == expected) return;
    std::fprintf(stderr, "bytecode_bench: %s gave %.17g, not %.17g\n", what, result, expected);
    std::exit(1);
}

// fib(n): n < 2 ? n : fib(n - 1) + fib(n - 2), as script 0.
void AssembleFib(VMAssembler& fib) {
    fib.PushVar(-13, 0).PushInt(2).Compare(1, eVMT_Int, eVMT_Variable);
    int32_t recurse = fib.Branch(eVMO_BranchFalse, 0);
    fib.PushVar(-13, 0).Ret();
    fib.PatchBranch(recurse, fib.Here());
    fib.PushVar(-13, 0).PushInt(1).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0, 1);
    fib.PushVar(-13, 0).PushInt(2).Op(eVMO_Sub, eVMT_Int, eVMT_Variable).Call(kScript0, 1);
    fib.Op(eVMO_Add, eVMT_Variable, eVMT_Variable).Ret();
}

// i = 0; sum = 0; while (i < n) { a[i % 100] = i * 2; sum += a[i % 100]; i += 1 } return sum
void AssembleLoop(VMAssembler& a) {
    a.PushInt(0).Conv(eVMT_Int, eVMT_Variable).PopLocal(kLocalI);
    a.PushInt(0).Conv(eVMT_Int, eVMT_Variable).PopLocal(kLocalSum);
    int32_t top = a.Here();
    a.PushLocal(kLocalI).PushInt(kLoopIterations).Compare(1, eVMT_Int, eVMT_Variable);
    int32_t exit = a.Branch(eVMO_BranchFalse, 0);
    a.PushLocal(kLocalI).PushInt(2).Op(eVMO_Mul, eVMT_Int, eVMT_Variable);
    a.PushLocal(kLocalI)
        .PushInt(kArraySize)
        .Op(eVMO_Mod, eVMT_Int, eVMT_Variable)
        .Conv(eVMT_Variable, eVMT_Int);
    a.PopVar(-7, kLocalArray, eVMT_Variable, true);
    a.PushLocal(kLocalSum);
    a.PushLocal(kLocalI)
        .PushInt(kArraySize)
        .Op(eVMO_Mod, eVMT_Int, eVMT_Variable)
        .Conv(eVMT_Variable, eVMT_Int);
    a.PushVar(-7, kLocalArray, true);
    a.Op(eVMO_Add, eVMT_Variable, eVMT_Variable).PopLocal(kLocalSum);
    a.PushLocal(kLocalI).PushInt(1).Op(eVMO_Add, eVMT_Int, eVMT_Variable).PopLocal(kLocalI);
    a.Branch(eVMO_Branch, top);
    a.PatchBranch(exit, a.Here());
    a.PushLocal(kLocalSum).Ret();
}

void Prepare() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    InitGCGenerations();
    CreateGlobalObjects(0);
    VM::Init();
}

void Interpreter_Fib27(benchmark::State& state) {
    Prepare();
    VMScriptTable scripts(1);
    VMAssembler fib;
    AssembleFib(fib);
    scripts.Set(0, fib, 1);
    VMAssembler main;
    main.PushInt(kFibArgument).Conv(eVMT_Int, eVMT_Variable).Call(kScript0, 1).Ret();
    auto code = main.MakeCode();
    for (auto _ : state) {
        RValue result = VMRun(code.get());
        Check("fib(27)", REAL_RValue_Ex(&result), kFibResult);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Interpreter_Fib27)->Unit(benchmark::kMillisecond);

void Interpreter_ArithmeticArrayLoop(benchmark::State& state) {
    Prepare();
    VMAssembler loop;
    AssembleLoop(loop);
    auto code = loop.MakeCode("vql_Script_loop", 0, 3);
    for (auto _ : state) {
        RValue result = VMRun(code.get());
        Check("the loop", REAL_RValue_Ex(&result), kLoopResult);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Interpreter_ArithmeticArrayLoop)->Unit(benchmark::kMillisecond);

// Lua runs f(n) once per iteration; the result is checked.
void RunLua(benchmark::State& state, const char* source, lua_Integer n, double expected, const char* what) {
    LuaLoop lua(source);
    lua_State* L = lua.L();
    for (auto _ : state) {
        lua_getglobal(L, "f");
        lua_pushinteger(L, n);
        lua_call(L, 1, 1);
        Check(what, lua_tonumber(L, -1), expected);
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void Lua_Fib27(benchmark::State& state) {
    RunLua(state,
           "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
           "function f(n) return fib(n) end",
           kFibArgument, kFibResult, "Lua fib(27)");
}
BENCHMARK(Lua_Fib27)->Unit(benchmark::kMillisecond);

void Lua_ArithmeticArrayLoop(benchmark::State& state) {
    RunLua(state,
           "function f(n) local a = {} local sum = 0 local i = 0\n"
           "  while i < n do a[i % 100 + 1] = i * 2 sum = sum + a[i % 100 + 1] i = i + 1 end\n"
           "  return sum end",
           kLoopIterations, kLoopResult, "the Lua loop");
}
BENCHMARK(Lua_ArithmeticArrayLoop)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per run",
                                       {"lua"},
                                       {
                                           {"fib(27)", "Interpreter_Fib27", {"Lua_Fib27"}},
                                           {"10^6 arithmetic and array iterations",
                                            "Interpreter_ArithmeticArrayLoop",
                                            {"Lua_ArithmeticArrayLoop"}},
                                       }};
    return table;
}
