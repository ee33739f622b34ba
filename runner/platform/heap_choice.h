// The heap that serves the memory manager and the allocation operators.
//
// Builds without sanitizers: the engine allocator (TaggedHeap), always.
// Sanitizer builds (ZV_MEMORY_PASSTHROUGH): the C library (SystemHeap), so the sanitizer sees
// and checks every block, unless the process starts with ZV_ENGINE_HEAP=1 in its environment:
// then the engine allocator serves it too, so the same build can run its tests over the size-class
// buckets and cell caches. The choice is made at the first allocation and kept to the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/platform/system_heap.h"
#include "runner/platform/tagged_heap.h"

#ifdef ZV_MEMORY_PASSTHROUGH

// The environment variable that gives a sanitizer build's blocks to the engine allocator.
inline constexpr char kEngineHeapVariable[] = "ZV_ENGINE_HEAP";

namespace ChosenHeap {

// True when the C library serves the blocks; fixed at the first call.
bool UsesSystemHeap();

inline void* Alloc(size_t size, const char* file, int line, bool clear) {
    return UsesSystemHeap() ? SystemHeap::Alloc(size, file, line, clear)
                            : TaggedHeap::Alloc(size, file, line, clear);
}
// The C library heap has no unreported core: there _Alloc is Alloc.
inline void* _Alloc(size_t size, const char* file, int line, bool clear) {
    return UsesSystemHeap() ? SystemHeap::Alloc(size, file, line, clear)
                            : TaggedHeap::_Alloc(size, file, line, clear);
}
inline void* AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear) {
    return UsesSystemHeap() ? SystemHeap::AllocAligned(size, alignment, file, line, clear)
                            : TaggedHeap::AllocAligned(size, alignment, file, line, clear);
}
inline void* ReAlloc(void* block, size_t size, const char* file, int line) {
    return UsesSystemHeap() ? SystemHeap::ReAlloc(block, size, file, line)
                            : TaggedHeap::ReAlloc(block, size, file, line);
}
inline void Free(void* block) {
    if (UsesSystemHeap()) {
        SystemHeap::Free(block);
    } else {
        TaggedHeap::Free(block);
    }
}
inline int32_t GetSize(const void* block) {
    return UsesSystemHeap() ? SystemHeap::GetSize(block) : TaggedHeap::GetSize(block);
}
inline bool IsAllocated(const void* block) {
    return UsesSystemHeap() ? SystemHeap::IsAllocated(block) : TaggedHeap::IsAllocated(block);
}

}  // namespace ChosenHeap

namespace Heap = ChosenHeap;

#else

namespace Heap = TaggedHeap;

#endif
