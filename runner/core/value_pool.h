// The value pool: the 16-byte cells of named variables. Cells come from 1 MiB blocks that are
// never returned; a released cell goes on a recycled list and is handed out again first.
#pragma once

#include <atomic>
#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/platform/bucket.h"

class GCContext;

using CRValueBucket = CBucket<16, 1048576, false>;
extern CRValueBucket g_RValueBucket;

struct ValuePoolState {
    // Recycled cells, linked through their first 8 bytes, and their count (a statistic, changed by
    // the main thread and the collector's thread).
    RValue* RValueFreeList = nullptr;
    std::atomic<int32_t> numRValueFreeList{0};
};
extern ValuePoolState g_ValuePool;

// A cell; payload and kind are not initialised. Main thread only.
RValue* GetRValue();
// Returns a cell: to the recycled list, or with a context (the collector's thread) to the
// context's freed-cell list.
void FreeRValue(RValue* cell, GCContext* context = nullptr);
// Bytes in free cells: the bucket's and the recycled ones.
int64_t GetRValueFreeSize();
