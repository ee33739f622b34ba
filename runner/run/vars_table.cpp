/*
 * Holds the process-wide vars table pointer and code count, and recognises script function names
 * by prefix.
 */
#include "runner/run/vars_table.h"

#include <cstring>

SLLVMVars* g_pLLVMVars = nullptr;
int32_t g_nZVCode = 0;

bool ZVIsScriptFunctionName(const char* name) {
    if (name == nullptr) return false;
    return strncmp(name, kScriptPrefix, sizeof(kScriptPrefix) - 1) == 0 ||
           strncmp(name, kGlobalScriptPrefix, sizeof(kGlobalScriptPrefix) - 1) == 0;
}
