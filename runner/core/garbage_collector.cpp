#include "runner/core/garbage_collector.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "runner/core/errors.h"
#include "runner/core/gc_context.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/js_object.h"
#include "runner/core/method_call.h"
#include "runner/core/object_base.h"
#include "runner/core/object_slots.h"
#include "runner/core/rvalue.h"
#include "runner/core/string_nursery.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"

GCScheduler g_GCScheduler;
GCTunables g_GCTunables;
GCHooks g_GCHooks;

namespace {

constexpr int32_t kOldestGeneration = GC_GENERATIONS - 1;
// A root map is shrunk when it has at least this many entries and more than this many per used one.
constexpr int32_t kShrinkMinimumSize = 17;
constexpr int32_t kShrinkEntriesPerUsed = 16;

// When the current step started and when its marking must stop.
struct StepClock {
    int64_t start = 0;
    int64_t deadline = 0;
};
StepClock g_stepClock;
// What the sweeps on the main thread defer to the next hand-back.
GCContext g_sweepContext;

// Completes what the collector's thread and the sweeps on the main thread left (the thread
// idle): every dropped reference first, then the arrays, which those references may point into.
void HandBack() {
    ResetObjectGCList(true);
    CompleteGCContext(&g_sweepContext, true);
    DeleteGCContextArrays(&g_GCContext);
    DeleteGCContextArrays(&g_sweepContext);
}

bool FinishThreadWork(bool noBudget);

void WaitAndHandBack() {
    FinishThreadWork(true);
    HandBack();
}

bool ThreadInUse() {
    return g_GC.useThread && GCThreadRunning();
}

bool BitSet(const uint32_t* bitmap, int32_t slot) {
    return (bitmap[slot >> 5] & (1u << (slot & 31))) != 0;
}

// Sizes the bitmap for the slot table; a collection in progress keeps its marks.
void PrepareBitmap(int32_t slotCount) {
    int32_t words = (slotCount + 31) / 32;
    if (words != g_GC.markMapWords) {
        void* grown = MemoryManager::ReAlloc(g_GC.markMap, sizeof(uint32_t) * static_cast<size_t>(words),
                                             __FILE__, __LINE__, false);
        if (grown == nullptr) std::abort();  // the failure hook has reported it
        g_GC.markMap = static_cast<uint32_t*>(grown);
        if (words > g_GC.markMapWords) {
            memset(g_GC.markMap + g_GC.markMapWords, 0,
                   sizeof(uint32_t) * static_cast<size_t>(words - g_GC.markMapWords));
        }
        g_GC.markMapWords = words;
    }
    if (g_GC.state == 0 && g_GC.markMapWords > 0)
        memset(g_GC.markMap, 0, sizeof(uint32_t) * static_cast<size_t>(g_GC.markMapWords));
}

// The slot range of generations 0 to g: [start, end).
void CollectedRange(int32_t g, int32_t* start, int32_t* end) {
    int32_t lo = 0x7FFFFFFF;
    int32_t hi = -1;
    for (int32_t i = 0; i <= g; ++i) {
        if (g_GCGens[i].m_minSlot < lo) lo = g_GCGens[i].m_minSlot;
        if (g_GCGens[i].m_maxSlot > hi) hi = g_GCGens[i].m_maxSlot;
    }
    *start = lo;
    *end = hi + 1;
}

// The slot ranges of the collected generations when the collection started. They are emptied
// then, so that they gather only the objects made meanwhile; the sweep adds the survivors, and a
// collection abandoned before its sweep puts them back.
struct SavedRanges {
    bool saved = false;
    int32_t minSlot[GC_GENERATIONS];
    int32_t maxSlot[GC_GENERATIONS];
};
SavedRanges g_savedRanges;

void SaveAndEmptyRanges(int32_t g) {
    for (int32_t i = 0; i <= g; ++i) {
        g_savedRanges.minSlot[i] = g_GCGens[i].m_minSlot;
        g_savedRanges.maxSlot[i] = g_GCGens[i].m_maxSlot;
        g_GCGens[i].m_minSlot = 0x7FFFFFFF;
        g_GCGens[i].m_maxSlot = -1;
    }
    g_savedRanges.saved = true;
}

void RestoreRanges() {
    if (!g_savedRanges.saved) return;
    for (int32_t i = 0; i <= g_GC.collectingGen; ++i) {
        if (g_savedRanges.maxSlot[i] < 0) continue;
        g_GCGens[i].UpdateRange(g_savedRanges.minSlot[i]);
        g_GCGens[i].UpdateRange(g_savedRanges.maxSlot[i]);
    }
    g_savedRanges.saved = false;
}

void EndCollection() {
    RestoreRanges();
    g_GC.state = 0;
    g_GC.phase = GC_PHASE_MARK;
    g_GC.rangeStart = 0;
    g_GC.rangeEnd = 0;
}

void StartCollection(int32_t g) {
    CGCGeneration& generation = g_GCGens[g];
    g_GC.collectingGen = g;
    ++ZVObjectBase::ms_currentCounter;
    generation.m_collectionTime = 0;
    CollectedRange(g, &g_GC.rangeStart, &g_GC.rangeEnd);
    SaveAndEmptyRanges(g);
    ResetGCRefs();
    g_GC.state = 1;
    g_GC.objectsTouched = 0;
    g_GC.maxGen = g;
    g_GC.consideringRef = 0;
    if (generation.m_pRoots != nullptr) {
        for (CGCGeneration::RootMap::Element& element : *generation.m_pRoots) AddGCRefRoot(element.v);
    }
}

void QueueNurseryValue(RValue* cell) {
    AddGCRefRValue(cell, nullptr);
}

// The roots of this step only: what the running room holds outside the object graph, and the
// values the string nursery hands out until its next reset (a getter's result of this frame).
void AddDynamicRoots(int32_t g) {
    g_GCGens[g].ResetDynamicRoots();
    if (g_GCHooks.addDynamicRoots != nullptr) g_GCHooks.addDynamicRoots(g);
    NurseryForEachValue(QueueNurseryValue);
}

// The marking touches objects at scattered addresses: the header of the object some entries
// ahead is fetched early, so that reading it does not stall the walk.
constexpr int32_t kPrefetchDistance = 8;

// The object queued `distance` entries after the next one to process; null when there is none
// or that entry is a value cell.
const ZVObjectBase* QueuedObjectAhead(int32_t distance) {
    if (g_GC.consideringRef + distance >= g_GC.numRefs) return nullptr;
    const GCRefEntry& ahead = g_GC.refs[g_GC.consideringRef + distance];
    return ahead.isValue ? nullptr : static_cast<const ZVObjectBase*>(ahead.pointer);
}

// The number of entries to process before the clock is first read in this step.
int32_t MinimumWork() {
    GCScheduler& s = g_GCScheduler;
    int32_t used = g_slotObjects.Used();
    int32_t minimum = 0;
    if (s.lastNumSlotObjects >= 0) {
        int32_t growth = used > s.lastNumSlotObjects ? used - s.lastNumSlotObjects : 0;
        s.minRefsToTest = growth * g_GCTunables.minRefsToTestMul * g_GCTunables.refsToTestBlend +
                          (1.0 - g_GCTunables.refsToTestBlend) * s.minRefsToTest;
        minimum = static_cast<int32_t>(s.minRefsToTest);
    }
    s.lastNumSlotObjects = used;
    return minimum;
}

// Processes the work list, testing at least `minimum` references before the clock is read; false
// when the budget ran out first.
bool Mark(bool noBudget, int32_t slotCount, int32_t minimum) {
    int32_t processed = 0;  // references tested
    int32_t entries = 0;
    int32_t chunk = g_GCTunables.refChunkSize > 0 ? g_GCTunables.refChunkSize : 1;
    while (g_GC.consideringRef < g_GC.numRefs) {
        // Four stages, each a step further along the object's chain once the previous one has
        // arrived: its header (both lines), its variable map, the map's entries, their cells.
        if (const ZVObjectBase* ahead = QueuedObjectAhead(4 * kPrefetchDistance)) {
            __builtin_prefetch(ahead);
            GCPrefetchFields(ahead);
        }
        if (const ZVObjectBase* ahead = QueuedObjectAhead(3 * kPrefetchDistance))
            GCPrefetchVariableMap(ahead);
        if (const ZVObjectBase* ahead = QueuedObjectAhead(2 * kPrefetchDistance)) GCPrefetchMapEntries(ahead);
        if (const ZVObjectBase* ahead = QueuedObjectAhead(kPrefetchDistance)) GCPrefetchCells(ahead);
        GCRefEntry entry = g_GC.refs[g_GC.consideringRef++];
        // A run of elements counts as the references it tested, towards the minimum too (counted
        // as one entry, a large array's runs would all be traced before the clock is first read,
        // and the step would grow with the array), and is a chunk's work by itself: the clock may
        // be read after it.
        int32_t tested = GCProcessEntry(entry, g_GC.markMap, slotCount);
        bool heavy = tested > 1;
        processed += tested;
        ++entries;
        if (!noBudget && processed >= minimum && (heavy || entries % chunk == 0)) {
            int64_t now = Timing_Time();
            if (now > g_stepClock.deadline) {
                g_GCGens[g_GC.collectingGen].m_collectionTime += now - g_stepClock.start;
                return false;
            }
        }
    }
    g_GC.ignoreGen = false;
    return true;
}

bool Unmarked(int32_t slot) {
    return slot < g_GC.markMapWords * 32 && !BitSet(g_GC.markMap, slot);
}

// How far the collection in progress has come after its marking. A per-frame step stops each of
// these passes when its time is up and the next step goes on from the cursor.
struct CollectionProgress {
    int32_t cursor = 0;              // next slot of the dispose pass, the sweep or the promotion
    bool hookRan = false;            // a dispose hook ran in this collection's dispose pass
    bool threaded = false;           // the sweep hands its objects to the collector's thread
    bool stepToThread = false;       // this step's objects go to the thread (else freed here)
    int32_t promoteEnd = -1;         // the last slot the promotion walks
    int32_t threadWaits = 0;         // steps that ended the marking's last step waiting for the thread
    bool promotionDeferred = false;  // a step that finished the sweep left the promotion's start
};
CollectionProgress g_progress;

// The passes after the marking count their work in units: an object they handle, an object
// they release in the thread's stead (kUnitsPerRelease below), or 1,024 slots they pass. Each
// step does a minimum number of units before the clock may stop them, and then reads it every
// refChunkSize units. The minimum is this many times the objects made since the previous step,
// so that a sweep frees objects faster than the game makes them: the marking's minimum, which
// follows the growth of the used slots, would let a sweep that runs over several frames fall
// behind for good (the slots it frees hide the growth it should answer).
constexpr int32_t kSweepPace = 2;

struct StepWork {
    int32_t done = 0;
    int32_t wordsPassed = 0;  // 64-slot words passed and not yet counted
    int32_t nextReading = 0;  // the clock is read once `done` reaches this
    int32_t minimum = 0;      // the units this step does before its first clock reading
};
StepWork g_stepWork;

void StartStepWork() {
    GCScheduler& s = g_GCScheduler;
    uint32_t made = g_slotObjects.Allocations() - s.lastAllocations;
    s.lastAllocations = g_slotObjects.Allocations();
    int32_t minimum = made > 0x7FFFFFFFu / kSweepPace ? 0x7FFFFFFF : static_cast<int32_t>(made) * kSweepPace;
    int32_t chunk = g_GCTunables.refChunkSize > 0 ? g_GCTunables.refChunkSize : 1;
    g_stepWork.done = 0;
    g_stepWork.minimum = minimum;
    g_stepWork.wordsPassed = 0;
    g_stepWork.nextReading = minimum > chunk ? minimum : chunk;
}

// Counts work done; true when the step's time is up.
bool StepOver(bool noBudget, int32_t units) {
    g_stepWork.done += units;
    if (noBudget || g_stepWork.done < g_stepWork.nextReading) return false;
    g_stepWork.nextReading =
        g_stepWork.done + (g_GCTunables.refChunkSize > 0 ? g_GCTunables.refChunkSize : 1);
    return Timing_Time() > g_stepClock.deadline;
}

// Releasing an object (its variables, their cells, its memory) costs several times what unlinking
// it in the sweep does: an object released in the thread's stead counts as this many units, so
// that a step that helps the thread does about the work of one that sweeps.
constexpr int32_t kUnitsPerRelease = 4;

// Finishes the batch the collector's thread is releasing, releasing on this thread what it has
// not got to; false when the step's time ran out first (a budgeted step then ends, and the next
// one goes on helping).
bool FinishThreadBatch(bool noBudget) {
    if (!GCThreadRunning()) return true;
    while (!IsGCThreadDone()) {
        int32_t chunk = g_GCTunables.refChunkSize > 0 ? g_GCTunables.refChunkSize : 1;
        int32_t released = HelpGCThread(&g_sweepContext, chunk);
        if (released == 0) {
            // Every object taken: the thread is finishing its last chunk. A budgeted step does
            // not wait for it (on a loaded machine the thread may wait that long for a core).
            if (!noBudget) return false;
            WaitForGCThread();
            break;
        }
        if (StepOver(noBudget, released * kUnitsPerRelease)) return false;
    }
    return true;
}

// Hands the objects the sweep has unlinked to the thread when it is idle (completing what it
// left first), so that it releases them while the game runs; otherwise they wait for the next
// chance.
void HandOverToThread() {
    if (!IsGCThreadDone()) return;
    if (g_GC.batchSize > 0) ResetObjectGCList(true);
    KickOffGCThread();  // with nothing to hand over, the thread's reported time becomes 0
}

// The marking is over once the thread has released everything handed to it or waiting for it.
// A budgeted step leaves that to the thread for this many steps (handing it what waits when it
// is idle) before it helps: the thread releases a batch while the game runs, where the main
// thread would spend the step's whole minimum work on it.
constexpr int32_t kMarkEndWaits = 4;

// Whether the thread has nothing left to release; otherwise, within the steps above, it is given
// what waits and the step ends.
bool ThreadSettledOrHelped(bool noBudget) {
    if (noBudget || g_progress.threadWaits >= kMarkEndWaits) return FinishThreadWork(noBudget);
    if (IsGCThreadDone()) {
        if (g_GC.batchSize == 0) return true;
        HandOverToThread();
    }
    ++g_progress.threadWaits;
    return false;
}

// Finishes the thread's batch and the objects still waiting for it; false when the step's time
// ran out first.
bool FinishThreadWork(bool noBudget) {
    if (!GCThreadRunning()) return true;
    while (true) {
        if (!FinishThreadBatch(noBudget)) return false;
        if (g_GC.batchSize == 0) return true;
        HandOverToThread();
    }
}

// The mark bits of slots 64 * word to 64 * word + 63.
uint64_t MarkBits(int32_t word) {
    int32_t low = word * 2;
    uint64_t bits = low < g_GC.markMapWords ? g_GC.markMap[low] : 0;
    if (low + 1 < g_GC.markMapWords) bits |= static_cast<uint64_t>(g_GC.markMap[low + 1]) << 32;
    return bits;
}

// Walks the slots from g_progress.cursor up to `end` (exclusive), 64 at a time: select(base,
// occupied, marked) answers which of the 64 slots from base to visit (given the bits of the
// occupied and of the marked ones; it may be asked again about slots it answered for when a step
// stops before visiting them), and visit(slot, object) is called for each. False when the time ran
// out first (the cursor then names the first slot not visited). The slots to visit are gathered a
// batch at a time, so that each object is fetched some visits before it is read.
constexpr int32_t kWalkBatch = 128;
// Passing 64 slots costs a small fraction of handling an object: one unit per this many.
constexpr int32_t kWordsPerUnit = 16;
constexpr int32_t kWalkPrefetch = 8;

void PrefetchObject(const ZVObjectBase* object) {
    __builtin_prefetch(object);
    GCPrefetchFields(object);
}

template <typename Select, typename Visit>
bool WalkSlots(int32_t end, bool noBudget, Select select, Visit visit) {
    if (end > g_slotObjects.Capacity()) end = g_slotObjects.Capacity();
    int32_t slots[kWalkBatch + 64];
    int32_t slot = g_progress.cursor;
    while (slot < end) {
        int32_t count = 0;
        int32_t next = slot;
        int32_t words = 0;
        while (next < end && count < kWalkBatch) {
            int32_t word = next / 64;
            int32_t base = word * 64;
            uint64_t occupied = g_slotObjects.OccupiedBits(word) & (~0ull << (next - base));
            if (end - base < 64) occupied &= (1ull << (end - base)) - 1;
            for (uint64_t bits = select(base, occupied, MarkBits(word)); bits != 0; bits &= bits - 1)
                slots[count++] = base + __builtin_ctzll(bits);
            next = base + 64;
            ++words;
        }
        ZVObjectBase** objects = g_slotObjects.m_pObjects;
        for (int32_t i = 0; i < count && i < kWalkPrefetch; ++i) PrefetchObject(objects[slots[i]]);
        for (int32_t i = 0; i < count; ++i) {
            if (i + kWalkPrefetch < count) PrefetchObject(objects[slots[i + kWalkPrefetch]]);
            if (StepOver(noBudget, 1)) {
                g_progress.cursor = slots[i];
                return false;
            }
            visit(slots[i], objects[slots[i]]);
        }
        slot = next;
        g_stepWork.wordsPassed += words;
        if (g_stepWork.wordsPassed >= kWordsPerUnit) {
            int32_t units = g_stepWork.wordsPassed / kWordsPerUnit;
            g_stepWork.wordsPassed -= units * kWordsPerUnit;
            if (StepOver(noBudget, units)) {
                g_progress.cursor = slot;
                return false;
            }
        }
    }
    g_progress.cursor = end;
    return true;
}

// The slots of objects of the collected generations (by their tags) among 64 from base.
uint64_t CollectedGenerations(int32_t base) {
    return g_slotObjects.TagsAtMost(base / 64, static_cast<uint8_t>(g_GC.collectingGen));
}

// The unmarked objects of the collected generations among 64 slots from base.
uint64_t Unreached(int32_t base, uint64_t occupied, uint64_t marked) {
    return occupied & ~marked & CollectedGenerations(base);
}

// Widens the generation's range to the first and the last of the slots (bits of 64 from base).
void UpdateRangeWith(int32_t generation, int32_t base, uint64_t slots) {
    if (slots == 0) return;
    g_GCGens[generation].UpdateRange(base + __builtin_ctzll(slots));
    g_GCGens[generation].UpdateRange(base + 63 - __builtin_clzll(slots));
}

// Each generation up to g widens its range to its objects among the given slots (bits of 64
// from base), by their tags.
void UpdateRangesWith(int32_t g, int32_t base, uint64_t slots) {
    uint64_t below = 0;
    for (int32_t h = 0; h <= g && slots != 0; ++h) {
        uint64_t atMost = g_slotObjects.TagsAtMost(base / 64, static_cast<uint8_t>(h));
        UpdateRangeWith(h, base, slots & atMost & ~below);
        below = atMost;
    }
}

// Ends the collection if a script exception leaves a dispose hook.
class AbandonOnUnwind {
public:
    ~AbandonOnUnwind() {
        if (m_armed) EndCollection();
    }
    void Disarm() { m_armed = false; }

private:
    bool m_armed = true;
};

// Runs the dispose hook of every unreachable object of the collection that has not had it run;
// false when the time ran out first. g_progress.hookRan tells whether any ran (the collection is
// then abandoned: the hooks may have made objects reachable again).
bool RunDisposeHooks(int32_t g, bool noBudget) {
    AbandonOnUnwind guard;
    // The slot table may grow while hooks run; the range holds no new objects.
    bool finished = WalkSlots(g_GC.rangeEnd, noBudget, Unreached, [g](int32_t, ZVObjectBase* object) {
        if (object->m_gcGeneration > g || (object->m_flags & OBJECT_FLAG_DISPOSED) != 0) return;
        RValue hook = object->GetDispose();
        if (hook.Kind() != VALUE_UNSET) {
            object->m_flags |= OBJECT_FLAG_DISPOSED;
            g_progress.hookRan = true;
            RValue result;
            RValue_SetUndefined(&result);
            Call_RValue(object, &result, &hook, 0, nullptr);
            FREE_RValue(&result);
        }
        FREE_RValue(&hook);
    });
    guard.Disarm();
    return finished;
}

void BeginSweep() {
    // From here on the sweep gives each survivor's generation its slot again.
    g_savedRanges.saved = false;
    g_GC.phase = GC_PHASE_SWEEP;
    g_progress.cursor = g_GC.rangeStart;
    g_progress.threaded = ThreadInUse();
    g_progress.promotionDeferred = false;
    g_GCGens[g_GC.collectingGen].m_freedLast = 0;
}

// A sweep that goes on over several steps hands each step's objects to the collector's thread
// (whose hand-backs keep the arrays until the whole collection has been handed back). When the
// thread is still busy with a batch, a step's objects wait for it; when it is busy and more
// objects wait than this many steps' sweeps unlink, the step first helps it finish. Below that
// the thread catches up while the game runs, and the step's time goes to the sweep itself.
constexpr int32_t kStepsWaiting = 4;

bool SweepMayGoOn(bool noBudget) {
    g_progress.stepToThread = g_progress.threaded;
    if (!g_progress.threaded) return true;
    int64_t waitLimit = static_cast<int64_t>(g_stepWork.minimum) * kStepsWaiting;
    if (g_GC.batchSize > waitLimit && !FinishThreadBatch(noBudget)) return false;
    HandOverToThread();
    return true;
}

// Frees every unreachable object of generation g or below in the collected range (each adds one
// to the generation's freed count); false when the time ran out first.
bool Sweep(int32_t g, bool noBudget) {
    CGCGeneration& generation = g_GCGens[g];
    // A survivor of the collected generations takes its place in its generation's range again
    // (after a collection of generation 2 or above the promotion does that).
    auto select = [g](int32_t base, uint64_t occupied, uint64_t marked) {
        if (g < 2) UpdateRangesWith(g, base, occupied & marked);
        return Unreached(base, occupied, marked);
    };
    auto release = [&](int32_t slot, ZVObjectBase* object) {
        if (object->m_gcGeneration > g) return;
        if (object->m_slot != slot) {
            dbg_csol->Output("Entry in wrong slot - entry = %d, actual = %d\n", object->m_slot, slot);
            AssertFailed("((n * 32) + currbit) == pEntry->m_slot", __FILE__, __LINE__);
            return;
        }
        if ((object->m_flags & OBJECT_FLAG_GC_ROOTED) != 0) {
            for (int32_t i = 0; i <= g; ++i) g_GCGens[i].RemoveRoot(object);
        }
        ++generation.m_freedLast;
        if (object->m_kind == OBJECT_KIND_SCRIPTREF) {
            ZVObjectBase::Free(object, false);
            return;
        }
        // The dispose pass ran before the sweep: an object whose hook has not run has none.
        object->PreFree();
        object->ReleaseSlot();
        if (g_progress.stepToThread) {
            AddObjectToGCFreeList(object);
        } else {
            ZVObjectBase::SweepFree(object, &g_sweepContext);
        }
    };
    bool finished = WalkSlots(g_GC.rangeEnd, noBudget, select, release);
    // What this step unlinked goes to the thread now, so that it frees while the game runs.
    if (g_progress.stepToThread) HandOverToThread();
    if (!finished) return false;
    // Only once the sweep is over (and the thread idle): an object freed late in the sweep may
    // drop a reference to one freed early.
    if (!g_progress.threaded) WaitAndHandBack();
    return true;
}

// Gives generation h + 1 the roots of both generations and empties generation h's. The smaller
// map is added to the larger, which generation h + 1 keeps: a young generation may remember many
// thousands of objects stored into old ones where the next holds a few, and the union is the same
// either way (the maps are sets; no order of theirs is kept). Growing a map rebuilds all of it, so
// when only the smaller map's table holds the union without growing (a map keeps its size when its
// entries go), the larger is added to it instead. The entries move with their hashes, and the
// objects (flagged as rooted when they joined the first map) are not read: the kept map is written
// at scattered places, and each entry's place is fetched some entries ahead.
constexpr int32_t kRootMoveAhead = 8;

void MoveRootsUp(int32_t h) {
    CGCGeneration::RootMap*& from = g_GCGens[h].m_pRoots;
    CGCGeneration::RootMap*& to = g_GCGens[h + 1].m_pRoots;
    if (from == nullptr || from->m_numUsed == 0) return;
    if (to == nullptr || to->m_numUsed < from->m_numUsed) std::swap(from, to);
    if (from == nullptr || from->m_numUsed == 0) return;
    int32_t both = to->m_numUsed + from->m_numUsed;
    if (both > to->m_growThreshold && both <= from->m_growThreshold) std::swap(from, to);
    to->Reserve(both);
    const CGCGeneration::RootMap::Element* elements = from->m_elements;
    int32_t size = from->m_curSize;
    int32_t ahead = 0;
    auto fetchAhead = [&] {
        while (ahead < size && elements[ahead].hash == 0) ++ahead;
        if (ahead == size) return;
        __builtin_prefetch(&to->m_elements[elements[ahead].hash & static_cast<uint32_t>(to->m_curMask)], 1);
        ++ahead;
    };
    for (int32_t i = 0; i < kRootMoveAhead; ++i) fetchAhead();
    for (int32_t i = 0; i < size; ++i) {
        if (elements[i].hash == 0) continue;
        fetchAhead();
        to->Insert(elements[i].k, elements[i].v, elements[i].hash);
    }
    from->Clear();
}

// Moves the root maps of generations 0 to g - 2 up one generation and sets up the promotion of
// the survivors in the collected generations' ranges.
void BeginPromotion(int32_t g) {
    g_GC.phase = GC_PHASE_PROMOTE;
    for (int32_t h = g - 2; h >= 0; --h) MoveRootsUp(h);
    // The collected range held every object of these generations when the collection started;
    // their ranges now hold the objects made since. The walk gives each its range again.
    int32_t lo = g_GC.rangeStart < g_GC.rangeEnd ? g_GC.rangeStart : 0x7FFFFFFF;
    int32_t hi = g_GC.rangeStart < g_GC.rangeEnd ? g_GC.rangeEnd - 1 : -1;
    for (int32_t i = 0; i <= g; ++i) {
        CGCGeneration& generation = g_GCGens[i];
        if (generation.m_minSlot < lo) lo = generation.m_minSlot;
        if (generation.m_maxSlot > hi) hi = generation.m_maxSlot;
        generation.m_minSlot = 0x7FFFFFFF;
        generation.m_maxSlot = -1;
    }
    if (hi >= g_slotObjects.Capacity()) hi = g_slotObjects.Capacity() - 1;
    if (lo < 0) lo = 0;
    g_progress.cursor = lo;
    g_progress.promoteEnd = hi;
    g_GC.promoteCursor = lo;
    g_GC.promoteEnd = hi;
    if (lo <= hi) {
        g_GC.rangeStart = lo;
        g_GC.rangeEnd = hi + 1;
    }
}

// Promotes by one each object of the walked slots whose generation is below g - 1 and gives
// every object of generations 0 to g its range again; false when the time ran out first. The objects keep
// their slots: the slot table hands out its lowest empty entries, so it stays dense without moving them.
bool Promote(int32_t g, bool noBudget) {
    auto select = [g](int32_t base, uint64_t occupied, uint64_t) {
        uint64_t younger = occupied & g_slotObjects.TagsAtMost(base / 64, static_cast<uint8_t>(g - 2));
        UpdateRangesWith(g, base, occupied & ~younger);  // the promoted ones widen theirs below
        return younger;
    };
    auto promote = [](int32_t slot, ZVObjectBase* object) {
        ++object->m_gcGeneration;
        g_slotObjects.SetTag(slot, static_cast<uint8_t>(object->m_gcGeneration));
        g_GCGens[object->m_gcGeneration].UpdateRange(slot);
    };
    bool finished = WalkSlots(g_progress.promoteEnd + 1, noBudget, select, promote);
    g_GC.promoteCursor = g_progress.cursor;
    return finished;
}

void RecordStatistics(int32_t g, int32_t frame, int64_t stepTime) {
    CGCGeneration& generation = g_GCGens[g];
    // A reference that marked nothing is none: the scheduler escalates only from a generation
    // with a reference, and the reference moves only when the generation was not collected in the
    // frame before. A young generation collected every frame whose reference was taken while it
    // was empty (just after a promotion emptied it) would never escalate again, and what its
    // remembered roots hold, though long unreachable, would never be freed. The next collection
    // that marks something takes the reference, as the first collection does.
    if (generation.m_lastCollectionFrame == -1 || generation.m_touchedAtReference == 0) {
        generation.m_touchedAtReference = g_GC.objectsTouched;
        generation.m_freedAtReference = generation.m_freedLast;
    } else if (generation.m_lastCollectionFrame + 1 < frame && g <= 3) {
        bool olderCollected = false;
        for (int32_t i = g + 1; i < GC_GENERATIONS; ++i) {
            if (g_GCGens[i].m_lastCollectionFrame > generation.m_lastCollectionFrame) olderCollected = true;
        }
        if (olderCollected) {
            generation.m_touchedAtReference = g_GC.objectsTouched;
            generation.m_efficiency = g_GC.objectsTouched == 0 ? g_GCTunables.initialCollectionEfficiency
                                                               : static_cast<float>(generation.m_freedLast) /
                                                                     static_cast<float>(g_GC.objectsTouched);
            generation.m_referenceGeneration = g;
        }
    }
    generation.m_lastCollectionFrame = frame;
    generation.m_touchedLast = g_GC.objectsTouched;
    generation.m_collectionTime += stepTime;
}

// The generation the scheduler takes next, after a finished collection of `collected`.
int32_t NextGeneration(int32_t collected) {
    const GCTunables& t = g_GCTunables;
    CGCGeneration& G = g_GCGens[collected];
    bool escalate = false;
    if (G.m_touchedAtReference != 0 &&
        (G.m_touchedLast > t.objectThresh || G.m_collectionTime > t.executionTimeThresh)) {
        double divisor = static_cast<double>(G.m_touchedAtReference) - G.m_freedAtReference;
        double growth = divisor > 0 ? (static_cast<double>(G.m_touchedLast) - G.m_freedLast) / divisor : 0.0;
        if (growth > t.growthThresh) {
            escalate = true;
        } else if (collected <= 2 && G.m_touchedLast > 0) {
            double reference = G.m_efficiency;
            if (reference == 0.0) {
                escalate = true;
            } else if (reference > 0.0) {
                double current = static_cast<double>(G.m_freedLast) / G.m_touchedLast;
                if (current < t.efficiencyThresh && current / reference < t.efficiencyThreshScale)
                    escalate = true;
                G.m_efficiency = static_cast<float>(reference * t.efficiencyUpScale);
            }
        }
    }
    if (escalate) {
        if (collected >= 3) {
            g_GCGens[3].m_touchedAtReference = g_GCGens[3].m_touchedLast;
            return 3;
        }
        return collected + 1;
    }
    if (collected == 1 || collected == 2) {
        const CGCGeneration& younger = g_GCGens[collected - 1];
        if (younger.m_collectionTime > 0 &&
            static_cast<double>(G.m_collectionTime) >
                t.timeScaleThresh * static_cast<double>(younger.m_collectionTime))
            return collected + 1;
    }
    return 0;
}

}  // namespace

bool MarkAndSweepGen(int32_t g, int32_t frame, bool noBudget) {
    if (!g_GC.enabled) return false;
    PrepareBitmap(g_slotObjects.Capacity());
    if (g_GC.state == 0) {
        if (g < 0 || g > kOldestGeneration) return false;
        StartCollection(g);
        g_progress.threadWaits = 0;
    } else {
        g = g_GC.collectingGen;
    }
    g_stepClock.start = Timing_Time();
    g_stepClock.deadline = g_stepClock.start + g_GCTunables.targetFrameExecTime;
    CGCGeneration& generation = g_GCGens[g];
    auto stepTime = [] { return Timing_Time() - g_stepClock.start; };
    int32_t minimum = MinimumWork();
    StartStepWork();

    if (g_GC.phase == GC_PHASE_MARK) {
        AddDynamicRoots(g);
        if (!Mark(noBudget, g_GC.markMapWords * 32, minimum)) return false;
        if (g_GC.useThread && GCThreadRunning()) {
            if (!ThreadSettledOrHelped(noBudget)) {
                g_GC.useThread = g_GC.targetUseThread;
                generation.m_collectionTime += stepTime();
                return false;
            }
            ProcessObjectDisposeList();
            HandBack();
        }
        g_GC.useThread = g_GC.targetUseThread;
        g_GC.maxGen = 5;
        g_progress.hookRan = false;
        if (ZVObjectBase::DisposeHooksPossible()) {
            g_GC.phase = GC_PHASE_DISPOSE;
            g_progress.cursor = g_GC.rangeStart;
        } else {
            BeginSweep();  // no object can have a hook: nothing for the dispose pass to find
        }
    }
    if (g_GC.phase == GC_PHASE_DISPOSE) {
        if (!RunDisposeHooks(g, noBudget)) {
            generation.m_collectionTime += stepTime();
            return false;
        }
        if (g_progress.hookRan) {
            generation.m_collectionTime += stepTime();
            EndCollection();
            return false;
        }
        BeginSweep();
    }
    if (g_GC.phase == GC_PHASE_SWEEP) {
        if (!SweepMayGoOn(noBudget) || !Sweep(g, noBudget)) {
            generation.m_collectionTime += stepTime();
            return false;
        }
        if (g < 2) {
            g_GC.phase = GC_PHASE_MARK;
        } else {
            // The promotion starts by moving the young root maps up, at once: a step whose time
            // is up after sweeping leaves that to the next, which begins with it.
            if (!noBudget && !g_progress.promotionDeferred && Timing_Time() > g_stepClock.deadline) {
                g_progress.promotionDeferred = true;
                generation.m_collectionTime += stepTime();
                return false;
            }
            BeginPromotion(g);
        }
    }
    if (g_GC.phase == GC_PHASE_PROMOTE && !Promote(g, noBudget)) {
        generation.m_collectionTime += stepTime();
        return false;
    }
    RecordStatistics(g, frame, stepTime());
    EndCollection();
    g_GCScheduler.didGC = true;
    return true;
}

namespace {

// One step of a collection of g and, when it finished the collection, the scheduler's choice of
// the generation of the next one.
void RunCollectionStep(int32_t g, bool noBudget) {
    if (!MarkAndSweepGen(g, g_GCScheduler.frame, noBudget)) return;
    g_GCScheduler.lastGenCollected = g;
    g_GCScheduler.genToCollect = NextGeneration(g);
    ++g_GCScheduler.frame;
}

// A collection in progress is abandoned while it marks or runs dispose hooks (nothing has been
// freed yet); one that has begun to sweep is finished, so that everything it unlinked is
// released and every live object stays within its generation's slot range.
void SettleCollectionInProgress() {
    if (g_GC.state == 0) return;
    if (g_GC.phase == GC_PHASE_MARK || g_GC.phase == GC_PHASE_DISPOSE) {
        EndCollection();
        return;
    }
    RunCollectionStep(g_GC.collectingGen, true);
}

}  // namespace

void DoGenerationalGC(int32_t g) {
    g_GCScheduler.didGC = false;
    if (!g_GC.enabled || (!g_GCScheduler.forceSingleGC && !g_GCScheduler.doGC)) return;
    bool noBudget = g_GCScheduler.forceSingleGC || g >= 0;
    g_GCScheduler.forceSingleGC = false;
    if (noBudget && g_GC.state == 1) SettleCollectionInProgress();
    if (!noBudget && g_GC.state == 1) {
        g = g_GC.collectingGen;
    } else {
        if (g >= 0) g_GCScheduler.genToCollect = g > kOldestGeneration ? kOldestGeneration : g;
        g = g_GCScheduler.genToCollect;
        for (int32_t i = 0; i < g; ++i) {
            CGCGeneration::RootMap* roots = g_GCGens[i].m_pRoots;
            if (roots != nullptr && roots->m_curSize >= kShrinkMinimumSize &&
                roots->m_curSize > kShrinkEntriesPerUsed * roots->m_numUsed)
                roots->Shrink();
        }
    }
    g_GCScheduler.didGC = false;
    RunCollectionStep(g, noBudget);
}

void DoFullGC() {
    if (!g_GC.enabled) return;
    bool doGC = g_GCScheduler.doGC;
    g_GCScheduler.doGC = true;
    DoGenerationalGC(kOldestGeneration);
    WaitAndHandBack();
    g_GCScheduler.doGC = doGC;
}

void ResetGC() {
    SettleCollectionInProgress();
    WaitAndHandBack();
    EndCollection();
    ResetGCRefs();
    g_GCScheduler.genToCollect = 0;
    g_GCScheduler.frame = 0;
    for (CGCGeneration& generation : g_GCGens) generation.Reset();
}

void FreeAllObjects() {
    SettleCollectionInProgress();
    WaitAndHandBack();
    if (g_GlobalObjects.global != nullptr) {
        for (int32_t i = 0; i <= g_GlobalObjects.global->m_gcGeneration && i < GC_GENERATIONS; ++i)
            g_GCGens[i].RemoveRoot(g_GlobalObjects.global);
    }
    g_GlobalObjects.global = nullptr;
    g_GlobalObjects.container = nullptr;
    g_GlobalVariables.scopeHead = nullptr;
    JS_ForgetPrototypes();
    // The game's handler of unhandled exceptions goes with the objects it may be.
    FREE_RValue(&g_unhandledException);
    RValue_SetUndefined(&g_unhandledException);
}

namespace {
// Whether the promotion of the collection in progress (past its marking) has still to walk the
// slot: always before it starts (its walk covers every young generation's range), within the part
// it has not walked yet once it has.
bool PromotionStillToWalk(int32_t slot) {
    if (g_GC.phase != GC_PHASE_PROMOTE) return true;
    return slot >= g_GC.promoteCursor && slot <= g_GC.promoteEnd;
}
}  // namespace

void GCAdmitNewObject(ZVObjectBase* object) {
    int32_t slot = object->m_slot;
    // Once the marking of a collection that promotes is over, a new object of generation 0 ends
    // in generation 1, where the collection puts the young survivors: it is not reached by the
    // marking and has nothing to survive. A collection of generation 2 promotes generation 0
    // alone: the object is made in generation 1, and the promotion need not walk to it. An older
    // one promotes generation 1 as well, which would take such an object on to generation 2, where
    // only the old collections free it once it is garbage: there it stays in generation 0 while
    // the promotion has still to walk its slot, and is promoted with the survivors.
    if (g_GC.state == 1 && g_GC.phase != GC_PHASE_MARK && g_GC.collectingGen >= 2 &&
        object->m_gcGeneration == 0 && g_GC.enabled &&
        (g_GC.collectingGen == 2 || !PromotionStillToWalk(slot)))
        object->m_gcGeneration = 1;
    g_slotObjects.SetTag(slot, static_cast<uint8_t>(object->m_gcGeneration));
    if (!g_GC.enabled) return;
    g_GCGens[object->m_gcGeneration].UpdateRange(slot);
    if (g_GC.state == 0) return;

    // It may take an emptied slot inside the collected range: marked, the sweep passes it by, and
    // stamped, the write barrier treats it as an object the marking has passed.
    object->m_markStamp = ZVObjectBase::ms_currentCounter;
    if (slot < g_GC.markMapWords * 32) g_GC.markMap[slot >> 5] |= 1u << (slot & 31);
}

void AddGCDynamicRoot(int32_t generation, ZVObjectBase* object) {
    if (object == nullptr || generation < 0 || generation >= GC_GENERATIONS) return;
    g_GCGens[generation].AddDynamicRoot(object, true);
    AddGCRefObj(object, true);
}

void RVALUE_GC(RValue* cell, uint32_t*, int32_t) {
    AddGCRefRValue(cell, nullptr);
}

void RVALUE_GC_ADDROOT(RValue* cell, int32_t generation) {
    uint32_t kind = cell->Kind();
    if ((kind == VALUE_STRUCT || kind == VALUE_ACCESSOR) && cell->pObj != nullptr && generation >= 0 &&
        generation < GC_GENERATIONS)
        g_GCGens[generation].AddDynamicRoot(cell->pObj, false);
}

void RVALUE_GC_THISONLY(RValue* cell, uint32_t* bitmap, int32_t slotCount) {
    uint32_t kind = cell->Kind();
    if ((kind == VALUE_STRUCT || kind == VALUE_ACCESSOR) && cell->pObj != nullptr)
        cell->pObj->MarkThisOnly4GC(bitmap, slotCount);
}

bool GCFreeUnheld(ZVObjectBase* object) {
    if (!g_GC.enabled || g_GC.state != 0) return false;
    if ((object->m_flags & (OBJECT_FLAG_HELD_AS_VALUE | OBJECT_FLAG_GC_QUEUED)) != 0) return false;
    if (object->m_numWeakRefs != 0 || ZVObjectBase::DisposeHooksPossible()) return false;
    // An older object's write barrier may have listed it as a holder in a root map.
    if ((object->m_flags & OBJECT_FLAG_GC_ROOTED) != 0) RemoveGCRoot(object);
    object->PreFree();
    ZVObjectBase::Free(object, false);
    return true;
}

bool GCIsCondemned(const ZVObjectBase* object) {
    if (g_GC.state == 0 || object == nullptr || g_progress.hookRan) return false;
    if (g_GC.phase != GC_PHASE_DISPOSE && g_GC.phase != GC_PHASE_SWEEP) return false;
    int32_t slot = object->m_slot;
    return slot >= g_GC.rangeStart && slot < g_GC.rangeEnd && object->m_gcGeneration <= g_GC.collectingGen &&
           Unmarked(slot);
}
