// Running scripts: the preparation that binds every script to its compiled function and runs
// the global scripts, and the call of a script by index with an argument array.
#pragma once

#include <cstdint>

#include "runner/core/code_entry.h"

class ZVObjectBase;
struct RValue;

// Compilation failure report: the script's name, then the reason.
constexpr const char kScriptCompileError[] = "COMPILATION ERROR in Script: %s\n%s";

// Makes the method prototype, binds every script (a failure raises kScriptCompileError and
// answers false), then runs each global script of "GLOB" in order with the global struct as
// self and other, stopping once one ends the game.
bool Script_Prepare();
// Runs the script with that index (100000 subtracted from indices of 100000 and more) with the
// argc contiguous values of `args` as its arguments. False for an index that names no script.
bool Script_Perform(int32_t index, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* result,
                    RValue* args);
