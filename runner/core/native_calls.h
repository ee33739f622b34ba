// Functions of native libraries (".so" files) called by number: the table of defined functions,
// library loading, argument conversion, the call itself with any mix of up to four text and number
// arguments or five to sixteen numbers, and one-shot initialisation calls.
//
// Libraries load only from the program's own folder, by a plain file name: a name with a
// separator or "..", or a file elsewhere (the save area, which scripts and downloads write), is
// never loaded.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVObjectBase;

enum : int32_t { DLL_CDECL = 0, DLL_STDCALL = 1, DLL_BUILTIN = 2 };
constexpr int32_t kMostNativeArguments = 16;
constexpr int32_t kMostMixedArguments = 4;

struct DLL_RFunction {
    char* path;     // the resolved library path
    char* file;     // the file name the library was asked for
    void* library;  // dlopen handle; null once freed
    char* name;
    void* entry;
    int32_t convention;
    int32_t argumentCount;
    int32_t argumentIsText[kMostNativeArguments];
    int32_t resultIsText;
};

struct NativeCallsState {
    int32_t function_number = 0;
};
extern NativeCallsState g_NativeCalls;

// Loads a library by file name from the program's folder; its handle, or null.
void* TryLoadModule(const char* name);
// Defines a function; its record index, or -1 (too many arguments, text beyond four arguments,
// no library, no symbol).
int32_t DLL_Define(const char* file, const char* name, int32_t convention, int32_t argc,
                   const int32_t* argIsText, bool resultIsText);
DLL_RFunction* DLL_GetFunc(int32_t index);
// Calls a defined function; the result starts as the number 0 and stays so for an unusable
// record, a freed library or a wrong argument count.
void DLL_Call(ZVObjectBase* self, ZVObjectBase* other, int32_t index, int argc, RValue* args, RValue* result);
// Frees the library of the records loaded from that path (or asked for by that file name).
void DLL_Free(const char* path);
void DLL_Free_All();
// Forgets every record (their libraries freed): the table is empty again.
void DLL_Reset();
// Loads the library and calls `name(argument)` once: 0, or -1 without library or symbol.
int32_t DLL_CallInitFunction(const char* file, const char* name, const char* argument);
// Tries a "|"-separated list of library names; the first that exists in the program's folder is
// initialised. False (with a console line) when none exists.
bool DLL_CallInitFunctionMulti(const char* files, const char* name, const char* argument);

// The engine functions handed to a library function whose name contains "RegisterCallbacks":
// the asynchronous event with a map, map creation, and the number and text map adders. Lent by
// the data-structure floor.
struct NativeCallbacks {
    void* createAsyncEventWithDsMap = nullptr;
    void* createDsMap = nullptr;
    void* dsMapAddReal = nullptr;
    void* dsMapAddString = nullptr;
};
extern NativeCallbacks g_NativeCallbacks;
