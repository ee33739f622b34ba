#include "runner/core/vars_table.h"

#include <cstring>

#include "runner/core/stack_trace.h"
#include "runner/gamedata/function_table_hash.h"
#include "runner/platform/memory_manager.h"

SLLVMVars* g_pLLVMVars = nullptr;
int32_t g_nZVCode = 0;

namespace {
PFN_InitLLVM g_initLLVM = nullptr;
}  // namespace

bool ZVIsScriptFunctionName(const char* name) {
    if (name == nullptr) return false;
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
    VarsTable_Free();
    PFN_InitLLVM entry = GetInitLLVM();
    if (entry == nullptr) return;
    g_pLLVMVars = static_cast<SLLVMVars*>(MemoryManager::Alloc(sizeof(SLLVMVars), __FILE__, __LINE__, true));
    if (g_pLLVMVars == nullptr) return;
    entry(g_pLLVMVars);
    g_nZVCode = g_pLLVMVars->nZVCode > 0 ? g_pLLVMVars->nZVCode : 0;
    if (g_pLLVMVars->ppZVStackTrace != nullptr) g_ppZVStackTrace = g_pLLVMVars->ppZVStackTrace;
}

void VarsTable_Free() {
    MemoryManager::Free(g_pLLVMVars);
    g_pLLVMVars = nullptr;
    g_nZVCode = 0;
    g_ppZVStackTrace = &SZVStackTrace::s_pStart;
}

uint64_t VarsTable_FunctionHash() {
    FunctionTableHash hash;
    if (g_pLLVMVars != nullptr && g_pLLVMVars->pVQLFuncs != nullptr) {
        for (int32_t i = 0; i < g_pLLVMVars->nZVCode; ++i) {
            const char* name = g_pLLVMVars->pVQLFuncs[i].pName;
            hash.Add(name != nullptr ? name : "");
        }
    }
    return hash.Value();
}
