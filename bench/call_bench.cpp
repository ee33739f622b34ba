// Calls made by compiled game code: a builtin called by its bound index with 2 arguments, and a
// game script called by id and directly, each against Lua 5.4 in the same run: a C function
// called through lua_call, and a Lua function called through lua_call, with 2 arguments each.
//
// A table of nanoseconds per call for the engine and Lua, and the engine/Lua ratio, follows the
// usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/support/lua_loop.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/scripts.h"
#include "runner/interface/zorvo.h"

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

// Makes kLoop calls per benchmark iteration, each with the arguments 1 and 2.
template <typename Call>
void RunCalls(benchmark::State& state, Call call) {
    BindOnce();
    ZVRValue a(1.0), b(2.0), result;
    ZVRValue* args[2] = {&a, &b};
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            call(result, args);
            benchmark::DoNotOptimize(result.val);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void Engine_BuiltinCall2(benchmark::State& state) {
    RunCalls(state, [](ZVRValue& result, ZVRValue** args) {
        ZVVQL_CallLegacyFunction(nullptr, nullptr, result, 2, g_FUNC_bench_add.index, args,
                                 g_FUNC_bench_add.pName);
    });
}
BENCHMARK(Engine_BuiltinCall2);

void Engine_ScriptCallById(benchmark::State& state) {
    RunCalls(state, [](ZVRValue& result, ZVRValue** args) {
        ZVVQL_CallScriptFunction(nullptr, nullptr, result, 2, g_Script_vql_Script_bench_add.id, args);
    });
}
BENCHMARK(Engine_ScriptCallById);

void Engine_ScriptCallDirect(benchmark::State& state) {
    PFUNC_ZVC_SCRIPT volatile function = vql_Script_bench_add;  // called as a compiled caller would
    RunCalls(state,
             [&function](ZVRValue& result, ZVRValue** args) { function(nullptr, nullptr, result, 2, args); });
}
BENCHMARK(Engine_ScriptCallDirect);

// ---------------------------------------------------------------------------------------------
// Lua: the same calls made from C through lua_call.

int LuaAdd(lua_State* L) {
    lua_pushnumber(L, lua_tonumber(L, 1) + lua_tonumber(L, 2));
    return 1;
}

// Calls from C through lua_call: kLoop calls per benchmark iteration of the function that
// `push` puts on the stack, with the arguments 1 and 2.
template <typename Push>
void RunLuaCalls(benchmark::State& state, Push push) {
    LuaLoop lua("function add(a, b) return a + b end");
    lua_State* L = lua.L();
    lua_getglobal(L, "add");
    int luaAdd = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        for (int i = 0; i < kLoop; ++i) {
            push(L, luaAdd);
            lua_pushnumber(L, 1.0);
            lua_pushnumber(L, 2.0);
            lua_call(L, 2, 1);
            benchmark::DoNotOptimize(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}

void Lua_CFunctionCall2(benchmark::State& state) {
    RunLuaCalls(state, [](lua_State* L, int) { lua_pushcfunction(L, LuaAdd); });
}
BENCHMARK(Lua_CFunctionCall2);

void Lua_LuaFunctionCall2(benchmark::State& state) {
    RunLuaCalls(state, [](lua_State* L, int luaAdd) { lua_rawgeti(L, LUA_REGISTRYINDEX, luaAdd); });
}
BENCHMARK(Lua_LuaFunctionCall2);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table of ratios.

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per call",
        {"Lua"},
        {
            {"builtin call, 2 arguments", "Engine_BuiltinCall2", {"Lua_CFunctionCall2"}},
            {"script call by id", "Engine_ScriptCallById", {"Lua_LuaFunctionCall2"}},
            {"script call direct", "Engine_ScriptCallDirect", {"Lua_LuaFunctionCall2"}},
        }};
    return table;
}
