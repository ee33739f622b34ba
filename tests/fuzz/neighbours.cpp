// Stand-ins for what the loader names of the rest of the engine: silent consoles, the runtime's
// allocation entry points over the C allocator, no memory log, no message window, and the
// command-line options the header reads.
#include <cstdlib>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/platform_hooks.h"
#include "runner/run/command_line.h"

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
