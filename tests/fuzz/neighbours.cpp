// Stand-ins for what the loader names of the rest of the engine: silent consoles, the runtime's
// allocation entry points over the C allocator, no memory log, no message window, and the
// command-line options the header reads.
#include <cstdlib>
#include <cstring>

#include "runner/builtins/extension_functions.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/ref_string.h"
#include "runner/core/stack_trace.h"
#include "runner/object/game_builtins.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/platform_hooks.h"
#include "runner/run/command_line.h"
#include "runner/run/scripts.h"

namespace {
DummyConsole g_silent;
}  // namespace

tagIConsole* dbg_csol = &g_silent;
tagIConsole* rel_csol = &g_silent;
tagIConsole* init_csol = &g_silent;

bool g_fInAWindow = false;
bool g_fCommunityContent = false;

void* ZVAlloc(size_t size) {
    return malloc(size == 0 ? 1 : size);
}

void ZVFree(void* block) {
    free(block);
}

char* ZVStrDup(const char* text) {
    return text != nullptr ? strdup(text) : nullptr;
}

void* MemoryManager::Alloc(size_t size, const char*, int, bool clear) {
    return clear ? calloc(1, size == 0 ? 1 : size) : malloc(size == 0 ? 1 : size);
}

void MemoryManager::Free(void* block) {
    free(block);
}

void memLogPushContext(const char*) {}
void memLogPopContext() {}
void ShowMessage(const char*) {}

void MemoryManager::SetLength(void** block, size_t size, const char*, int) {
    void* grown = realloc(*block, size == 0 ? 1 : size);
    if (grown != nullptr) *block = grown;
}

// Object events make code entries; here they bind to nothing.
bool g_fZVC = true;
CCode::CCode(int32_t index, int32_t flag) : i_kind(flag + 1), i_CodeIndex(index) {}
CCode::~CCode() {}

// The binding of the compiled game: no game is linked in, so there is no vars table.
void ZVStrFree(const char* text) {
    free(const_cast<char*>(text));
}

void* MemoryManager::ReAlloc(void* block, size_t size, const char*, int, bool) {
    return realloc(block, size == 0 ? 1 : size);
}

SZVStackTrace* SZVStackTrace::s_pStart = nullptr;
SZVStackTrace** g_ppZVStackTrace = &SZVStackTrace::s_pStart;

// The builtin table: a few builtins the seed corpus names, and no extension functions.
const bool g_builtinsRegistered = [] {
    Function_Add("show_message", nullptr, 1, false);
    Function_Add("string", nullptr, 1, false);
    Function_Add("builtin_0", nullptr, 0, false);
    return true;
}();

int32_t Extension_Function_GetId(const char*) {
    return -1;
}

int32_t Extension_Function_GetArguments(int32_t) {
    return kNoSuchFunctionArguments;
}

// The game's builtins are registered by the runner's start-up, which the loader does not run.
void InitGameFunctions() {}

void ZVVQL_ResetScriptCache() {}

// The global objects: only their slot count matters to the loader.
ZVObjectBase* g_pGlobal = nullptr;
int32_t g_nInstanceVariables = 0;
int32_t g_NewObjGCgen = 0;
void InitGCGenerations() {}
void CreateGlobalObjects(int32_t) {}
