/*
 * Passes the engine's allocation requests to Heap and keeps what surrounds it: the failure report,
 * the usage printout, the choice of heap and the C-style entry points. A failure report prints the
 * memory totals through DumpMemory, then hands its text to the installed handler on the main
 * thread or to the console on another thread. A per-thread flag keeps a report from starting a
 * second one. Init sets the C library's thresholds and lets the buckets serve.
 */
#include "runner/platform/memory_manager.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/platform/cell_cache.h"
#include "runner/platform/console.h"
#include "runner/platform/debug_output.h"
#include "runner/platform/heap_choice.h"
#include "runner/platform/mutex.h"
#include "runner/platform/thread.h"

MMErrorHandlerFunc g_MMErrorHandler = nullptr;
bool bucketsShouldInit = false;
bool g_bucketCheckFailed = false;

int64_t MemoryManager::m_Total = 0;
int64_t MemoryManager::m_InUse = 0;
int64_t MemoryManager::m_Peak = 0;
int32_t MemoryManager::m_StandardCount = 0;
int32_t MemoryManager::m_StandardSize = 0;
int64_t MemoryManager::m_FrameCount = 0;

namespace {
const char* const kHeaderTag = "../Platform/MemoryManager";

// Set on a thread while it reports an allocation failure. The report itself allocates (the
// script error it raises builds its texts), so a failure inside it would report again, and again.
thread_local bool t_reportingFailure = false;

// Clears the flag on every way out of the report, also when the handler leaves by an exception; a
// flag left set would turn the thread's next failure into a process exit.
struct ReportingScope {
    ReportingScope() { t_reportingFailure = true; }
    ~ReportingScope() { t_reportingFailure = false; }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;
};

// Memory ran out while an earlier failure was being reported: nothing that allocates can run any
// more, so a fixed text goes straight to standard error and the process ends.
[[noreturn]] void EndOnFailureDuringReport() {
    static const char kText[] =
        "Memory allocation failed while reporting a failed allocation: out of memory\n";
    // write needs no stdio buffer, which might have to be allocated; the - 1 leaves out the
    // terminator.
    ssize_t written = write(STDERR_FILENO, kText, sizeof(kText) - 1);
    (void)written;
    // _exit skips the exit handlers and static destructors, which could allocate again.
    _exit(1);
}
}  // namespace

void ReportAllocationFailure(uint64_t bytes) {
    // Until a handler is installed a failure is not reported at all.
    if (g_MMErrorHandler == nullptr) return;
    if (t_reportingFailure) EndOnFailureDuringReport();
    ReportingScope reporting;
    // No callback and not silent: only the two console lines are wanted here, ahead of the failure
    // text.
    MemoryManager::DumpMemory(nullptr, nullptr, false);
    // The text is built on the stack, since the heap has just refused a request.
    char text[1024];
    snprintf(text, sizeof(text), "Memory allocation failed: Attempting to allocate %llu bytes\n",
             static_cast<unsigned long long>(bytes));
    // The handler runs on the main thread only; another thread logs the text and carries on.
    if (IsMainThread()) {
        g_MMErrorHandler(text, true);
    } else {
        rel_csol->Output("%s", text);
    }
}

#ifdef ZV_MEMORY_PASSTHROUGH
bool ChosenHeap::UsesSystemHeap() {
    // getenv neither allocates nor locks, so this may run inside the first allocation.
    static const bool kSystemHeap = [] {
        const char* value = getenv(kEngineHeapVariable);
        // Only the exact text "1" picks the engine's heap; unset, empty or "01" means the
        // system's. The static keeps the first answer for the whole process, so a block cannot be
        // taken from one heap and released to the other.
        return value == nullptr || strcmp(value, "1") != 0;
    }();
    return kSystemHeap;
}
#endif

bool MemoryManagerUsesSystemHeap() {
#ifdef ZV_MEMORY_PASSTHROUGH
    return ChosenHeap::UsesSystemHeap();
#else
    return false;
#endif
}

void MemoryManager::Init() {
    bucketsShouldInit = true;
    TaggedHeap::Lock();
    // (A sanitizer's allocator takes no such settings.)
    mallopt(M_MMAP_THRESHOLD, kHeapMapThreshold);
    // Works out at 16 MB, twice the 8 MB map threshold.
    mallopt(M_TRIM_THRESHOLD, kHeapTrimThreshold);
}

void MemoryManager::Quit() {}

void* MemoryManager::Alloc(size_t size, const char* file, int line, bool clear) {
    return Heap::Alloc(size, file, line, clear);
}

void* MemoryManager::_Alloc(size_t size, const char* file, int line, bool clear) {
    return Heap::_Alloc(size, file, line, clear);
}

void* MemoryManager::AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear) {
    return Heap::AllocAligned(size, alignment, file, line, clear);
}

void* MemoryManager::ReAlloc(void* block, size_t size, const char* file, int line, bool) {
    return Heap::ReAlloc(block, size, file, line);
}

void MemoryManager::Free(void* block) {
    Heap::Free(block);
}

void MemoryManager::FetchNext(size_t size) {
    CellCache::FetchNext(size);  // a cache is empty where the C library serves the blocks
}

void MemoryManager::SetLength(void** block, size_t size, const char* file, int line) {
    *block = Heap::ReAlloc(*block, size, file, line);
}

int32_t MemoryManager::GetSize(const void* block) {
    return Heap::GetSize(block);
}

bool MemoryManager::IsAllocated(const void* block) {
    return Heap::IsAllocated(block);
}

void MemoryManager::DumpMemory(MemoryDumpCallback callback, void* user, bool silent) {
    // The lock stays held while the callback and the printing run, so other threads wait for it.
    // It is recursive, so a thread that already holds it may come here.
    MutexLock lock(TaggedHeap::Lock());
    int64_t inUse = 0, freePool = 0, peak = 0;
    Debug_QueryHeapMem(&inUse, &freePool, &peak);
    // The callback gets its figure even when silent is set; silent stops only the console lines.
    if (callback != nullptr) callback(user, "totalUsed", inUse);
    if (silent) return;
    // Applied twice to turn bytes into megabytes: 3145728 bytes print as 3.00MB.
    const float kKilo = 1.0f / 1024.0f;
    rel_csol->Output("Total memory used = %lld(0x%08llx) bytes %.2fMB\n", static_cast<long long>(inUse),
                     static_cast<unsigned long long>(inUse), static_cast<float>(inUse) * kKilo * kKilo);
    rel_csol->Output("Peak memory used = %lld(0x%08llx) bytes %.2fMB\n", static_cast<long long>(peak),
                     static_cast<unsigned long long>(peak), static_cast<float>(peak) * kKilo * kKilo);
}

void MemoryManager::Memory_Tick() {
    ++m_FrameCount;
}

// Heap::Alloc is _Alloc with the failure report (and, with the flag, the clearing) added.
void* zv_malloc(size_t size) {
    return Heap::Alloc(size, kMemoryManagerTag, 941, false);
}

void* zv_calloc(size_t count, size_t size) {
    size_t bytes;
    // A product that does not fit size_t, such as 2^32 times 2^32 with 64 bits, gives null without
    // a failure report; the wrapped product would have given a block far too small.
    if (__builtin_mul_overflow(count, size, &bytes)) return nullptr;
    return Heap::Alloc(bytes, kHeaderTag, 71, true);
}

void* zv_realloc(void* block, size_t size) {
    return Heap::ReAlloc(block, size, kHeaderTag, 75);
}

void zv_free(void* block) {
    Heap::Free(block);
}

char* zv_strdup(const char* text) {
    if (text == nullptr) return nullptr;
    // The terminator is counted, so an empty text still gets a block of one byte. The copy comes
    // from Heap and goes back through zv_free.
    size_t length = strlen(text) + 1;
    char* copy = static_cast<char*>(Heap::Alloc(length, kHeaderTag, 71, true));
    if (copy == nullptr) return nullptr;
    memcpy(copy, text, length);
    return copy;
}

void memLogPushContext(const char*) {}
void memLogPopContext() {}
void memLogEvent(const char*, ...) {}
void logLocation(const char*, int) {}
void printPageInfo(int, int) {}
void printFreeFail(const void*) {}
void printCheckFail(const void*, int, int) {
    // The flag is only ever raised here, so it tells that some check failed, not which one.
    g_bucketCheckFailed = true;
}
void DisplayMemoryError(size_t, const char*) {}
