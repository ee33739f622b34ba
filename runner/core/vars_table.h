// The vars table: the records through which compiled game code reaches the engine's variable
// ids, builtin indices and static structs. The game defines the records as static data and
// hands the engine one SLLVMVars block at load; the engine writes its identifiers into the
// records by name (the binding), and compiled code only ever reads the bound numbers.
#pragma once

#include <cstdint>

#include "runner/core/function_calls.h"

class ZVObjectBase;
struct SZVStackTrace;

// A compiled object event, room creation code or instance creation code: self and other.
using PFUNC_ZVC_EVENT = void (*)(ZVObjectBase* self, ZVObjectBase* other);

// Variable record `g_VAR_<name>`: identifier -1 until bound; then a built-in variable index
// (below 100000) or 100000 + the variable's slot.
struct SZVVar {
    const char* pName;
    int32_t id;
};

// Builtin record `g_FUNC_<name>`: index 0 until bound; then the builtin's registry index,
// 100000 + n for a game script, 500000 + n for an extension function, or -1 for a name the
// engine does not know.
struct SZVFunc {
    const char* pName;
    int32_t index;
};

// Script record `g_Script_<function name>`: starts as 100000 + the function's position in the
// function table; binding may replace it with the script id found by name.
struct SZVScript {
    const char* pName;
    int32_t id;
};

// Function-table entry: the compiled function of code entry i is entry i. The engine chooses
// the calling form by the name: "vql_Script..." and "vql_GlobalScript..." are called in the
// script form, everything else in the event form. Three pointers, as the binding expects.
struct SZVCodeFunc {
    const char* pName;
    union {
        PFUNC_ZVC_SCRIPT pScriptFunc;
        PFUNC_ZVC_EVENT pEventFunc;
    };
    SZVScript* pScript;  // the entry's script record, or null

    constexpr SZVCodeFunc() : pName(nullptr), pScriptFunc(nullptr), pScript(nullptr) {}
    constexpr SZVCodeFunc(const char* name, PFUNC_ZVC_SCRIPT function, SZVScript* script = nullptr)
        : pName(name), pScriptFunc(function), pScript(script) {}
    constexpr SZVCodeFunc(const char* name, PFUNC_ZVC_EVENT function, SZVScript* script = nullptr)
        : pName(name), pEventFunc(function), pScript(script) {}
};
static_assert(sizeof(SZVCodeFunc) == 3 * sizeof(void*), "a function entry is three pointers");

// Name prefixes that select the script calling form, and their compared lengths.
constexpr const char kScriptPrefix[] = "vql_Script";
constexpr const char kGlobalScriptPrefix[] = "vql_GlobalScript";
// Whether a function-table name is called in the script form.
bool ZVIsScriptFunctionName(const char* name);

// The block the game fills through InitLLVM; allocated zero-filled and owned by the engine.
struct SLLVMVars {
    const char* pWAD;        // embedded game-data image, or null (read "game.ios")
    int32_t nWADFileLength;  // length of that image
    int32_t nGlobalVariables;
    int32_t nInstanceVariables;
    int32_t nZVCode;                 // entries in pVQLFuncs
    SZVVar** ppVars;                 // variable records, null-terminated
    SZVFunc** ppFuncs;               // builtin records, null-terminated
    SZVCodeFunc* pVQLFuncs;          // function table, exactly nZVCode entries
    SZVStackTrace** ppZVStackTrace;  // address of the running-function frame list's head
};

// The game's one entry for the engine: fills the block. The engine refers to it weakly, so a
// runner built without a game links and loads no vars table (the address is then null). A
// weak reference does not pull a member out of a static archive: the game's entry must be
// linked as an object (an object library, or an archive linked whole).
extern "C" void InitLLVM(SLLVMVars* vars) __attribute__((weak));

// The game entry the loader calls: the one installed with SetInitLLVM, else the linked game's
// InitLLVM, else none. Tests install small compiled games this way without defining InitLLVM.
using PFN_InitLLVM = void (*)(SLLVMVars* vars);
void SetInitLLVM(PFN_InitLLVM entry);
PFN_InitLLVM GetInitLLVM();

struct VarsTableState {
    // The vars table in use (null before a game is loaded) and its function count.
    SLLVMVars* LLVMVars = nullptr;
    int32_t ZVCode = 0;
};
extern VarsTableState g_VarsTable;

// Allocates the block zero-filled and lets the game fill it; then takes the function count and
// the stack-trace head from it. Without a game entry no block is made. Replaces an earlier block.
void VarsTable_Create();
// Frees the block (the records it points at are the game's own static data).
void VarsTable_Free();
// The fingerprint of the function table in use (of an empty table without a game), as a
// game-data file built for it records it (runner/gamedata/function_table_hash.h).
uint64_t VarsTable_FunctionHash();
