// The memory manager's contract served by the C library allocator, for sanitizer builds: the
// sanitizer then sees, and checks, every block. Blocks are tracked by address so that ReAlloc,
// GetSize and IsAllocated answer as the engine allocator does; they carry no tags.
#pragma once

#include <cstddef>
#include <cstdint>

namespace SystemHeap {

void* Alloc(size_t size, const char* file, int line, bool clear);
void* AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear);
void* ReAlloc(void* block, size_t size, const char* file, int line);
void Free(void* block);
int32_t GetSize(const void* block);
bool IsAllocated(const void* block);

}  // namespace SystemHeap
