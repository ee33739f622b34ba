#include "runner/core/garbage_collector.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/core/gc_context.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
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

void EndCollection() {
    g_GCstate = 0;
    g_GCrangestart = 0;
    g_GCrangeend = 0;
}

void StartCollection(int32_t g) {
    CGCGeneration& generation = g_GCGens[g];
    g_GCcollectinggen = g;
    ++ZVObjectBase::ms_currentCounter;
    generation.m_collectionTime = 0;
    CollectedRange(g, &g_GCrangestart, &g_GCrangeend);
    ResetGCRefs();
    g_GCstate = 1;
    g_objectstouched = 0;
    g_MaxGen = g;
    g_consideringGCRef = 0;
    if (generation.m_pRoots != nullptr) {
        for (CGCGeneration::RootMap::Element& element : *generation.m_pRoots) AddGCRefObj(element.v, true);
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

// Processes the work list; false when the budget ran out first.
bool Mark(bool noBudget, int32_t slotCount) {
    int32_t minimum = MinimumWork();
    int32_t processed = 0;
    int32_t chunk = g_GCTunables.refChunkSize > 0 ? g_GCTunables.refChunkSize : 1;
    while (g_consideringGCRef < g_numGCRefs) {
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
// true when any ran (the collection is then abandoned: the hooks may have revived objects).
bool RunDisposeHooks(int32_t g) {
    bool anyCalled = false;
    AbandonOnUnwind guard;
    // The slot table may grow while hooks run; the range holds no new objects.
    for (int32_t slot = g_GCrangestart; slot < g_GCrangeend; ++slot) {
        ZVObjectBase* object = g_slotObjects.Get(slot);
        if (object == nullptr || !Unmarked(slot) || object->m_gcGeneration > g) continue;
        if ((object->m_flags & OBJECT_FLAG_DISPOSED) != 0) continue;
        RValue hook = object->GetDispose();
        if (hook.Kind() != VALUE_UNSET) {
            object->m_flags |= OBJECT_FLAG_DISPOSED;
            anyCalled = true;
            RValue result;
            RValue_SetUndefined(&result);
            Call_RValue(object, &result, &hook, 0, nullptr);
            FREE_RValue(&result);
        }
        FREE_RValue(&hook);
    }
    guard.Disarm();
    return anyCalled;
}

// Frees every unreachable object of generation g or below in the collected range; answers the
// number handled.
int32_t Sweep(int32_t g, int32_t usedAtStart, bool threaded) {
    int32_t freed = 0;
    int32_t passed = 0;
    int32_t end = g_GCrangeend;
    if (end > g_GCMapSize * 32) end = g_GCMapSize * 32;
    for (int32_t slot = g_GCrangestart; slot < end; ++slot) {
        if ((slot & 31) == 0 && passed >= usedAtStart) break;  // every occupied slot was seen
        ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
        if (object == nullptr) continue;
        ++passed;
        if (BitSet(g_pGCMap, slot) || object->m_gcGeneration > g) continue;
        if (object->m_slot != slot) {
            dbg_csol->Output("Entry in wrong slot - entry = %d, actual = %d\n", object->m_slot, slot);
            AssertFailed("((n * 32) + currbit) == pEntry->m_slot", __FILE__, __LINE__);
            continue;
        }
        for (int32_t i = 0; i <= g; ++i) g_GCGens[i].RemoveRoot(object);
        ++freed;
        if (object->m_kind == OBJECT_KIND_SCRIPTREF) {
            ZVObjectBase::Free(object, false);
            continue;
        }
        // The dispose pass ran before the sweep: an object whose hook has not run has none.
        object->PreFree();
        object->ReleaseSlot();
        if (threaded) {
            AddObjectToGCFreeList(object);
        } else {
            ZVObjectBase::SweepFree(object, &g_sweepContext);
        }
    }
    if (!threaded) CompleteGCContext(&g_sweepContext);
    return freed;
}

// Moves the root maps of generations 0 to g - 2 up one generation, promotes the survivors of
// those generations and packs the occupied slots of the collected generations' ranges.
void PromoteAndCompact(int32_t g) {
    for (int32_t h = g - 2; h >= 0; --h) {
        CGCGeneration::RootMap* roots = g_GCGens[h].m_pRoots;
        if (roots == nullptr) continue;
        for (CGCGeneration::RootMap::Element& element : *roots) g_GCGens[h + 1].AddRoot(element.v);
        roots->Clear();
    }
    int32_t lo = 0x7FFFFFFF;
    int32_t hi = -1;
    for (int32_t i = 0; i <= g; ++i) {
        CGCGeneration& generation = g_GCGens[i];
        if (generation.m_minSlot < lo) lo = generation.m_minSlot;
        if (generation.m_maxSlot > hi) hi = generation.m_maxSlot;
        generation.m_minSlot = 0x7FFFFFFF;
        generation.m_maxSlot = -1;
    }
    if (hi >= g_slotObjects.Capacity()) hi = g_slotObjects.Capacity() - 1;
    if (lo < 0) lo = 0;
    int32_t place = lo;
    for (int32_t slot = lo; slot <= hi; ++slot) {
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
    if (lo <= hi && place < g_slotObjects.m_lowestFree) g_slotObjects.m_lowestFree = place;
    g_slotObjects.clearFreeStack();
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
    int32_t usedAtStart = g_slotObjects.Used();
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

    AddDynamicRoots(g);
    if (!Mark(noBudget, g_GCMapSize * 32)) return false;

    bool threadRunning = GCThreadRunning();
    if (g_UseMultithreadedGC && threadRunning) {
        if (!noBudget && !IsGCThreadDone()) {
            g_UseMultithreadedGC = g_TargetMultithreadedGC;
            generation.m_collectionTime += Timing_Time() - g_stepClock.start;
            return false;
        }
        WaitForGCThread();
        ProcessObjectDisposeList();
        ResetObjectGCList();
    }
    g_UseMultithreadedGC = g_TargetMultithreadedGC;
    g_MaxGen = 5;

    if (RunDisposeHooks(g)) {
        EndCollection();
        return false;
    }

    bool threaded = ThreadInUse();
    generation.m_freedLast = Sweep(g, usedAtStart, threaded);
    if (threaded) KickOffGCThread();
    if (g >= 2) PromoteAndCompact(g);
    RecordStatistics(g, frame, Timing_Time() - g_stepClock.start);
    EndCollection();
    g_fDidGC = true;
    return true;
}

void DoGenerationalGC(int32_t g) {
    g_fDidGC = false;
    if (!g_fGarbageCollection || (!g_fForceSingleGC && !g_fDoGC)) return;
    bool noBudget = g_fForceSingleGC || g >= 0;
    g_fForceSingleGC = false;
    if (noBudget && g_GCstate == 1) EndCollection();
    if (!noBudget && g_GCstate == 1) {
        g = g_GCcollectinggen;
    } else {
        if (g >= 0) {
            g_GenToCollect = g > kOldestGeneration ? kOldestGeneration : g;
        }
        g = g_GenToCollect;
        for (int32_t i = 0; i < g; ++i) {
            CGCGeneration::RootMap* roots = g_GCGens[i].m_pRoots;
            if (roots != nullptr && roots->m_curSize >= kShrinkMinimumSize &&
                roots->m_curSize > kShrinkEntriesPerUsed * roots->m_numUsed)
                roots->Shrink();
        }
    }
    if (!MarkAndSweepGen(g, g_GCframe, noBudget)) return;
    g_LastGenCollected = g;
    g_GenToCollect = NextGeneration(g);
    ++g_GCframe;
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
    WaitAndHandBack();
    EndCollection();
    ResetGCRefs();
    g_GenToCollect = 0;
    g_GCframe = 0;
    for (CGCGeneration& generation : g_GCGens) generation.Reset();
}

void FreeAllObjects() {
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
