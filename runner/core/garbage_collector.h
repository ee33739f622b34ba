// The generational collector: it finds the collected objects (ZVObjectBase) that nothing
// reachable refers to any more and frees them. Five generations, each with the roots the write
// barrier remembers for it; marking with a time budget per frame, so that one collection may
// stretch over several frames; a sweep that hands the unreachable objects to the collector's
// thread (gc_thread.h); promotion of the survivors after collections of generation 2 and above;
// and a scheduler, run once per frame, that picks the generation of the next collection from the
// statistics of the last ones. Every phase keeps to the per-frame budget after a minimum of work
// that follows the objects made, so a collection keeps pace with the game; the slot table stays
// dense by handing out its lowest empty slots, so its size follows the live objects.
//
// Collected objects of other floors (the data structures' and time sources' proxies, ...) plug
// in through the object base (docs/architecture.md, "The collector"): a ZVObjectBase subclass
// that takes a slot, overrides Mark4GC to queue what it holds (AddGCRefObj, AddGCRefRValue),
// Free and ThreadFree to release itself, and reports every reference it comes to hold through
// the write barrier (DeterminePotentialRoot).
#pragma once

#include <cstdint>

#include "runner/core/gc_generations.h"

struct RValue;
class ZVObjectBase;

// The scheduler's state and the statistics the collections leave for it (main thread).
struct GCScheduler {
    bool doGC = true;            // per-frame collection enabled
    bool forceSingleGC = false;  // the next per-frame call collects without a time budget
    bool didGC = false;          // a collection finished in the last call
    int32_t genToCollect = 0;    // generation the next collection takes
    int32_t lastGenCollected = 0;
    int32_t frame = 0;                // finished scheduler runs
    int32_t lastNumSlotObjects = -1;  // used slots seen by the previous step (-1: none)
    double minRefsToTest = 0.0;       // smoothed minimum of entries processed before a clock read
    uint32_t lastAllocations = 0;     // the slot table's allocation count at the previous step
};
extern GCScheduler g_GCScheduler;

// The collector's tunables (data; the values are the system's).
struct GCTunables {
    int64_t targetFrameExecTime = 100;  // marking budget per call, microseconds
    int32_t refChunkSize = 32;          // the clock is read every this many processed entries
    double minRefsToTestMul = 3.0;      // factor on slot-count growth for the minimum work
    double refsToTestBlend = 0.02;      // blend weight of that minimum
    int32_t objectThresh = 200;         // a collection marking more objects may escalate
    int64_t executionTimeThresh = 500;  // a collection taking longer (microseconds) may escalate
    double growthThresh = 2.0;          // live-set growth that escalates
    double efficiencyThresh = 4.0;      // upper bound on freed/marked for efficiency escalation
    double efficiencyThreshScale = 0.5;
    double efficiencyUpScale = 1.1;  // the reference ratio grows by this each time it is tested
    double timeScaleThresh = 2.0;    // escalate when slower than this many times the younger one
    float initialCollectionEfficiency = 4096.0f;
};
extern GCTunables g_GCTunables;

// What the collector needs of the floors above the script runtime; installed at start-up.
struct GCHooks {
    // Adds the collected objects held outside the object graph by the running room (its layer
    // manager's script instance, the camera manager's object, the debugger's dummy instance)
    // as dynamic roots of the generation, through AddGCDynamicRoot. Without it there are none.
    void (*addDynamicRoots)(int32_t generation) = nullptr;
    // The game's frames per second, which paces the collector's thread; 0 or none: 1.
    double (*framesPerSecond)() = nullptr;
};
extern GCHooks g_GCHooks;

// The scheduler: -1 takes the scheduled generation within the time budget (once per frame, at
// the end of a step with no room change pending); 0 to 4 collects that generation completely,
// abandoning a collection in progress.
void DoGenerationalGC(int32_t generation);
// A complete collection of every generation, waiting for the collector's thread to finish the
// release; nothing when the collector is off. A headless run collects as a windowed one does:
// it runs as long and makes as much garbage.
void DoFullGC();
// One step of a collection of the generation (frame: the scheduler's frame counter). Answers
// whether the collection finished in this step.
bool MarkAndSweepGen(int32_t generation, int32_t frame, bool noBudget);
// Waits for the collector's thread, completes its release and restarts every generation.
void ResetGC();
// Forgets the global objects and the prototypes the object model keeps (game end); the objects
// are freed by the next full collection.
void FreeAllObjects();

// Whether the collection in progress has found the object unreachable and will free it: true
// between the end of its marking and the object's release. Weak references read such a target
// as gone.
bool GCIsCondemned(const ZVObjectBase* object);

// Frees at once, as a collection would, an object its last engine holder has just let go of
// when no collection could find it reachable: it was never made a value (NoteHeldAsValue), no
// weak reference points at it, no collection is under way or has it queued, and no object can
// have a dispose hook. Answers whether it freed the object; otherwise it is left to the
// collector.
bool GCFreeUnheld(ZVObjectBase* object);

// A new object (its slot and generation taken) joins its generation's slot range. Made while a
// collection is in progress, it counts as reached by that collection, which never frees it.
void GCAdmitNewObject(ZVObjectBase* object);

// Adds an object to the dynamic roots of a generation for the current collection step and
// queues it (generation ignored); for GCHooks::addDynamicRoots.
void AddGCDynamicRoot(int32_t generation, ZVObjectBase* object);

// Helpers for objects that hold values outside their variables (the data structures' proxies):
// queue the array, struct or accessor a cell holds; add the struct or accessor a cell holds to
// a generation's dynamic roots; mark only the struct or accessor a cell holds.
void RVALUE_GC(RValue* cell, uint32_t* bitmap, int32_t slotCount);
void RVALUE_GC_ADDROOT(RValue* cell, int32_t generation);
void RVALUE_GC_THISONLY(RValue* cell, uint32_t* bitmap, int32_t slotCount);
