// The collector's state: the collection in progress, the work list, the mark bitmap and what the
// main thread and the collector's thread hand each other. The collector owns it; the write
// barrier, object allocation and the thread read it.
#pragma once

#include <cstdint>

class ZVObjectBase;
struct GCRefEntry;

// What the collection in progress is doing: marking, then (after the marking has finished) the
// dispose pass, the sweep and the promotion, each of which a per-frame step may leave unfinished.
enum : int32_t { GC_PHASE_MARK = 0, GC_PHASE_DISPOSE = 1, GC_PHASE_SWEEP = 2, GC_PHASE_PROMOTE = 3 };

// The pooled object kinds whose freed objects the thread keeps in lists of their own.
constexpr int32_t kGCThreadFreeKinds = 24;

struct GCState {
    // Collection state (main thread).
    bool enabled = true;        // collector enabled
    int32_t state = 0;          // 0 idle, 1 a collection is in progress
    int32_t collectingGen = 0;  // generation being collected
    int32_t rangeStart = 0;     // slot range [start, end) being collected
    int32_t rangeEnd = 0;
    int32_t newObjectGen = 0;  // generation of new objects: 4 while the game data loads, then 0
    int32_t maxGen = 5;        // objects of a higher generation are not marked; 5 outside collections
    bool ignoreGen = true;     // the next Mark4GC marks whatever the generation, then clears it
    int32_t objectsTouched = 0;
    // Runs of long arrays' elements traced since the program started (statistics: what the
    // marking reads of the arrays it reaches, remembered holders among them).
    int64_t elementRunsTraced = 0;
    int32_t phase = GC_PHASE_MARK;
    // During a promotion: the next slot it walks and the last. The objects from the one to the
    // other have not been promoted yet.
    int32_t promoteCursor = 0;
    int32_t promoteEnd = -1;

    // The work list: objects (or value cells) whose children are still to be traced.
    GCRefEntry* refs = nullptr;
    int32_t numRefs = 0;
    int32_t maxRefs = 0;
    int32_t consideringRef = 0;

    // The mark bitmap: one bit per slot of the slot table.
    uint32_t* markMap = nullptr;
    int32_t markMapWords = 0;

    // The objects of the batch being built. Handing it over makes it the thread's batch (its
    // array changes hands), and the list starts again empty: the sweep may go on building the
    // next batch while the thread releases the last.
    ZVObjectBase** batch = nullptr;
    int32_t batchSize = 0;
    int32_t batchCapacity = 0;
    int32_t batchSizeHanded = 0;  // entries of the batch handed to the thread
    // Batches handed over (the main thread advances it) and finished (the thread advances it).
    // These three are shared with the collector's thread: reach them only through Shared()
    // (gc_thread.h), which makes every access atomic.
    int32_t batchesHanded = 0;
    int32_t batchesFinished = 0;
    // Microseconds of the thread's last pass; 0 when nothing was handed over.
    int32_t threadTimeUs = 0;
    // Sweeps hand objects to the thread; the target is adopted after each marking phase.
    bool useThread = true;
    bool targetUseThread = true;

    // Objects of the pooled kinds freed on the collector's thread, per kind (linked through
    // m_pFreeNext), waiting to join the main free lists.
    ZVObjectBase* threadFreeList[kGCThreadFreeKinds] = {};
    ZVObjectBase* threadFreeListTail[kGCThreadFreeKinds] = {};

    // Objects whose "dispose" method is to be called at the collector's next safe point.
    ZVObjectBase** toDispose = nullptr;
    int32_t toDisposeSize = 0;
    int32_t toDisposeCapacity = 0;
};
extern GCState g_GC;
