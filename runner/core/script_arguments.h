// The arguments of the script call in progress: what the built-in variables argument, argument0
// ... and argument_count read. Each call that runs a script (compiled code's frame line, the
// bytecode interpreter, the engine's script calls) sets them for the call and restores the
// caller's afterwards.
#pragma once

#include <cstdint>

struct RValue;

struct ScriptArgumentsState {
    // The caller's contiguous argument values, and their count.
    RValue* values = nullptr;
    int32_t count = 0;
};
extern ScriptArgumentsState g_ScriptArguments;
