#include "runner/platform/debug_output.h"

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has given out (GCC ships no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cstdlib>
#include <cstring>

#include "runner/platform/bucket.h"
#include "runner/platform/memory_manager.h"

DebugOutputState g_DebugOutput;

namespace {
struct OutputQueue {
    char* text = nullptr;
    uint32_t length = 0;
};
OutputQueue g_output;
// The most the queued text may reach (the zero and one spare byte stay free).
constexpr uint32_t kMostQueued = kDebuggerOutputBufferBytes - 2;
}  // namespace

void Debug_BufferOutput(const char* text) {
    if (g_output.text == nullptr) {
        g_output.text = static_cast<char*>(calloc(kDebuggerOutputBufferBytes, 1));
        g_DebugOutput.debuggerOutputBufferSize = kDebuggerOutputBufferBytes;
    }
    size_t length = text != nullptr ? strlen(text) : 0;
    if (g_output.length + length > kMostQueued) return;
    memcpy(g_output.text + g_output.length, text, length);
    g_output.length += static_cast<uint32_t>(length);
    g_output.text[g_output.length] = '\0';
}

const char* Debug_OutputText(uint32_t* length) {
    *length = g_output.length;
    return g_output.text;
}

void Debug_ClearOutput() {
    if (g_output.text == nullptr) return;
    g_output.length = 0;
    g_output.text[0] = '\0';
}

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
