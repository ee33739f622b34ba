#include "runner/core/garbage_collector.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/core/gc_context.h"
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
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"

GCScheduler g_GCScheduler;
GCTunables g_GCTunables;
GCHooks g_GCHooks;
uint32_t* g_pGCMap = nullptr;
int32_t g_GCMapSize = 0;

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
// What a sweep without the collector's thread defers to its end.
GCContext g_sweepContext;

bool ThreadInUse() {
    return g_UseMultithreadedGC && GCThreadRunning();
}

bool BitSet(const uint32_t* bitmap, int32_t slot) {
    return (bitmap[slot >> 5] & (1u << (slot & 31))) != 0;
}

// Sizes the bitmap for the slot table; a collection in progress keeps its marks.
void PrepareBitmap(int32_t slotCount) {
    int32_t words = (slotCount + 31) / 32;
    if (words != g_GCMapSize) {
        void* grown = MemoryManager::ReAlloc(g_pGCMap, sizeof(uint32_t) * static_cast<size_t>(words),
                                             __FILE__, __LINE__, false);
        if (grown == nullptr) std::abort();  // the failure hook has reported it
        g_pGCMap = static_cast<uint32_t*>(grown);
        if (words > g_GCMapSize) {
            memset(g_pGCMap + g_GCMapSize, 0, sizeof(uint32_t) * static_cast<size_t>(words - g_GCMapSize));
        }
        g_GCMapSize = words;
    }
    if (g_GCstate == 0 && g_GCMapSize > 0)
        memset(g_pGCMap, 0, sizeof(uint32_t) * static_cast<size_t>(g_GCMapSize));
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
    for (int32_t i = 0; i <= g_GCcollectinggen; ++i) {
        if (g_savedRanges.maxSlot[i] < 0) continue;
        g_GCGens[i].UpdateRange(g_savedRanges.minSlot[i]);
        g_GCGens[i].UpdateRange(g_savedRanges.maxSlot[i]);
    }
    g_savedRanges.saved = false;
}

void EndCollection() {
    RestoreRanges();
    g_GCstate = 0;
    g_GCphase = GC_PHASE_MARK;
    g_GCrangestart = 0;
    g_GCrangeend = 0;
}

void StartCollection(int32_t g) {
    CGCGeneration& generation = g_GCGens[g];
    g_GCcollectinggen = g;
    ++ZVObjectBase::ms_currentCounter;
    generation.m_collectionTime = 0;
    CollectedRange(g, &g_GCrangestart, &g_GCrangeend);
    SaveAndEmptyRanges(g);
    ResetGCRefs();
    g_GCstate = 1;
    g_objectstouched = 0;
    g_MaxGen = g;
    g_consideringGCRef = 0;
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

// The walks touch objects at scattered addresses: the header of the object some entries or
// slots ahead is fetched early, so that reading it does not stall the walk.
constexpr int32_t kPrefetchDistance = 8;

void PrefetchSlot(int32_t slot, int32_t end) {
    if (slot < end) {
        if (ZVObjectBase* object = g_slotObjects.m_pObjects[slot]) __builtin_prefetch(object);
    }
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

// Processes the work list, at least `minimum` entries before the clock is read; false when the
// budget ran out first.
bool Mark(bool noBudget, int32_t slotCount, int32_t minimum) {
    int32_t processed = 0;
    int32_t chunk = g_GCTunables.refChunkSize > 0 ? g_GCTunables.refChunkSize : 1;
    while (g_consideringGCRef < g_numGCRefs) {
        // Two stages: an object's header well ahead, then, once it has arrived, its variables.
        if (g_consideringGCRef + 2 * kPrefetchDistance < g_numGCRefs)
            __builtin_prefetch(g_pGCRefs[g_consideringGCRef + 2 * kPrefetchDistance].pointer);
        if (g_consideringGCRef + kPrefetchDistance < g_numGCRefs) {
            const GCRefEntry& ahead = g_pGCRefs[g_consideringGCRef + kPrefetchDistance];
            if (!ahead.isValue) {
                const ZVObjectBase* object = static_cast<const ZVObjectBase*>(ahead.pointer);
                if (object->m_pNamedVars != nullptr) __builtin_prefetch(object->m_pNamedVars->m_elements);
            }
        }
        GCRefEntry entry = g_pGCRefs[g_consideringGCRef++];
        if (entry.isValue) {
            RVALUE_GC(static_cast<RValue*>(entry.pointer), g_pGCMap, slotCount);
        } else {
            ZVObjectBase* object = static_cast<ZVObjectBase*>(entry.pointer);
            g_IgnoreGen = entry.ignoreGeneration;
            object->Mark4GC(g_pGCMap, slotCount);
            object->m_flags &= ~OBJECT_FLAG_GC_QUEUED;
        }
        ++processed;
        if (!noBudget && processed >= minimum && processed % chunk == 0) {
            int64_t now = Timing_Time();
            if (now > g_stepClock.deadline) {
                g_GCGens[g_GCcollectinggen].m_collectionTime += now - g_stepClock.start;
                return false;
            }
        }
    }
    g_IgnoreGen = false;
    return true;
}

bool Unmarked(int32_t slot) {
    return slot < g_GCMapSize * 32 && !BitSet(g_pGCMap, slot);
}

// How far the collection in progress has come after its marking. A per-frame step stops each of
// these passes when its time is up and the next step goes on from the cursor.
struct CollectionProgress {
    int32_t cursor = 0;       // next slot of the dispose pass, the sweep or the compaction
    bool hookRan = false;     // a dispose hook ran in this collection's dispose pass
    bool threaded = false;    // the sweep hands its objects to the collector's thread
    int32_t usedAtSweep = 0;  // occupied slots when the sweep began
    int32_t passed = 0;       // occupied slots of the range the sweep has passed
    int32_t compactEnd = -1;  // the last slot the compaction walks
    int32_t place = 0;        // where the compaction puts the next object
};
CollectionProgress g_progress;

// The clock is read every this many slots walked after the marking.
constexpr int32_t kSlotsPerClockReading = 256;
// Walking a slot costs a fraction of processing an entry: the passes after the marking walk this
// many times the step's minimum number of entries before the clock may stop them, so that they
// keep pace with the objects made meanwhile, as the marking does.
constexpr int32_t kSlotsPerMinimumEntry = 8;
// The step's minimum, in slots.
int32_t g_minimumSlots = 0;

bool PastDeadline(bool noBudget, int32_t walked) {
    if (noBudget || walked % kSlotsPerClockReading != 0 || walked < g_minimumSlots) return false;
    return Timing_Time() > g_stepClock.deadline;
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
    int32_t walked = 0;
    // The slot table may grow while hooks run; the range holds no new objects.
    for (int32_t slot = g_progress.cursor; slot < g_GCrangeend; ++slot) {
        if (PastDeadline(noBudget, ++walked)) {
            g_progress.cursor = slot;
            guard.Disarm();
            return false;
        }
        ZVObjectBase* object = g_slotObjects.Get(slot);
        if (object == nullptr || !Unmarked(slot) || object->m_gcGeneration > g) continue;
        if ((object->m_flags & OBJECT_FLAG_DISPOSED) != 0) continue;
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
    }
    guard.Disarm();
    return true;
}

void BeginSweep() {
    // From here on the sweep gives each survivor's generation its slot again.
    g_savedRanges.saved = false;
    g_GCphase = GC_PHASE_SWEEP;
    g_progress.cursor = g_GCrangestart;
    g_progress.threaded = ThreadInUse();
    g_progress.usedAtSweep = g_slotObjects.Used();
    g_progress.passed = 0;
    g_GCGens[g_GCcollectinggen].m_freedLast = 0;
}

// Frees every unreachable object of generation g or below in the collected range (each adds one
// to the generation's freed count); false when the time ran out first.
bool Sweep(int32_t g, bool noBudget) {
    CGCGeneration& generation = g_GCGens[g];
    int32_t end = g_GCrangeend;
    if (end > g_GCMapSize * 32) end = g_GCMapSize * 32;
    int32_t walked = 0;
    for (int32_t slot = g_progress.cursor; slot < end; ++slot) {
        if ((slot & 31) == 0 && g_progress.passed >= g_progress.usedAtSweep)
            break;  // every occupied slot seen
        if (PastDeadline(noBudget, ++walked)) {
            g_progress.cursor = slot;
            return false;
        }
        PrefetchSlot(slot + kPrefetchDistance, end);
        ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
        if (object == nullptr) continue;
        ++g_progress.passed;
        if (BitSet(g_pGCMap, slot)) {
            // A survivor of the collected generations takes its place in its generation's range
            // again (after a collection of generation 2 or above the compaction does that).
            if (g < 2 && object->m_gcGeneration <= g) g_GCGens[object->m_gcGeneration].UpdateRange(slot);
            continue;
        }
        if (object->m_gcGeneration > g) continue;
        if (object->m_slot != slot) {
            dbg_csol->Output("Entry in wrong slot - entry = %d, actual = %d\n", object->m_slot, slot);
            AssertFailed("((n * 32) + currbit) == pEntry->m_slot", __FILE__, __LINE__);
            continue;
        }
        if ((object->m_flags & OBJECT_FLAG_GC_ROOTED) != 0) {
            for (int32_t i = 0; i <= g; ++i) g_GCGens[i].RemoveRoot(object);
        }
        ++generation.m_freedLast;
        if (object->m_kind == OBJECT_KIND_SCRIPTREF) {
            ZVObjectBase::Free(object, false);
            continue;
        }
        // The dispose pass ran before the sweep: an object whose hook has not run has none.
        object->PreFree();
        object->ReleaseSlot();
        if (g_progress.threaded) {
            AddObjectToGCFreeList(object);
        } else {
            ZVObjectBase::SweepFree(object, &g_sweepContext);
        }
    }
    // Only now: an object freed late in the sweep may drop a reference to one freed early.
    if (g_progress.threaded) {
        KickOffGCThread();
    } else {
        CompleteGCContext(&g_sweepContext);
    }
    return true;
}

// Moves the root maps of generations 0 to g - 2 up one generation and sets up the compaction of
// the collected generations' ranges, which the range protects from new objects meanwhile.
void BeginCompaction(int32_t g) {
    g_GCphase = GC_PHASE_COMPACT;
    for (int32_t h = g - 2; h >= 0; --h) {
        CGCGeneration::RootMap* roots = g_GCGens[h].m_pRoots;
        if (roots == nullptr) continue;
        for (CGCGeneration::RootMap::Element& element : *roots) g_GCGens[h + 1].AddRoot(element.v);
        roots->Clear();
    }
    // The collected range held every object of these generations when the collection started;
    // their ranges now hold the objects made since.
    int32_t lo = g_GCrangestart < g_GCrangeend ? g_GCrangestart : 0x7FFFFFFF;
    int32_t hi = g_GCrangestart < g_GCrangeend ? g_GCrangeend - 1 : -1;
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
    g_progress.place = lo;
    g_progress.compactEnd = hi;
    g_GCcompactCursor = lo;
    g_GCcompactEnd = hi;
    if (lo <= hi) {
        g_GCrangestart = lo;
        g_GCrangeend = hi + 1;
    }
}

// Promotes each live object of the compacted slots whose generation is below g - 1 and moves it
// to the lowest empty slot above the last one placed; false when the time ran out first.
bool Compact(int32_t g, bool noBudget) {
    int32_t walked = 0;
    int32_t place = g_progress.place;
    for (int32_t slot = g_progress.cursor; slot <= g_progress.compactEnd; ++slot) {
        if (PastDeadline(noBudget, ++walked)) {
            g_progress.cursor = slot;
            g_progress.place = place;
            g_GCcompactCursor = slot;
            return false;
        }
        PrefetchSlot(slot + kPrefetchDistance, g_progress.compactEnd + 1);
        ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
        if (object == nullptr) continue;
        if (object->m_gcGeneration < g - 1) ++object->m_gcGeneration;
        if (place < slot) {
            g_slotObjects.m_pObjects[place] = object;
            g_slotObjects.m_pObjects[slot] = nullptr;
            object->m_slot = place;
        }
        g_GCGens[object->m_gcGeneration].UpdateRange(object->m_slot);
        place = object->m_slot + 1;
    }
    // The packed range ends at `place`: the search for free slots may start there.
    if (g_progress.place <= g_progress.compactEnd && place < g_slotObjects.m_lowestFree)
        g_slotObjects.m_lowestFree = place;
    g_progress.place = place;
    g_slotObjects.clearFreeStack();
    return true;
}

void RecordStatistics(int32_t g, int32_t frame, int64_t stepTime) {
    CGCGeneration& generation = g_GCGens[g];
    if (generation.m_lastCollectionFrame == -1) {
        generation.m_touchedAtReference = g_objectstouched;
        generation.m_freedAtReference = generation.m_freedLast;
    } else if (generation.m_lastCollectionFrame + 1 < frame && g <= 3) {
        bool olderCollected = false;
        for (int32_t i = g + 1; i < GC_GENERATIONS; ++i) {
            if (g_GCGens[i].m_lastCollectionFrame > generation.m_lastCollectionFrame) olderCollected = true;
        }
        if (olderCollected) {
            generation.m_touchedAtReference = g_objectstouched;
            generation.m_efficiency = g_objectstouched == 0 ? g_GCTunables.initialCollectionEfficiency
                                                            : static_cast<float>(generation.m_freedLast) /
                                                                  static_cast<float>(g_objectstouched);
            generation.m_referenceGeneration = g;
        }
    }
    generation.m_lastCollectionFrame = frame;
    generation.m_touchedLast = g_objectstouched;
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

void WaitAndHandBack() {
    if (!GCThreadRunning()) return;
    WaitForGCThread();
    ResetObjectGCList();
}

}  // namespace

bool MarkAndSweepGen(int32_t g, int32_t frame, bool noBudget) {
    if (!g_fGarbageCollection) return false;
    PrepareBitmap(g_slotObjects.Capacity());
    if (g_GCstate == 0) {
        if (g < 0 || g > kOldestGeneration) return false;
        StartCollection(g);
    } else {
        g = g_GCcollectinggen;
    }
    g_stepClock.start = Timing_Time();
    g_stepClock.deadline = g_stepClock.start + g_GCTunables.targetFrameExecTime;
    CGCGeneration& generation = g_GCGens[g];
    auto stepTime = [] { return Timing_Time() - g_stepClock.start; };
    int32_t minimum = MinimumWork();
    g_minimumSlots =
        minimum > 0x7FFFFFFF / kSlotsPerMinimumEntry ? 0x7FFFFFFF : minimum * kSlotsPerMinimumEntry;

    if (g_GCphase == GC_PHASE_MARK) {
        AddDynamicRoots(g);
        if (!Mark(noBudget, g_GCMapSize * 32, minimum)) return false;
        if (g_UseMultithreadedGC && GCThreadRunning()) {
            if (!noBudget && !IsGCThreadDone()) {
                g_UseMultithreadedGC = g_TargetMultithreadedGC;
                generation.m_collectionTime += stepTime();
                return false;
            }
            WaitForGCThread();
            ProcessObjectDisposeList();
            ResetObjectGCList();
        }
        g_UseMultithreadedGC = g_TargetMultithreadedGC;
        g_MaxGen = 5;
        g_progress.hookRan = false;
        if (ZVObjectBase::DisposeHooksPossible()) {
            g_GCphase = GC_PHASE_DISPOSE;
            g_progress.cursor = g_GCrangestart;
        } else {
            BeginSweep();  // no object can have a hook: nothing for the dispose pass to find
        }
    }
    if (g_GCphase == GC_PHASE_DISPOSE) {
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
    if (g_GCphase == GC_PHASE_SWEEP) {
        if (!Sweep(g, noBudget)) {
            generation.m_collectionTime += stepTime();
            return false;
        }
        if (g < 2) {
            g_GCphase = GC_PHASE_MARK;
        } else {
            BeginCompaction(g);
        }
    }
    if (g_GCphase == GC_PHASE_COMPACT && !Compact(g, noBudget)) {
        generation.m_collectionTime += stepTime();
        return false;
    }
    RecordStatistics(g, frame, stepTime());
    EndCollection();
    g_fDidGC = true;
    return true;
}

namespace {

// One step of a collection of g and, when it finished the collection, the scheduler's choice of
// the generation of the next one.
void RunCollectionStep(int32_t g, bool noBudget) {
    if (!MarkAndSweepGen(g, g_GCframe, noBudget)) return;
    g_LastGenCollected = g;
    g_GenToCollect = NextGeneration(g);
    ++g_GCframe;
}

// A collection in progress is abandoned while it marks or runs dispose hooks (nothing has been
// freed yet); one that has begun to sweep is finished, so that everything it unlinked is
// released and every live object stays within its generation's slot range.
void SettleCollectionInProgress() {
    if (g_GCstate == 0) return;
    if (g_GCphase == GC_PHASE_MARK || g_GCphase == GC_PHASE_DISPOSE) {
        EndCollection();
        return;
    }
    RunCollectionStep(g_GCcollectinggen, true);
}

}  // namespace

void DoGenerationalGC(int32_t g) {
    g_fDidGC = false;
    if (!g_fGarbageCollection || (!g_fForceSingleGC && !g_fDoGC)) return;
    bool noBudget = g_fForceSingleGC || g >= 0;
    g_fForceSingleGC = false;
    if (noBudget && g_GCstate == 1) SettleCollectionInProgress();
    if (!noBudget && g_GCstate == 1) {
        g = g_GCcollectinggen;
    } else {
        if (g >= 0) g_GenToCollect = g > kOldestGeneration ? kOldestGeneration : g;
        g = g_GenToCollect;
        for (int32_t i = 0; i < g; ++i) {
            CGCGeneration::RootMap* roots = g_GCGens[i].m_pRoots;
            if (roots != nullptr && roots->m_curSize >= kShrinkMinimumSize &&
                roots->m_curSize > kShrinkEntriesPerUsed * roots->m_numUsed)
                roots->Shrink();
        }
    }
    g_fDidGC = false;
    RunCollectionStep(g, noBudget);
}

void DoFullGC() {
    if (!g_fGarbageCollection || g_fHeadless) return;
    bool doGC = g_fDoGC;
    g_fDoGC = true;
    DoGenerationalGC(kOldestGeneration);
    if (g_UseMultithreadedGC) WaitAndHandBack();
    g_fDoGC = doGC;
}

void ResetGC() {
    SettleCollectionInProgress();
    WaitAndHandBack();
    EndCollection();
    ResetGCRefs();
    g_GenToCollect = 0;
    g_GCframe = 0;
    for (CGCGeneration& generation : g_GCGens) generation.Reset();
}

void FreeAllObjects() {
    SettleCollectionInProgress();
    WaitAndHandBack();
    if (g_pGlobal != nullptr) {
        for (int32_t i = 0; i <= g_pGlobal->m_gcGeneration && i < GC_GENERATIONS; ++i)
            g_GCGens[i].RemoveRoot(g_pGlobal);
    }
    g_pGlobal = nullptr;
    g_pGCObjectContainer = nullptr;
    g_pScopeHead = nullptr;
    JS_ForgetPrototypes();
    // The game's handler of unhandled exceptions goes with the objects it may be.
    FREE_RValue(&g_unhandledException);
    RValue_SetUndefined(&g_unhandledException);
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

bool GCIsCondemned(const ZVObjectBase* object) {
    if (g_GCstate == 0 || object == nullptr || g_progress.hookRan) return false;
    if (g_GCphase != GC_PHASE_DISPOSE && g_GCphase != GC_PHASE_SWEEP) return false;
    int32_t slot = object->m_slot;
    return slot >= g_GCrangestart && slot < g_GCrangeend && object->m_gcGeneration <= g_GCcollectinggen &&
           Unmarked(slot);
}
