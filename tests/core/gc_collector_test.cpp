#include "runner/core/garbage_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/object_slots.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/string_nursery.h"
#include "runner/core/weak_ref.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Str;

class GarbageCollectorTest : public CollectorTest {
protected:
    // A list of `count` structs hanging from the global variable "list", each holding the next
    // in "next" and its position in "n".
    static std::vector<ZVObjectBase*> MakeList(int count) {
        std::vector<ZVObjectBase*> list;
        ZVObjectBase* holder = g_GlobalObjects.global;
        const char* name = "list";
        for (int i = 0; i < count; ++i) {
            ZVObjectBase* node = NewStruct();
            StoreNumber(node, "n", i);
            Store(holder, name, node);
            list.push_back(node);
            holder = node;
            name = "next";
        }
        return list;
    }

    static void ExpectListIntact(const std::vector<ZVObjectBase*>& list) {
        RValue* cell = Member(g_GlobalObjects.global, "list");
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_NE(cell, nullptr) << "node " << i;
            ASSERT_EQ(cell->Kind(), VALUE_STRUCT) << "node " << i;
            ASSERT_EQ(cell->pObj, list[i]) << "node " << i;
            ASSERT_EQ(Member(list[i], "n")->val, static_cast<double>(i));
            cell = Member(list[i], "next");
        }
    }

    // An array of `length` numbers, made in the generation (by default that of new objects) and
    // held by the global variable of that name.
    static RefDynamicArrayOfRValue* GlobalArray(const char* name, int32_t length, int32_t generation = -1) {
        RefDynamicArrayOfRValue* array;
        {
            ScopedValue<int32_t> newObjects(g_GC.newObjectGen,
                                            generation >= 0 ? generation : g_GC.newObjectGen);
            array = ARRAY_RefAlloc();
        }
        EXPECT_TRUE(array->SetLength(length));
        RValue value{};
        value.pRefArray = array;
        value.kind = VALUE_ARRAY;
        Store(g_GlobalObjects.global, name, value);
        --array->m_refCount;  // the global variable's reference is the one that counts
        return array;
    }

    // Runs per-frame steps until a collection finishes; answers the number of steps.
    static int StepsUntilCollected(int most = 1000) {
        for (int step = 1; step <= most; ++step) {
            DoGenerationalGC(-1);
            if (g_GCScheduler.didGC) return step;
        }
        return -1;
    }
};

TEST_F(GarbageCollectorTest, UnreachableStructsGoAndReachableOnesStayIntact) {
    ZVObjectBase* kept = NewStruct();
    ZVObjectBase* inner = NewStruct();
    ZVObjectBase* dropped = NewStruct();
    ZVObjectBase* droppedInner = NewStruct();
    Store(g_GlobalObjects.global, "kept", kept);
    Store(kept, "inner", inner);
    Store(inner, "text", Str("still here"));
    Store(dropped, "inner", droppedInner);
    CWeakRef* watchKept = Watch(kept);
    CWeakRef* watchInner = Watch(inner);
    CWeakRef* watchDropped = Watch(dropped);
    CWeakRef* watchDroppedInner = Watch(droppedInner);

    DoGenerationalGC(0);
    EXPECT_TRUE(g_GCScheduler.didGC);
    EXPECT_FALSE(Freed(watchKept));
    EXPECT_FALSE(Freed(watchInner));
    EXPECT_TRUE(Freed(watchDropped));
    EXPECT_TRUE(Freed(watchDroppedInner));
    EXPECT_STREQ(RefString_Text(Member(inner, "text")->pRefString), "still here");
    EXPECT_EQ(g_GC.state, 0);
    EXPECT_TRUE(SlotsConsistent());
}

// The write barrier put the young struct in its generation's root map: a collection of
// generation 0 keeps it without tracing the old holder.
TEST_F(GarbageCollectorTest, AStructHeldOnlyByAnOldObjectSurvivesAYoungCollection) {
    ZVObjectBase* old = NewStruct(3);
    AddGlobalObject(old);
    ZVObjectBase* young = NewStruct();
    Store(old, "child", young);
    CWeakRef* watch = Watch(young);
    EXPECT_TRUE(g_GCGens[0].IsRoot(young));

    DoGenerationalGC(0);
    EXPECT_FALSE(Freed(watch));
    EXPECT_EQ(young->m_gcGeneration, 0);

    // Once the old object lets go, the next full collection frees it.
    Store(old, "child", Str("nothing"));
    DoFullGC();
    EXPECT_TRUE(Freed(watch));
}

TEST_F(GarbageCollectorTest, AnInterruptedCollectionResumesAndKeepsWhatWasMadeOrMovedMeanwhile) {
    std::vector<ZVObjectBase*> list = MakeList(400);
    std::vector<CWeakRef*> garbage;
    for (int i = 0; i < 50; ++i) garbage.push_back(Watch(NewStruct()));
    Timing_UseManualClock(true, 1000);
    // A budget the clock is always past: the step stops at the first clock reading.
    ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);

    DoGenerationalGC(-1);
    ASSERT_EQ(g_GC.state, 1) << "the first step ran out of time";
    uint32_t counter = ZVObjectBase::ms_currentCounter;
    EXPECT_GE(list[0]->m_markStamp, counter);
    EXPECT_LT(list.back()->m_markStamp, counter);

    // Between steps: a new struct joins the marked head, and the unmarked tail moves from its
    // holder (not yet traced) to the marked head.
    ZVObjectBase* made = NewStruct();
    Store(list[0], "made", made);
    EXPECT_GE(made->m_markStamp, counter) << "a new object counts as reached by the collection";
    ZVObjectBase* tail = list.back();
    Store(list[0], "moved", tail);
    Store(list[list.size() - 2], "next", Str("cut"));
    list.pop_back();
    CWeakRef* watchMade = Watch(made);
    CWeakRef* watchTail = Watch(tail);

    int steps = StepsUntilCollected();
    Timing_UseManualClock(false);
    ASSERT_GT(steps, 1) << "the collection went on over several steps";
    EXPECT_EQ(ZVObjectBase::ms_currentCounter, counter) << "one collection, one counter";
    ExpectListIntact(list);
    EXPECT_FALSE(Freed(watchMade));
    EXPECT_FALSE(Freed(watchTail));
    for (CWeakRef* watch : garbage) EXPECT_TRUE(Freed(watch));
    EXPECT_TRUE(SlotsConsistent());
}

// A long array is traced a run of elements at a time, and a run reads the array as it is when
// its turn comes: an object moved from a run still to be traced into one already traced
// survives, and the runs past the end of an array shortened (and moved) meanwhile read nothing.
TEST_F(GarbageCollectorTest, ALongArrayIsTracedInRunsThatReadTheArrayAsItIsThen) {
    constexpr int32_t kLength = 3 * kGCElementRun + 10;
    constexpr int32_t kShortened = 2 * kGCElementRun;
    RefDynamicArrayOfRValue* array = GlobalArray("long", kLength);
    auto put = [array](int32_t index, const RValue& value) {
        ZVContextScope scope(array);
        COPY_RValue(&array->m_Array[index], &value);
    };
    auto structValue = [](ZVObjectBase* object) {
        RValue value{};
        value.pObj = object;
        value.kind = VALUE_STRUCT;
        return value;
    };
    ZVObjectBase* first = NewStruct();
    ZVObjectBase* moved = NewStruct();
    ZVObjectBase* cut = NewStruct();
    put(5, structValue(first));
    put(kShortened - 5, structValue(moved));
    put(kLength - 1, structValue(cut));
    CWeakRef* watchFirst = Watch(first);
    CWeakRef* watchMoved = Watch(moved);
    CWeakRef* watchCut = Watch(cut);

    Timing_UseManualClock(true, 1000);
    // A budget the clock is always past and no minimum work: each step stops at its first clock
    // reading, and one is taken after each run.
    ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
    ScopedValue<double> noMinimum(g_GCTunables.minRefsToTestMul, 0.0);
    ScopedValue<double> noHistory(g_GCTunables.refsToTestBlend, 1.0);
    uint32_t counter = ZVObjectBase::ms_currentCounter + 1;
    // Reached: queued by the tracing of a run, or marked already.
    auto reached = [counter](const ZVObjectBase* object) {
        return object->m_markStamp >= counter || (object->m_flags & OBJECT_FLAG_GC_QUEUED) != 0;
    };
    for (int step = 0; step < 100 && !reached(first); ++step) {
        DoGenerationalGC(-1);
        if (g_GC.state == 0) break;
    }
    ASSERT_EQ(g_GC.state, 1);
    ASSERT_EQ(g_GC.phase, GC_PHASE_MARK);
    ASSERT_TRUE(reached(first)) << "the first run was traced";
    ASSERT_FALSE(reached(moved)) << "the second run was not";

    // Between steps: the object moves into the traced run, and the array is shortened as a
    // script's resize does (elements released, storage reallocated), dropping the last one.
    put(10, structValue(moved));
    put(kShortened - 5, RValue{});
    for (int32_t i = kShortened; i < kLength; ++i) FREE_RValue(&array->m_Array[i]);
    array->m_Array = static_cast<RValue*>(MemoryManager::ReAlloc(
        array->m_Array, sizeof(RValue) * static_cast<size_t>(kShortened), __FILE__, __LINE__, false));
    array->length = kShortened;

    int steps = StepsUntilCollected();
    Timing_UseManualClock(false);
    ASSERT_GT(steps, 0);
    EXPECT_FALSE(Freed(watchFirst));
    EXPECT_FALSE(Freed(watchMoved)) << "the write barrier queued it";
    EXPECT_TRUE(Freed(watchCut));
    EXPECT_EQ(array->m_Array[10].pObj, moved);
    EXPECT_TRUE(SlotsConsistent());
}

// A budgeted step does its minimum work in references tested, a run of an array's elements
// counting as the elements it tested: a step's work does not grow with the arrays the live set
// is held in. (Counted as one entry each, all of a large array's runs went before the clock was
// first read, so that a step of a collection of a large live set traced all of it.)
TEST_F(GarbageCollectorTest, ABudgetedStepsMinimumCountsTheElementsOfTheRunsItTraced) {
    struct Case {
        const char* name;
        int32_t runs;     // runs of elements of the array
        int32_t minimum;  // references the step tests before its budget may stop it
    };
    const Case cases[] = {
        {"a minimum within the first run", 12, 500},
        {"a minimum of three runs and a half", 24, 3 * kGCElementRun + kGCElementRun / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t length = c.runs * kGCElementRun;
        RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
        ASSERT_TRUE(array->SetLength(length));
        RValue arrayValue{};
        arrayValue.pRefArray = array;
        arrayValue.kind = VALUE_ARRAY;
        Store(g_GlobalObjects.global, "long", arrayValue);
        --array->m_refCount;  // the global variable's reference is the one that counts
        std::vector<ZVObjectBase*> elements;
        for (int32_t i = 0; i < length; ++i) {
            ZVObjectBase* element = NewStruct();
            RValue value{};
            value.pObj = element;
            value.kind = VALUE_STRUCT;
            ZVContextScope scope(array);
            COPY_RValue(&array->m_Array[i], &value);
            elements.push_back(element);
        }
        DoFullGC();  // the array and its elements are old

        Timing_UseManualClock(true, 1000);
        {
            // A budget the clock is always past: the step stops at its first clock reading once it
            // has done its minimum, which is fixed here (no growth, no history).
            ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
            ScopedValue<double> noHistory(g_GCTunables.refsToTestBlend, 0.0);
            g_GCScheduler.minRefsToTest = c.minimum;
            g_GCScheduler.lastNumSlotObjects = g_slotObjects.Used();
            g_GCScheduler.genToCollect = GC_GENERATIONS - 1;
            uint32_t counter = ZVObjectBase::ms_currentCounter + 1;
            DoGenerationalGC(-1);
            ASSERT_EQ(g_GC.state, 1);
            ASSERT_EQ(g_GC.phase, GC_PHASE_MARK) << "one step marks a part of the array";
            auto reached = [counter](const ZVObjectBase* object) {
                return object->m_markStamp >= counter || (object->m_flags & OBJECT_FLAG_GC_QUEUED) != 0;
            };
            // The runs traced: up to the one whose elements took the step past its minimum.
            const int32_t tracedRuns = c.minimum / kGCElementRun + 1;
            EXPECT_TRUE(reached(elements[static_cast<size_t>(tracedRuns * kGCElementRun - 1)]));
            for (int32_t run = tracedRuns; run < c.runs; ++run) {
                ASSERT_FALSE(reached(elements[static_cast<size_t>(run * kGCElementRun)]))
                    << "run " << run << " was traced in the first step";
            }
            EXPECT_GT(StepsUntilCollected(), 0);
        }
        Timing_UseManualClock(false);
        for (size_t i = 0; i < elements.size(); i += kGCElementRun / 4)
            ASSERT_EQ(array->m_Array[i].pObj, elements[i]) << "element " << i;
        Store(g_GlobalObjects.global, "long", RValue{});
        DoFullGC();
        EXPECT_TRUE(SlotsConsistent());
    }
}

TEST_F(GarbageCollectorTest, UnbudgetedCollectionsAbandonTheOneInProgress) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "DoFullGC" : "DoGenerationalGC(4)");
        std::vector<ZVObjectBase*> list = MakeList(200);
        CWeakRef* garbage = Watch(NewStruct());
        Timing_UseManualClock(true, 1000);
        {
            ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
            DoGenerationalGC(-1);
        }
        ASSERT_EQ(g_GC.state, 1);
        uint32_t counter = ZVObjectBase::ms_currentCounter;
        if (full) {
            DoFullGC();
        } else {
            DoGenerationalGC(4);
        }
        Timing_UseManualClock(false);
        EXPECT_EQ(g_GC.state, 0);
        EXPECT_TRUE(g_GCScheduler.didGC);
        EXPECT_EQ(ZVObjectBase::ms_currentCounter, counter + 1) << "a fresh, complete collection";
        EXPECT_EQ(g_GCScheduler.lastGenCollected, 4);
        ExpectListIntact(list);
        EXPECT_TRUE(Freed(garbage));
    }
}

// The steps after the marking stop when their time is up as well: a weak reference reads an
// object found unreachable as gone before the sweep reaches it, and an unbudgeted call finishes
// a sweep in progress before it starts its own collection.
TEST_F(GarbageCollectorTest, ASweepSpreadOverStepsHidesItsVictimsAndIsFinishedByAFullCollection) {
    std::vector<ZVObjectBase*> list = MakeList(50);
    for (int i = 0; i < 2000; ++i) NewStruct();  // garbage filling the range
    ZVObjectBase* victim = NewStruct();
    CWeakRef* watch = Watch(victim);
    CWeakRef* kept = Watch(list.back());
    Timing_UseManualClock(true, 1000);
    ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
    for (int step = 0; step < 100 && g_GC.phase != GC_PHASE_SWEEP; ++step) DoGenerationalGC(-1);
    ASSERT_EQ(g_GC.state, 1);
    ASSERT_EQ(g_GC.phase, GC_PHASE_SWEEP) << "the sweep did not finish in one step";
    ASSERT_EQ(watch->m_pRef, victim) << "not reached by the sweep yet";
    EXPECT_TRUE(GCIsCondemned(victim));
    EXPECT_FALSE(GCIsCondemned(list.back()));
    ZVRValue read;
    RValue index;
    index.val64 = ARRAY_INDEX_NO_INDEX;
    index.flags = 0;
    index.kind = VALUE_INT64;
    RValue* args[1] = {&index};
    WeakRef_prop_GetRef(watch, nullptr, read, 1, args);
    EXPECT_EQ(read.Kind(), VALUE_UNDEFINED) << "found unreachable: gone";
    WeakRef_prop_GetRef(kept, nullptr, read, 1, args);
    EXPECT_EQ(read.Kind(), VALUE_STRUCT);

    uint32_t counter = ZVObjectBase::ms_currentCounter;
    DoFullGC();
    Timing_UseManualClock(false);
    EXPECT_EQ(watch->m_pRef, nullptr);
    EXPECT_EQ(ZVObjectBase::ms_currentCounter, counter + 1)
        << "the sweep finished, then a new collection ran";
    ExpectListIntact(list);
    EXPECT_TRUE(SlotsConsistent());
}

// New objects take the lowest empty slots, also those in the range of a collection in progress
// that its sweep has still to reach: the collection counts them as reached and leaves them.
TEST_F(GarbageCollectorTest, ANewObjectInASlotTheSweepHasStillToReachSurvivesIt) {
    // Slots from low to high: structs that become garbage (held by a young struct, so that no
    // older object remembers them), structs whose slots a first collection empties, and a kept
    // list.
    ZVObjectBase* holder = NewStruct();
    Store(g_GlobalObjects.global, "holder", holder);
    std::vector<ZVObjectBase*> low;
    for (int i = 0; i < 100; ++i) {
        low.push_back(NewStruct());
        Store(holder, ("low" + std::to_string(i)).c_str(), low.back());
    }
    for (int i = 0; i < 100; ++i) NewStruct();
    std::vector<ZVObjectBase*> list = MakeList(20);
    DoGenerationalGC(0);
    for (int i = 0; i < 100; ++i) StoreNumber(holder, ("low" + std::to_string(i)).c_str(), 0);
    int32_t emptied = g_slotObjects.Capacity();
    for (int32_t slot = 0; slot < g_slotObjects.Capacity(); ++slot) {
        if (g_slotObjects.Get(slot) == nullptr) {
            emptied = slot;
            break;
        }
    }
    ASSERT_GT(emptied, low[0]->m_slot);

    // A dispose pass (hooks are possible once "dispose" names a variable) stops the step after
    // the marking, before anything is freed.
    VarId("dispose");
    Timing_UseManualClock(true, 1000);
    ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
    g_GCScheduler.genToCollect = 0;
    g_GCScheduler.lastAllocations = g_slotObjects.Allocations();  // each step does little work
    for (int step = 0; step < 100 && g_GC.phase == GC_PHASE_MARK; ++step) DoGenerationalGC(-1);
    ASSERT_EQ(g_GC.phase, GC_PHASE_DISPOSE);
    ZVObjectBase* made = NewStruct();
    EXPECT_EQ(made->m_slot, emptied) << "the lowest empty slot, ahead of the sweep";
    EXPECT_GE(made->m_slot, g_GC.rangeStart);
    EXPECT_LT(made->m_slot, g_GC.rangeEnd);
    Store(list.back(), "made", made);
    CWeakRef* watch = Watch(made);
    CWeakRef* garbage = Watch(low[0]);

    int steps = StepsUntilCollected();
    Timing_UseManualClock(false);
    ASSERT_GT(steps, 0);
    EXPECT_FALSE(Freed(watch));
    EXPECT_TRUE(Freed(garbage));
    ExpectListIntact(list);
    EXPECT_TRUE(SlotsConsistent());
}

// A dispose hook that counts its calls and, while `g_revive` is set, stores its object in the
// global struct.
int g_hookCalls = 0;
bool g_revive = false;
int32_t g_stateDuringHook = -1;
int32_t g_slotDuringHook = -1;
void DisposeHook(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    ++g_hookCalls;
    g_stateDuringHook = g_GC.state;
    g_slotDuringHook = self->m_slot;
    if (g_revive) CollectorTest::Store(g_GlobalObjects.global, "revived", self);
}

TEST_F(GarbageCollectorTest, ADisposeHookAbandonsTheCollectionAndMayReviveItsObject) {
    g_hookCalls = 0;
    g_revive = true;
    ZVObjectBase* object = NewStruct();
    Store(object, "@@Dispose@@", JS_SetupFunction(DisposeHook, 0, false));
    CWeakRef* watch = Watch(object);
    CWeakRef* garbage = Watch(NewStruct());

    DoGenerationalGC(0);
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_FALSE(g_GCScheduler.didGC) << "the collection was abandoned";
    EXPECT_EQ(g_GC.state, 0);
    EXPECT_FALSE(Freed(garbage)) << "nothing is freed by an abandoned collection";
    EXPECT_NE(object->m_flags & OBJECT_FLAG_DISPOSED, 0u);

    // Revived: reachable again, it is marked (losing its disposed mark) and kept.
    g_revive = false;
    DoGenerationalGC(0);
    EXPECT_TRUE(g_GCScheduler.didGC);
    EXPECT_FALSE(Freed(watch));
    EXPECT_TRUE(Freed(garbage));
    EXPECT_EQ(object->m_flags & OBJECT_FLAG_DISPOSED, 0u);
    EXPECT_EQ(g_hookCalls, 1);

    // Unreachable again: the hook runs once more, then a later collection frees it.
    Store(g_GlobalObjects.global, "revived", Str("gone"));
    DoFullGC();
    EXPECT_EQ(g_hookCalls, 2);
    EXPECT_FALSE(Freed(watch));
    DoFullGC();
    EXPECT_EQ(g_hookCalls, 2);
    EXPECT_TRUE(Freed(watch));
}

// A struct's "dispose" method runs from the collector's step while the struct still holds
// its slot, never while it is being freed.
TEST_F(GarbageCollectorTest, AStructsDisposeMethodRunsAtTheCollectorsSafePoint) {
    g_hookCalls = 0;
    g_revive = false;
    g_stateDuringHook = g_slotDuringHook = -1;
    ZVObjectBase* object = NewStruct();
    Store(object, "dispose", JS_SetupFunction(DisposeHook, 0, false));
    int32_t slot = object->m_slot;
    CWeakRef* watch = Watch(object);

    DoGenerationalGC(0);
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(g_stateDuringHook, 1) << "inside the collection step";
    EXPECT_EQ(g_slotDuringHook, slot) << "not yet released";
    EXPECT_FALSE(Freed(watch));

    DoGenerationalGC(0);
    EXPECT_EQ(g_hookCalls, 1) << "the hook has run; the struct is freed without it";
    EXPECT_TRUE(Freed(watch));

    // Freeing a struct directly runs no script code.
    ZVObjectBase* direct = NewStruct();
    Store(direct, "dispose", JS_SetupFunction(DisposeHook, 0, false));
    ZVObjectBase::Free(direct, false);
    EXPECT_EQ(g_hookCalls, 1);
}

TEST_F(GarbageCollectorTest, PromotionMovesYoungSurvivorsUpAndTheirRangesWithThem) {
    std::vector<ZVObjectBase*> kept;
    std::vector<CWeakRef*> dropped;
    ZVObjectBase* oneOld = NewStruct(1);
    Store(g_GlobalObjects.global, "old", oneOld);
    for (int i = 0; i < 60; ++i) {
        ZVObjectBase* object = NewStruct();
        if (i % 3 == 0) {
            Store(g_GlobalObjects.global, ("k" + std::to_string(i)).c_str(), object);
            StoreNumber(object, "n", i);
            kept.push_back(object);
        } else {
            dropped.push_back(Watch(object));
        }
    }
    std::vector<int32_t> slots;
    for (ZVObjectBase* object : kept) slots.push_back(object->m_slot);

    DoGenerationalGC(2);
    ASSERT_TRUE(g_GCScheduler.didGC);
    for (CWeakRef* watch : dropped) EXPECT_TRUE(Freed(watch));
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->m_gcGeneration, 1) << "promoted from generation 0";
        EXPECT_EQ(Member(kept[i], "n")->val, static_cast<double>(i * 3));
    }
    EXPECT_EQ(oneOld->m_gcGeneration, 1) << "generation 1 stays";
    EXPECT_TRUE(SlotsConsistent());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->m_slot, slots[i]) << "a survivor keeps its slot";
        EXPECT_GE(kept[i]->m_slot, g_GCGens[1].m_minSlot) << "and lies in its new generation's range";
        EXPECT_LE(kept[i]->m_slot, g_GCGens[1].m_maxSlot);
    }
    EXPECT_GT(g_GCGens[0].m_minSlot, g_GCGens[0].m_maxSlot) << "generation 0 is empty";
    EXPECT_EQ(g_GCGens[0].m_pRoots == nullptr ? 0 : g_GCGens[0].m_pRoots->m_numUsed, 0)
        << "generation 0's roots moved up with its objects";
}

// After a collection of generation g >= 2 each of generations 0 to g - 2 hands its remembered
// objects to the next older one, youngest last, whichever of the two maps is the larger (the
// larger is kept and the smaller added to it, unless only the smaller one's table holds both
// without growing: a map keeps its size when its entries go) or when one has never been made.
TEST_F(GarbageCollectorTest, PromotionMovesEachYoungerRootMapUpIntoTheNextOne) {
    struct Case {
        int32_t collected;
        std::vector<int32_t> roots;      // of generations 0, 1, ...: how many (-1: no map made)
        std::vector<int32_t> gone = {};  // roots removed again before the collection
    };
    const Case cases[] = {
        {2, {40, 300}, {3000, 0}},  // the smaller map's table holds both, the larger's does not
        {2, {300, 40}, {0, 3000}},
        {3, {5, 400, 30}, {0, 0, 5000}},
        {2, {300, 2}},     // the younger map is the larger
        {2, {2, 300}},     // the older one is
        {2, {40, -1}},     // the older generation has no map yet
        {2, {-1, 40}},     // the younger one has none
        {3, {500, 3, 0}},  // generation 0's roots pass through generation 1's emptied map
        {3, {3, 500, 7}},
        {4, {200, 1, 90, 5}},  // each generation moves up in turn from the oldest mover down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("collection of generation " + std::to_string(c.collected));
        // Generation 4's map keeps the global struct.
        for (int32_t h = 0; h < GC_GENERATIONS - 1; ++h) {
            delete g_GCGens[h].m_pRoots;
            g_GCGens[h].m_pRoots = nullptr;
        }
        // Roots of the oldest generation, held as global objects: no collection frees them.
        std::vector<std::vector<ZVObjectBase*>> expected(GC_GENERATIONS);
        for (size_t h = 0; h < c.roots.size(); ++h) {
            if (c.roots[h] < 0) continue;
            if (g_GCGens[h].m_pRoots == nullptr) g_GCGens[h].m_pRoots = new CGCGeneration::RootMap();
            for (int32_t i = 0; i < c.roots[h]; ++i) {
                ZVObjectBase* object = NewStruct(4);
                AddGlobalObject(object);
                g_GCGens[h].AddRoot(object);
                expected[h].push_back(object);
            }
            std::vector<ZVObjectBase*> gone;
            for (int32_t i = 0; h < c.gone.size() && i < c.gone[h]; ++i) {
                gone.push_back(NewStruct(4));
                g_GCGens[h].AddRoot(gone.back());
            }
            for (ZVObjectBase* object : gone) g_GCGens[h].RemoveRoot(object);
        }
        // The plain rule: for h from g - 2 down to 0, generation h + 1 gains h's roots.
        for (int32_t h = c.collected - 2; h >= 0; --h) {
            expected[h + 1].insert(expected[h + 1].end(), expected[h].begin(), expected[h].end());
            expected[h].clear();
        }

        DoGenerationalGC(c.collected);
        ASSERT_TRUE(g_GCScheduler.didGC);
        for (int32_t h = 0; h < c.collected; ++h) {
            SCOPED_TRACE("generation " + std::to_string(h));
            std::vector<ZVObjectBase*> actual;
            if (g_GCGens[h].m_pRoots != nullptr) {
                for (CGCGeneration::RootMap::Element& element : *g_GCGens[h].m_pRoots)
                    actual.push_back(element.v);
            }
            std::sort(actual.begin(), actual.end());
            std::sort(expected[h].begin(), expected[h].end());
            EXPECT_EQ(actual, expected[h]);
        }
        for (size_t h = 0; h < c.roots.size(); ++h) {
            for (ZVObjectBase* object : expected[h]) RemoveGlobalObject(object);
        }
    }
}

// An object made while an old collection sweeps or promotes (a collection spread over budgeted
// steps) ends in generation 1 with the young survivors, wherever the promotion's walk stands: held
// by an old object it is kept through young collections, and held by a young one, once it is
// garbage a collection of generation 1 frees it, as it frees the young garbage made at any other
// time.
TEST_F(GarbageCollectorTest, AnObjectMadeAfterAnOldCollectionsMarkingEndsInGenerationOne) {
    for (int32_t collected : {2, 3, 4}) {
        SCOPED_TRACE("collection of generation " + std::to_string(collected));
        // Slots from low to high: young survivors, garbage whose slots the new objects take, more
        // young survivors; so that while the promotion walks the first survivors the empty slots
        // lie ahead of it, and while it walks the others behind it.
        std::vector<ZVObjectBase*> first = MakeList(1500);
        Store(g_GlobalObjects.global, "first", first.front());
        CWeakRef* firstKept = Watch(first.back());
        for (int i = 0; i < 1500; ++i) NewStruct();
        std::vector<ZVObjectBase*> young = MakeList(1500);
        ZVObjectBase* oldHolder = NewStruct(4);
        Store(g_GlobalObjects.global, "oldHolder", oldHolder);
        ZVObjectBase* youngHolder = NewStruct();
        Store(g_GlobalObjects.global, "youngHolder", youngHolder);

        Timing_UseManualClock(true, 1000);
        ScopedValue<int64_t> budget(g_GCTunables.targetFrameExecTime, -1);
        g_GCScheduler.genToCollect = collected;
        g_GCScheduler.didGC = false;
        struct Made {
            CWeakRef* watch;
            ZVObjectBase* holder;
        };
        std::vector<Made> made;
        int32_t sweeping = 0;
        int32_t aheadOfWalk = 0;
        int32_t behindWalk = 0;
        for (int step = 0; step < 10000 && !g_GCScheduler.didGC; ++step) {
            if (g_GC.state == 1 && g_GC.phase != GC_PHASE_MARK) {
                for (int i = 0; i < 2; ++i) {
                    ZVObjectBase* object = NewStruct();
                    if (g_GC.phase == GC_PHASE_SWEEP) ++sweeping;
                    if (g_GC.phase == GC_PHASE_PROMOTE) {
                        bool ahead =
                            object->m_slot >= g_GC.promoteCursor && object->m_slot <= g_GC.promoteEnd;
                        ++(ahead ? aheadOfWalk : behindWalk);
                    }
                    ZVObjectBase* holder = i == 0 ? oldHolder : youngHolder;
                    Store(holder, ("m" + std::to_string(made.size())).c_str(), object);
                    made.push_back({Watch(object), holder});
                }
            }
            g_GCScheduler.lastAllocations = g_slotObjects.Allocations();  // each step does little work
            DoGenerationalGC(-1);
        }
        Timing_UseManualClock(false);
        ASSERT_TRUE(g_GCScheduler.didGC);
        ASSERT_EQ(g_GCScheduler.lastGenCollected, collected);
        EXPECT_GT(sweeping, 0);
        EXPECT_GT(aheadOfWalk, 0);
        EXPECT_GT(behindWalk, 0);
        EXPECT_EQ(youngHolder->m_gcGeneration, 1);
        int32_t elsewhere = 0;  // made objects not in generation 1
        for (const Made& m : made) {
            ASSERT_FALSE(Freed(m.watch));
            if (m.watch->m_pRef->m_gcGeneration != 1) ++elsewhere;
        }
        EXPECT_EQ(elsewhere, 0) << "of " << made.size();
        ExpectListIntact(young);
        EXPECT_TRUE(SlotsConsistent());

        DoGenerationalGC(0);
        DoGenerationalGC(1);
        for (const Made& m : made) ASSERT_FALSE(Freed(m.watch)) << "held";
        for (size_t i = 0; i < made.size(); ++i) {
            if (made[i].holder == youngHolder) StoreNumber(youngHolder, ("m" + std::to_string(i)).c_str(), 0);
        }
        DoGenerationalGC(1);
        int32_t wrong = 0;  // freed while held by the old holder, or kept though garbage
        for (const Made& m : made) {
            if (Freed(m.watch) != (m.holder == youngHolder)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "of " << made.size();
        ExpectListIntact(young);
        EXPECT_FALSE(Freed(firstKept));
        EXPECT_TRUE(SlotsConsistent());
    }
}

TEST_F(GarbageCollectorTest, PerFrameCollectionOffCollectsOnlyWhenForced) {
    CWeakRef* garbage = Watch(NewStruct());
    ScopedValue<bool> off(g_GCScheduler.doGC, false);
    int32_t frame = g_GCScheduler.frame;
    DoGenerationalGC(-1);
    EXPECT_FALSE(g_GCScheduler.didGC);
    EXPECT_FALSE(Freed(garbage));
    EXPECT_EQ(g_GCScheduler.frame, frame);

    g_GCScheduler.forceSingleGC = true;
    DoGenerationalGC(-1);
    EXPECT_TRUE(g_GCScheduler.didGC);
    EXPECT_TRUE(Freed(garbage));
    EXPECT_FALSE(g_GCScheduler.forceSingleGC);
    EXPECT_EQ(g_GCScheduler.frame, frame + 1);
}

// A run without a window runs as long as one with it and makes as much garbage: the per-frame
// steps and the full collection free it all the same.
TEST_F(GarbageCollectorTest, AHeadlessRunCollectsAsAWindowedOneDoes) {
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        ScopedValue<bool> flag(g_CommandLineOptions.headless, headless);
        CWeakRef* stepped = Watch(NewStruct());
        EXPECT_GT(StepsUntilCollected(), 0);
        EXPECT_TRUE(Freed(stepped));

        ZVObjectBase* old = NewStruct(3);
        AddGlobalObject(old);
        CWeakRef* full = Watch(old);
        RemoveGlobalObject(old);
        DoFullGC();
        EXPECT_TRUE(Freed(full));
    }
}

TEST_F(GarbageCollectorTest, TheSchedulerEscalatesAfterAnInefficientCollection) {
    struct Case {
        const char* name;
        int live;
        int dead;
        int32_t next;
    } cases[] = {
        // Few objects marked: no reason to look further.
        {"small and cheap", 20, 5, 0},
        // Many marked, few freed: generation 0 does not pay, so generation 1 is next.
        {"many survivors", 300, 10, 1},
    };
    // The engine clock stands still: the collections take no time, which would escalate too.
    Timing_UseManualClock(true, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGC();
        g_GlobalObjects.global->AllocVars();
        for (int i = 0; i < c.live; ++i)
            Store(g_GlobalObjects.global, ("s" + std::to_string(i)).c_str(), NewStruct());
        for (int i = 0; i < c.dead; ++i) NewStruct();
        DoGenerationalGC(0);
        EXPECT_TRUE(g_GCScheduler.didGC);
        EXPECT_EQ(g_GCScheduler.genToCollect, c.next);
    }
    Timing_UseManualClock(false);
}

// A collection of an empty generation (as generation 0 is just after a promotion) takes no
// reference: the next one that marks something does. Otherwise a generation collected every frame
// would never escalate, and the objects its remembered roots keep, long unreachable from anything
// else, would pile up in it for good.
TEST_F(GarbageCollectorTest, AnEmptyGenerationsCollectionTakesNoReference) {
    Timing_UseManualClock(true, 1000);  // the collections take no time, which would escalate too
    ResetGC();
    g_GlobalObjects.global->AllocVars();
    DoGenerationalGC(0);
    EXPECT_EQ(g_GCGens[0].m_touchedAtReference, 0);
    for (int i = 0; i < 10; ++i)
        Store(g_GlobalObjects.global, ("a" + std::to_string(i)).c_str(), NewStruct());
    DoGenerationalGC(0);
    EXPECT_EQ(g_GCGens[0].m_touchedAtReference, 10);
    EXPECT_EQ(g_GCScheduler.genToCollect, 0) << "few objects marked";
    // Thirty times the reference's survivors: generation 1 is next.
    for (int i = 0; i < 300; ++i)
        Store(g_GlobalObjects.global, ("b" + std::to_string(i)).c_str(), NewStruct());
    DoGenerationalGC(0);
    EXPECT_EQ(g_GCGens[0].m_touchedAtReference, 10);
    EXPECT_EQ(g_GCScheduler.genToCollect, 1);
    Timing_UseManualClock(false);
}

// A getter's result handed out in the string nursery stays until the nursery's reset.
TEST_F(GarbageCollectorTest, NurseryValuesAreRootsUntilTheirReset) {
    RValue* cell = NurseryAllocValue();
    cell->pRefArray = ARRAY_RefAlloc();
    cell->flags = 0;
    cell->kind = VALUE_ARRAY;
    CWeakRef* watch = Watch(cell->pRefArray);
    DoFullGC();
    EXPECT_FALSE(Freed(watch));
    NurseryReset();
    DoFullGC();
    EXPECT_TRUE(Freed(watch));
}

// Without the collector's thread the sweep defers reference drops to its end as well: objects
// freed in one sweep may refer to each other in any slot order.
TEST_F(GarbageCollectorTest, ObjectsFreedTogetherMayReferToEachOtherInAnyOrder) {
    ScopedValue<bool> noThread(g_GC.targetUseThread, false);
    g_GC.useThread = false;
    ZVRValue shared = Str("shared text");
    for (int round = 0; round < 2; ++round) {
        RefDynamicArrayOfRValue* first = ARRAY_RefAlloc();
        ZVObjectBase* holder = NewStruct();
        RefDynamicArrayOfRValue* second = ARRAY_RefAlloc();
        ASSERT_TRUE(first->SetLength(2));
        ASSERT_TRUE(second->SetLength(2));
        RValue firstValue{};
        firstValue.pRefArray = first;
        firstValue.kind = VALUE_ARRAY;
        RValue secondValue{};
        secondValue.pRefArray = second;
        secondValue.kind = VALUE_ARRAY;
        {
            ZVContextScope scope(round == 0 ? first : second);
            COPY_RValue(&(round == 0 ? first : second)->m_Array[0], round == 0 ? &secondValue : &firstValue);
            COPY_RValue(&(round == 0 ? first : second)->m_Array[1], &shared);
        }
        Store(holder, "a", firstValue);
        Store(holder, "b", secondValue);
        Store(holder, "text", shared);
        --first->m_refCount;  // the values made above hold no references of their own
        --second->m_refCount;
    }
    EXPECT_EQ(shared.pRefString->m_refCount, 5);
    DoFullGC();
    EXPECT_EQ(shared.pRefString->m_refCount, 1) << "every reference of the freed objects was dropped";
    EXPECT_TRUE(SlotsConsistent());
}

// The marking's per-reference step queues the object of an array, struct or accessor cell and
// nothing for any other kind, whatever the flag bits above the kind.
TEST_F(GarbageCollectorTest, ACellQueuesItsObjectOnlyForTheKindsThatHoldOne) {
    struct KindCase {
        uint32_t kind;
        bool queued;
    };
    const KindCase cases[] = {
        {VALUE_NUMBER, false},
        {VALUE_STRING, false},
        {VALUE_ARRAY, true},
        {VALUE_PTR, false},
        {VALUE_VEC3, false},
        {VALUE_UNDEFINED, false},
        {VALUE_STRUCT, true},
        {VALUE_INT32, false},
        {VALUE_VEC4, false},
        {VALUE_VEC44, false},
        {VALUE_INT64, false},
        {VALUE_ACCESSOR, true},
        {VALUE_NULL, false},
        {VALUE_BOOL, false},
        {VALUE_ITERATOR, false},
        {VALUE_REF, false},
        {VALUE_UNSET, false},
        {VALUE_STRUCT | (1u << 24), true},
        {VALUE_NUMBER | (6u << 24), false},
    };
    for (const KindCase& c : cases) {
        ZVObjectBase* object =
            (c.kind & KIND_MASK) == VALUE_ARRAY ? static_cast<ZVObjectBase*>(ARRAY_RefAlloc()) : NewStruct();
        RValue cell{};
        if ((c.kind & KIND_MASK) == VALUE_ARRAY) {
            cell.pRefArray = static_cast<RefDynamicArrayOfRValue*>(object);
            --cell.pRefArray->m_refCount;  // the cell holds no reference of its own
        } else {
            cell.pObj = object;
        }
        cell.kind = c.kind;
        int32_t before = g_GC.numRefs;
        AddGCRefRValue(&cell);
        EXPECT_EQ(g_GC.numRefs - before, c.queued ? 1 : 0) << "kind " << c.kind;
        EXPECT_EQ((object->m_flags & OBJECT_FLAG_GC_QUEUED) != 0, c.queued) << "kind " << c.kind;
        if (c.queued) {
            EXPECT_EQ(g_GC.refs[before].pointer, object) << "kind " << c.kind;
        }
        ResetGCRefs();
    }
    DoFullGC();
    EXPECT_TRUE(SlotsConsistent());
}

// An array older than what it holds is a root of the generations between: their collections read
// only the runs of its elements the write barrier saw a younger object stored in, or that held one
// when a collection last read them, so that a large old array costs a young collection what its
// young elements cost, not its length.
class RememberedRunsTest : public GarbageCollectorTest {
protected:
    // An array of generation 3 with `length` numbers, held by the global variable "old".
    static RefDynamicArrayOfRValue* OldArray(int32_t length) { return GlobalArray("old", length, 3); }
    // Stores as the runtime's element stores do: the array named to the write barrier.
    static void Put(RefDynamicArrayOfRValue* array, int32_t index, ZVObjectBase* object) {
        RValue value{};
        value.pObj = object;
        value.kind = VALUE_STRUCT;
        ZVContextScope scope(array);
        COPY_RValue(&array->m_Array[index], &value);
    }
    static void PutNumber(RefDynamicArrayOfRValue* array, int32_t index) {
        FREE_RValue(&array->m_Array[index]);
        array->m_Array[index] = test_values::Num(index);
    }
    // The runs of elements a complete collection of the generation reads.
    static int64_t RunsReadBy(int32_t generation) {
        int64_t before = g_GC.elementRunsTraced;
        DoGenerationalGC(generation);
        EXPECT_TRUE(g_GCScheduler.didGC);
        return g_GC.elementRunsTraced - before;
    }
    // Shortens the array as a script's resize does: elements released, storage reallocated.
    static void Shorten(RefDynamicArrayOfRValue* array, int32_t length) {
        for (int32_t i = length; i < array->length; ++i) FREE_RValue(&array->m_Array[i]);
        array->m_Array = static_cast<RValue*>(MemoryManager::ReAlloc(
            array->m_Array, sizeof(RValue) * static_cast<size_t>(length), __FILE__, __LINE__, false));
        array->length = length;
    }
};

TEST_F(RememberedRunsTest, AYoungCollectionReadsTheRunAWriteReachedAndKeepsItsObject) {
    constexpr int32_t kRuns = 8;
    RefDynamicArrayOfRValue* array = OldArray(kRuns * kGCElementRun);
    ZVObjectBase* young = NewStruct();
    constexpr int32_t kIndex = 5 * kGCElementRun + 7;
    Put(array, kIndex, young);
    CWeakRef* watch = Watch(young);
    EXPECT_FALSE(g_GCGens[1].IsRoot(young)) << "generation 1 reaches it through the array alone";

    EXPECT_EQ(RunsReadBy(1), kRuns) << "the first collection after the array's first record reads every run";
    EXPECT_FALSE(Freed(watch));
    EXPECT_EQ(RunsReadBy(1), 1) << "then only the run that holds a younger object";
    EXPECT_FALSE(Freed(watch));
    // Generation 2 reaches it the same way; its promotion takes the object to generation 1.
    EXPECT_EQ(RunsReadBy(2), 1);
    EXPECT_FALSE(Freed(watch));
    EXPECT_EQ(young->m_gcGeneration, 1);
    EXPECT_EQ(array->m_Array[kIndex].pObj, young);

    // Let go: the next collection reads the run once more, frees the object and forgets the run.
    PutNumber(array, kIndex);
    EXPECT_EQ(RunsReadBy(2), 1);
    EXPECT_TRUE(Freed(watch));
    EXPECT_EQ(RunsReadBy(2), 0);

    // A store the barrier sees without its element: every run is read again.
    ZVObjectBase* elsewhere = NewStruct();
    Put(array, 3, elsewhere);
    DeterminePotentialRoot(array, elsewhere);
    EXPECT_EQ(RunsReadBy(1), kRuns);
    EXPECT_EQ(RunsReadBy(1), 1);
    EXPECT_TRUE(SlotsConsistent());
}

TEST_F(RememberedRunsTest, WritesToManyRunsAreEachReadUntilTheirObjectsAreGone) {
    // The last run is shorter than the others.
    constexpr int32_t kLength = 7 * kGCElementRun + 10;
    struct Case {
        std::vector<int32_t> indices;
        int64_t runs;  // the runs these fall in
    };
    const Case cases[] = {
        {{0}, 1},
        {{2 * kGCElementRun - 1, 2 * kGCElementRun}, 2},  // the last of one run, the first of the next
        {{0, 4 * kGCElementRun + 100, kLength - 1}, 3},
        {{10, 11, 12, kGCElementRun - 1}, 1},
        {{kGCElementRun, 2 * kGCElementRun, 3 * kGCElementRun, 4 * kGCElementRun, 5 * kGCElementRun,
          6 * kGCElementRun, 7 * kGCElementRun},
         7},
    };
    for (const Case& c : cases) {
        RefDynamicArrayOfRValue* array = OldArray(kLength);
        std::vector<CWeakRef*> watches;
        for (int32_t index : c.indices) {
            ZVObjectBase* young = NewStruct();
            Put(array, index, young);
            watches.push_back(Watch(young));
        }
        EXPECT_EQ(RunsReadBy(1), 8) << c.indices.size() << " stores";
        EXPECT_EQ(RunsReadBy(1), c.runs) << c.indices.size() << " stores";
        for (size_t i = 0; i < watches.size(); ++i)
            EXPECT_FALSE(Freed(watches[i])) << "element " << c.indices[i];
        for (int32_t index : c.indices) PutNumber(array, index);
        EXPECT_EQ(RunsReadBy(1), c.runs);
        for (CWeakRef* watch : watches) EXPECT_TRUE(Freed(watch));
        EXPECT_EQ(RunsReadBy(1), 0);
        StoreNumber(g_GlobalObjects.global, "old", 0);
        DoFullGC();
    }
    EXPECT_TRUE(SlotsConsistent());
}

TEST_F(RememberedRunsTest, AnArrayGrownOrShortenedWhileItsRunsAreRecordedKeepsWhatItHolds) {
    RefDynamicArrayOfRValue* array = OldArray(4 * kGCElementRun);
    ZVObjectBase* first = NewStruct();
    Put(array, 3 * kGCElementRun + 1, first);
    EXPECT_EQ(RunsReadBy(1), 4);

    // Grown: the new runs were never recorded and are read until a collection finds them empty.
    ASSERT_TRUE(array->SetLength(6 * kGCElementRun));
    ZVObjectBase* grown = NewStruct();
    Put(array, 6 * kGCElementRun - 1, grown);
    CWeakRef* watchFirst = Watch(first);
    CWeakRef* watchGrown = Watch(grown);
    EXPECT_EQ(RunsReadBy(1), 3);
    EXPECT_FALSE(Freed(watchFirst));
    EXPECT_FALSE(Freed(watchGrown));
    EXPECT_EQ(RunsReadBy(1), 2);

    // Shortened past both recorded runs: nothing past the end is read, and what went is freed.
    Shorten(array, 2 * kGCElementRun);
    EXPECT_EQ(RunsReadBy(1), 0);
    EXPECT_TRUE(Freed(watchFirst));
    EXPECT_TRUE(Freed(watchGrown));

    // Grown again, over a run recorded before it was cut.
    ASSERT_TRUE(array->SetLength(4 * kGCElementRun));
    ZVObjectBase* again = NewStruct();
    Put(array, 4 * kGCElementRun - 1, again);
    CWeakRef* watchAgain = Watch(again);
    EXPECT_EQ(RunsReadBy(1), 1);
    EXPECT_FALSE(Freed(watchAgain));
    EXPECT_EQ(array->m_Array[4 * kGCElementRun - 1].pObj, again);
    EXPECT_TRUE(SlotsConsistent());
}

}  // namespace
