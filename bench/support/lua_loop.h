// Lua 5.4 as a benchmark reference: one state per benchmark, opened with the standard libraries,
// that has run a chunk defining f(n), a loop of n iterations of the operation measured.
#pragma once

#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <string>

class LuaLoop {
public:
    // Runs the chunk; a Lua error ends the program with Lua's message.
    explicit LuaLoop(const std::string& source);
    ~LuaLoop();
    LuaLoop(const LuaLoop&) = delete;
    LuaLoop& operator=(const LuaLoop&) = delete;

    lua_State* L() const { return m_state; }
    // One call of f(n); its result is kept from being optimised away, then dropped.
    void Run(lua_Integer n);

private:
    lua_State* m_state;
};

// Calls f(n) once per benchmark iteration (the call costs little beside n loop iterations) and
// counts n * operationsPerLoop items.
void RunLuaLoop(benchmark::State& state, int n, int operationsPerLoop, const std::string& source);
