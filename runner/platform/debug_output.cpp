#include "runner/platform/debug_output.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has given out (GCC ships no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "runner/platform/bucket.h"
#include "runner/platform/memory_manager.h"

bool g_bSendDebuggerOutput = false;

// Minimal form: no debugger connects, so there is no queue to fill.
void Debug_BufferOutput(const char*) {}

namespace {
// The bytes the C library has handed out and not taken back: the blocks of its arenas and the
// blocks it mapped on their own (large ones, such as the buckets' pages). Under AddressSanitizer
// the sanitizer's allocator serves them and keeps the count.
int64_t BytesGivenOut() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}
}  // namespace

// The script runtime's value pool is not counted yet: it does not exist.
void Debug_QueryHeapMem(int64_t* inUse, int64_t* freePool, int64_t* peak) {
    int64_t bucketFree = bucketFreeSize();
    int64_t used = BytesGivenOut() - bucketFree;
    *peak = MemoryManager::m_Peak;
    *freePool = bucketFree;
    *inUse = used > 0 ? used : 0;
}
