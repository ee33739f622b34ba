// Extension functions as the script runtime sees them: ids by name, argument counts and the
// two call kinds.
//
// Minimal form: no extension package is loaded yet; the engine (or a test) registers
// functions with Extension_Function_Add. Loading packages replaces the registration and keeps
// these names.
#pragma once

#include <cstdint>

#include "runner/core/builtin_registry.h"

// Call kinds of an extension function.
enum : int32_t { EXTENSION_CALL_DLL = 0, EXTENSION_CALL_EXT = 2 };

// Index of the extension function with that name, or -1.
int32_t Extension_Function_GetId(const char* name);
// Argument count of the extension function with that index, or -100 when none has it.
int32_t Extension_Function_GetArguments(int32_t index);
// Call kind of the extension function with that index, or -1 when none has it.
int32_t Extension_Function_GetCallKind(int32_t index);
// Entry of a call-kind-0 function in the call list, or null.
void* Extension_Function_GetEntry(int32_t index);

// Calls a native library function (kind 0) through its call-list entry; result is replaced.
void DLL_Call(ZVObjectBase* self, ZVObjectBase* other, void* entry, int argc, RValue* args, RValue* result);
// Calls an extension function of kind 2 by index.
void Ext_Call(ZVObjectBase* self, ZVObjectBase* other, int32_t index, int argc, RValue* args, RValue* result);

// Registers a function run through the given call kind; answers its index.
int32_t Extension_Function_Add(const char* name, int32_t argumentCount, int32_t callKind, TRoutine function);
// Forgets every registered function.
void Extension_Function_Free();
