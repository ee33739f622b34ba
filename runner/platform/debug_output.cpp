#include "runner/platform/debug_output.h"

#include <malloc.h>

#include "runner/platform/bucket.h"
#include "runner/platform/memory_manager.h"

bool g_bSendDebuggerOutput = false;

// Minimal form: no debugger connects, so there is no queue to fill.
void Debug_BufferOutput(const char*) {}

// The script runtime's value pool is not counted yet: it does not exist.
void Debug_QueryHeapMem(int64_t* inUse, int64_t* freePool, int64_t* peak) {
    int64_t bucketFree = bucketFreeSize();
    int64_t used = static_cast<int64_t>(mallinfo2().uordblks);
    *peak = MemoryManager::m_Peak;
    *freePool = bucketFree;
    *inUse = used - static_cast<int32_t>(bucketFree);
}
