// Memory for the memory manager's bucket pages: carved in order from large regions reserved on
// 2 MB boundaries and advised for transparent huge pages. The cells of those pages (collected
// objects, their variable maps and cells) are read at scattered addresses by the collector's
// walks; on huge pages a few TLB entries cover them, where 4 KB pages cost a page walk for
// nearly every object.
#pragma once

#include <cstddef>

namespace PageArena {

// `size` bytes (a multiple of 64 is kept between pieces), or null when no region can be
// reserved (the caller then uses the system allocator).
void* Take(size_t size);
// Whether the memory came from Take.
bool Owns(const void* memory);
// Memory from Take of this size, kept for the next Take of the same size (regions are never
// given back to the system: bucket pages live as long as the process).
void Give(void* memory, size_t size);
// The bytes taken and not given back (the C library's figures do not hold them).
size_t BytesInUse();

}  // namespace PageArena
