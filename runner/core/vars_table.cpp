/*
 * Keeps the one block that compiled game code fills at load. Creating it first undoes the previous
 * one, then runs the game's entry and copies the function count and stack-trace head into engine
 * state; the function hash reads the block itself, so it covers no entries until then.
 */
#include "runner/core/vars_table.h"

#include <cstring>

#include "runner/core/stack_trace.h"
#include "runner/gamedata/function_table_hash.h"
#include "runner/platform/memory_manager.h"

VarsTableState g_VarsTable;

namespace {
PFN_InitLLVM g_initLLVM = nullptr;
}  // namespace

bool ZVIsScriptFunctionName(const char* name) {
    if (name == nullptr) return false;
    // The length leaves out the terminator, so this compares 10 characters: "vql_Script_a"
    // matches, "vql_Scrip" does not.
    return strncmp(name, kScriptPrefix, sizeof(kScriptPrefix) - 1) == 0 ||
           strncmp(name, kGlobalScriptPrefix, sizeof(kGlobalScriptPrefix) - 1) == 0;
}

void SetInitLLVM(PFN_InitLLVM entry) {
    g_initLLVM = entry;
}

PFN_InitLLVM GetInitLLVM() {
    if (g_initLLVM != nullptr) return g_initLLVM;
    return InitLLVM;  // null when no game is linked in
}

void VarsTable_Create() {
    // Resetting first means both early returns below leave a null block, a zero count and the
    // default list head.
    VarsTable_Free();
    PFN_InitLLVM entry = GetInitLLVM();
    if (entry == nullptr) return;
    g_VarsTable.LLVMVars =
        static_cast<SLLVMVars*>(MemoryManager::Alloc(sizeof(SLLVMVars), __FILE__, __LINE__, true));
    if (g_VarsTable.LLVMVars == nullptr) return;
    entry(g_VarsTable.LLVMVars);
    // A negative count is stored as 0.
    g_VarsTable.ZVCode = g_VarsTable.LLVMVars->nZVCode > 0 ? g_VarsTable.LLVMVars->nZVCode : 0;
    if (g_VarsTable.LLVMVars->ppZVStackTrace != nullptr)
        g_StackTrace.ppZVStackTrace = g_VarsTable.LLVMVars->ppZVStackTrace;
}

void VarsTable_Free() {
    MemoryManager::Free(g_VarsTable.LLVMVars);
    g_VarsTable.LLVMVars = nullptr;
    g_VarsTable.ZVCode = 0;
    g_StackTrace.ppZVStackTrace = &SZVStackTrace::s_pStart;
}

uint64_t VarsTable_FunctionHash() {
    FunctionTableHash hash;
    if (g_VarsTable.LLVMVars != nullptr && g_VarsTable.LLVMVars->pVQLFuncs != nullptr) {
        for (int32_t i = 0; i < g_VarsTable.LLVMVars->nZVCode; ++i) {
            const char* name = g_VarsTable.LLVMVars->pVQLFuncs[i].pName;
            // A null name still makes one Add call, in table order.
            hash.Add(name != nullptr ? name : "");
        }
    }
    return hash.Value();
}
