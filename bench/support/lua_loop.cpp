/*
 * Loads a chunk once into its own Lua state, then calls the chunk's global f from the benchmark
 * loop, so that compiling the chunk stays outside the measured time.
 */
#include "bench/support/lua_loop.h"

#include <cstdio>
#include <cstdlib>

LuaLoop::LuaLoop(const std::string& source) : m_state(luaL_newstate()) {
    luaL_openlibs(m_state);
    if (luaL_dostring(m_state, source.c_str()) != LUA_OK) {
        std::fprintf(stderr, "Lua: %s\n", lua_tostring(m_state, -1));
        std::abort();
    }
}

LuaLoop::~LuaLoop() {
    lua_close(m_state);
}

void LuaLoop::Run(lua_Integer n) {
    lua_getglobal(m_state, "f");
    lua_pushinteger(m_state, n);
    lua_call(m_state, 1, 1);
    benchmark::DoNotOptimize(lua_topointer(m_state, -1));
    lua_pop(m_state, 1);
}

void RunLuaLoop(benchmark::State& state, int n, int operationsPerLoop, const std::string& source) {
    LuaLoop lua(source);
    for (auto _ : state) lua.Run(n);
    // With n = 1000 and 4 operations per loop, 10 iterations count 40000 items.
    state.SetItemsProcessed(state.iterations() * n * operationsPerLoop);
}
