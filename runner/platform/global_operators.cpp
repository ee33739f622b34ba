// The program's allocation operators, served by the memory manager: every new block is
// zero-filled. A request of 0 bytes gets a unique block, as the language requires; failure
// throws std::bad_alloc (the failure hook runs first, and only on the main thread).
#include <new>

#include "runner/platform/heap_choice.h"
#include "runner/platform/memory_manager.h"

namespace {

// The same heap as MemoryManager's (heap_choice.h); it clears a cell as it is taken and a heap
// block after, and reports failure.

void* Take(size_t size, int line) {
    return Heap::Alloc(size == 0 ? 1 : size, kMemoryManagerTag, line, true);
}
void* TakeAligned(size_t size, std::align_val_t alignment) {
    return Heap::AllocAligned(size == 0 ? 1 : size, static_cast<size_t>(alignment), kMemoryManagerTag, 1768,
                              true);
}
void Release(void* block) {
    Heap::Free(block);
}

void* TakeOrThrow(size_t size, int line) {
    void* block = Take(size, line);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* TakeAlignedOrThrow(size_t size, std::align_val_t alignment) {
    void* block = TakeAligned(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new(size_t size) {
    return TakeOrThrow(size, 1768);
}
void* operator new[](size_t size) {
    return TakeOrThrow(size, 1768);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Take(size, 1781);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Take(size, 1781);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return TakeAlignedOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return TakeAlignedOrThrow(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeAligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TakeAligned(size, alignment);
}
// The tagged form: the given file and line are not used.
void* operator new(size_t size, const char*, int) {
    return TakeOrThrow(size, 1774);
}
void* operator new[](size_t size, const char*, int) {
    return TakeOrThrow(size, 1774);
}

void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, const char*, int) noexcept {
    Release(block);
}
void operator delete[](void* block, const char*, int) noexcept {
    Release(block);
}
