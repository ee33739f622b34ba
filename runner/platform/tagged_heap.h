// The engine allocator itself: bucket cells for small requests, heap blocks with a tagged
// 64-byte header for the rest, aligned blocks carved from either. MemoryManager forwards here,
// except in sanitizer builds, which use the C library by default so the sanitizer sees every
// block (see heap_choice.h); this interface stays available, and tested, in every build.
#pragma once

#include <cstddef>
#include <cstdint>

class Mutex;

namespace TaggedHeap {

// Heap block header, directly in front of the caller's block.
struct HeapBlockHeader {
    uint64_t reserved;       // 0
    const char* file;        // the caller's source path
    const char* objectName;  // the object whose event was running, or null
    int32_t size;            // requested size
    uint32_t guard0;         // kGuard0
    uint32_t guard1;         // kGuard1
    int32_t line;            // the caller's source line
    int32_t frame;           // the runner's frame counter
    uint8_t unused[20];
};
static_assert(sizeof(HeapBlockHeader) == 64);
constexpr uint32_t kGuard0 = 0xDEADC0DE;
constexpr uint32_t kGuard1 = 0xBAADB00B;
constexpr uint32_t kAlignedMarker = 0x1234ABCD;
// Console line for a heap or aligned block whose guard words or marker were overwritten.
constexpr const char* kDamagedBlockMessage = "Memory block %p of %llu bytes has damaged guard words\n";

// Counts a block of `size` bytes handed out in the manager's figures (total, peak, in use, blocks).
void CountStandardBlock(size_t size);
void* Alloc(size_t size, const char* file, int line, bool clear);
void* _Alloc(size_t size, const char* file, int line, bool clear);
void* AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear);
void* ReAlloc(void* block, size_t size, const char* file, int line);
void Free(void* block);
int32_t GetSize(const void* block);
// True for a live heap block and an aligned block carved from one; false for a bucket cell.
bool IsAllocated(const void* block);

// What a new heap block's header records of the running game. Read on the main thread only; the
// runner installs it at start-up. Without it (or without one of its functions) blocks record no
// object and frame 0.
struct TagSource {
    const char* (*runningObjectName)() = nullptr;  // the object whose event is running, or null
    int32_t (*frame)() = nullptr;                  // the runner's frame counter
};
void SetTagSource(const TagSource& source);

// The header of a live heap block, or null.
const HeapBlockHeader* Header(const void* block);
// The manager's recursive lock; it exists from program load and is never destroyed.
Mutex* Lock();

}  // namespace TaggedHeap

// The failure report: the memory lines, then the message to the failure hook (main thread only;
// other threads get the message on the console, since a script error cannot unwind there). A
// failure while the same thread is still reporting one ends the process with exit status 1 and
// a fixed text on standard error, written without allocating.
void ReportAllocationFailure(uint64_t bytes);
