// Per-thread caches of bucket cells for the size classes up to 512 bytes: a thread takes and
// releases cells without the memory manager's lock, and goes to the buckets (under the lock) only
// to refill an empty cache or to hand back half of a full one. Cells resting in a cache count as
// in use in the buckets' statistics; a thread's cache returns to the buckets when the thread ends.
#pragma once

#include <cstddef>

namespace CellCache {

// A cell for a request of up to 512 bytes (0 takes the smallest class) (zero-filled with the flag), or null
// when the size has no cached class or the buckets can give none.
void* Take(size_t size, bool clear);
// Takes back a block if it is a bucket cell; false otherwise (the block is not touched).
bool Give(void* block);
// Returns the calling thread's cached cells to the buckets.
void Flush();

}  // namespace CellCache
