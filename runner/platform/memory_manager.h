// The engine's allocator. Requests of at most 512 bytes and of exactly 16384 bytes take a cell
// of a size-class bucket (no header); all others are heap blocks with a 64-byte header that
// carries guard words, the size, the allocating source file and line, the running object's
// name and the frame number. One recursive lock guards it; any thread may allocate.
#pragma once

#include <cstddef>
#include <cstdint>

// The failure hook the runner installs at start-up: message text, and a flag that is always true.
using MMErrorHandlerFunc = void (*)(const char* message, bool flag);
extern MMErrorHandlerFunc g_MMErrorHandler;
// Lets the buckets start serving small requests; set by MemoryManager::Init.
extern bool bucketsShouldInit;
// The source path recorded for the manager's own blocks: its bucket pages, the allocation
// operators' blocks and zv_malloc's.
constexpr const char* kMemoryManagerTag = "Runner/VA_Zideza/Platform/MemoryManager";

// Called by DumpMemory with the user pointer, a key ("totalUsed") and a byte count.
using MemoryDumpCallback = void (*)(void* user, const char* key, int64_t value);

// The C library heap's policy for large blocks, set by MemoryManager::Init in place of glibc's
// moving thresholds (which start at 128 KB and rise only as mapped blocks are freed), so that the
// blocks a room or a table frees and makes again are not given back and faulted in each time.
// Blocks of at least this many bytes are mapped apart and given back to the system when freed
// (larger ones kept in the heap would raise the boot's peak memory).
constexpr int kHeapMapThreshold = 8 << 20;
// Free memory at the heap's top is kept for the next blocks up to this many bytes (twice the map
// threshold, as glibc pairs them); a free that leaves more gives back all of it but glibc's pad.
constexpr int kHeapTrimThreshold = 2 * kHeapMapThreshold;

class MemoryManager {
public:
    // Lets the buckets serve and sets the heap policy above.
    static void Init();
    static void Quit();

    // A block of at least `size` bytes, zero-filled when `clear` is set; null for size 0. On
    // failure the memory lines and "Memory allocation failed: ..." go to the failure hook.
    static void* Alloc(size_t size, const char* file, int line, bool clear);
    // The locked core of Alloc: a cell or a heap block, without the failure report and
    // without clearing heap blocks.
    static void* _Alloc(size_t size, const char* file, int line, bool clear);
    // A block whose address is a multiple of `alignment` (a power of two); null on failure.
    static void* AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear);
    // The block resized with its contents kept and new bytes zeroed: a null block gives a new
    // zeroed block, the same size gives the same block, size 0 frees it and gives null. On
    // failure null, the old block untouched. `clear` is not used.
    static void* ReAlloc(void* block, size_t size, const char* file, int line, bool clear = false);
    static void Free(void* block);
    // Brings into the cache the block that this thread's next Alloc of the size will likely
    // give, for a caller that fills blocks of one size one after another; it may do nothing.
    static void FetchNext(size_t size);
    // Stores ReAlloc(*block, size) back into *block.
    static void SetLength(void** block, size_t size, const char* file, int line);

    // The requested size of a heap block (low 31 bits); a cell's class size; the usable bytes of
    // an aligned block; 0 for null or memory the manager did not give out.
    static int32_t GetSize(const void* block);
    // Whether the block is a live heap block of the manager, or an aligned block carved from
    // one. A bucket cell is not an allocated block here, whether in use or released.
    static bool IsAllocated(const void* block);

    static void DumpMemory(MemoryDumpCallback callback, void* user, bool silent);
    static void CheckMemory() {}
    static void* GetStackTrace() { return nullptr; }
    // Called once per frame by the main loop; counts frames.
    static void Memory_Tick();

    // Heap-block statistics (cells are counted by their buckets).
    static int64_t m_Total;
    static int64_t m_InUse;  // always equals m_Total
    static int64_t m_Peak;
    static int32_t m_StandardCount;
    static int32_t m_StandardSize;
    static int64_t m_FrameCount;
};

// True when MemoryManager and the allocation operators serve blocks from the C library
// (untagged) instead of the engine allocator, TaggedHeap: in sanitizer builds, unless the
// process started with ZV_ENGINE_HEAP=1 (see heap_choice.h).
bool MemoryManagerUsesSystemHeap();

// C-style entry points for code written against the C library's allocator.
void* zv_malloc(size_t size);
void* zv_calloc(size_t count, size_t size);
void* zv_realloc(void* block, size_t size);
void zv_free(void* block);
char* zv_strdup(const char* text);

// Memory-log hooks and reporters: no memory log exists, they record nothing.
void memLogPushContext(const char* name);
void memLogPopContext();
void memLogEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLocation(const char* file, int line);
void printPageInfo(int size, int count);
void printFreeFail(const void* block);
// Records that a bucket check met a free cell outside its pages.
void printCheckFail(const void* cell, int size, int count);
extern bool g_bucketCheckFailed;
void DisplayMemoryError(size_t size, const char* text);

// The tagged allocation operators (the file and line are not used; blocks are zero-filled).
void* operator new(size_t size, const char* file, int line);
void* operator new[](size_t size, const char* file, int line);
void operator delete(void* block, const char* file, int line) noexcept;
void operator delete[](void* block, const char* file, int line) noexcept;
