// The builtin table: records registered by name at start-up and called by index, the id
// scheme shared by builtins, game scripts and extension functions, and look-ups by name.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// Builtin signature: result, self, other, argument count, contiguous argument cells.
// Self and other are instances or structs.
typedef void (*TRoutine)(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

struct RFunction {
    char f_name[64];  // zero-terminated, at most 63 characters
    TRoutine f_routine;
    int32_t f_argnumb;  // -1: any number
    int32_t f_reserved;
};

// Callable ids: 0 to the_numb - 1 builtins, then game scripts and extension functions.
enum : int32_t { SCRIPT_ID_BASE = 100000, EXTENSION_ID_BASE = 500000 };
// Function_GetArguments of an id that names nothing.
constexpr int32_t kNoSuchFunctionArguments = -100;
// The table grows by this many records when full.
constexpr int32_t kFunctionTableGrowth = 500;

struct BuiltinRegistryState {
    RFunction* the_functions = nullptr;  // the table, `the_numb` records in use
    int32_t the_numb = 0;
    int32_t the_capacity = 0;  // records allocated
    // Record of the builtin being called; argument messages print its name.
    RFunction* function = nullptr;
};
extern BuiltinRegistryState g_BuiltinRegistry;

// Registers a builtin: registration order gives the index; duplicates are not checked. A name
// longer than 63 characters is cut to 63 (the record holds 64 bytes). The flag is not used.
void Function_Add(const char* name, TRoutine function, int32_t argumentCount, bool flag);
// Gives the first record with exactly that name a new function; no match changes nothing.
void Function_Replace(const char* name, TRoutine function);
// Argument count of an id: an extension function's count, -1 for scripts, -100 for no builtin.
int32_t Function_GetArguments(int32_t id);
// The callable id of a name: a game script (100000 + index), else an extension function
// (500000 + index), else the first builtin with exactly that name; false and -1 when none.
bool Code_Function_Find(const char* name, int32_t* id);
// For a valid builtin index stores the record's name, function and count; else nothing.
void Code_Function_GET_the_function(int32_t index, const char** name, TRoutine* function,
                                    int32_t* argumentCount);
// Frees the table.
void FINALIZE_Code_Function();
