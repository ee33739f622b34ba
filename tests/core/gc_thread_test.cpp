#include "runner/core/gc_thread.h"

#include <gtest/gtest.h>

#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_context.h"
#include "runner/core/js_function.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/collector_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Str;

// Sweeps hand their objects to the collector's thread, which each test starts.
class CollectorThreadTest : public CollectorTest {
protected:
    void SetUp() override {
        CollectorTest::SetUp();
        StartGCThread();
        ASSERT_TRUE(GCThreadRunning());
    }

    // A collection of generation 0 whose sweep the thread has finished; the hand-back has not
    // run yet.
    static void CollectAndLetTheThreadFinish() {
        DoGenerationalGC(0);
        ASSERT_TRUE(g_GCScheduler.didGC);
        WaitForGCThread();
        ASSERT_TRUE(IsGCThreadDone());
    }
};

TEST_F(CollectorThreadTest, ASweepWithNothingToFreeLeavesTheThreadAsleep) {
    Store(g_GlobalObjects.global, "kept", NewStruct());
    DoFullGC();  // whatever the set-up left
    int32_t batches = Shared(g_GC.batchesHanded).load();
    Shared(g_GC.threadTimeUs).store(-1);  // no time the thread could measure
    DoGenerationalGC(0);
    EXPECT_TRUE(g_GCScheduler.didGC);
    EXPECT_EQ(Shared(g_GC.batchesHanded).load(), batches) << "no batch handed over";
    // The hand-off reports no time spent; a timed wake of the idle thread may since have stored
    // the length of its empty turn (0 or a few microseconds), never the value left before.
    EXPECT_GE(Shared(g_GC.threadTimeUs).load(), 0);
}

TEST_F(CollectorThreadTest, StringsOfFreedObjectsAreReleasedAtTheHandBackNotOnTheThread) {
    ZVRValue text = Str("held by the test too");
    ZVObjectBase* holder = NewStruct();
    Store(holder, "text", text);
    CWeakRef* watch = Watch(holder);
    ASSERT_EQ(text.pRefString->m_refCount, 2);

    int32_t batches = Shared(g_GC.batchesHanded).load();
    CollectAndLetTheThreadFinish();
    EXPECT_EQ(Shared(g_GC.batchesHanded).load(), batches + 1);
    EXPECT_TRUE(Freed(watch)) << "unlinked on the main thread by the sweep";
    EXPECT_EQ(text.pRefString->m_refCount, 2) << "the thread changes no reference count";
    EXPECT_GT(g_GCContext.m_decRefCount, 0);

    ResetObjectGCList();
    EXPECT_EQ(text.pRefString->m_refCount, 1);
    EXPECT_EQ(g_GCContext.m_decRefCount, 0);
    EXPECT_EQ(g_GC.batchSize, 0);
}

TEST_F(CollectorThreadTest, AnArrayFreedOnTheThreadKeepsItsMemoryUntilTheHandBack) {
    ZVRValue text = Str("element");
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    ASSERT_TRUE(array->SetLength(3));
    {
        ZVContextScope scope(array);
        COPY_RValue(&array->m_Array[1], &text);
    }
    CWeakRef* watch = Watch(array);

    CollectAndLetTheThreadFinish();
    EXPECT_TRUE(Freed(watch));
    ASSERT_EQ(g_GCContext.m_arrayCount, 1);
    EXPECT_EQ(g_GCContext.m_ppArrays[0], array) << "deleted only at the hand-back";
    EXPECT_EQ(array->length, 0) << "its elements were released or listed";
    EXPECT_EQ(text.pRefString->m_refCount, 2);

    ResetObjectGCList();
    EXPECT_EQ(g_GCContext.m_arrayCount, 0);
    EXPECT_EQ(text.pRefString->m_refCount, 1);
}

TEST_F(CollectorThreadTest, AStructFreedOnTheThreadIsReusedOnlyAfterTheHandBack) {
    ZVObjectBase* object = NewStruct();
    Store(object, "n", Str("value"));
    CWeakRef* watch = Watch(object);
    CollectAndLetTheThreadFinish();
    EXPECT_TRUE(Freed(watch));
    EXPECT_EQ(g_GC.threadFreeList[OBJECT_KIND_STRUCT], object) << "on the thread's own list";

    ZVObjectBase* before = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    EXPECT_NE(before, object);
    ResetObjectGCList();
    EXPECT_EQ(g_GC.threadFreeList[OBJECT_KIND_STRUCT], nullptr);
    ZVObjectBase* after = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    EXPECT_EQ(after, object);
    EXPECT_EQ(after->m_className, nullptr) << "nothing of its last use remains";
    EXPECT_EQ(after->m_getOwnPropertyHook, nullptr);
}

// Objects whose dispose method was asked for on the list get it called at the next collection's
// safe point.
int g_listedDisposals = 0;
void CountDisposal(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ++g_listedDisposals;
}

TEST_F(CollectorThreadTest, TheDisposeListIsProcessedAfterWaitingForTheThread) {
    g_listedDisposals = 0;
    ZVObjectBase* object = NewStruct();
    Store(g_GlobalObjects.global, "kept", object);
    Store(object, "dispose", JS_SetupFunction(CountDisposal, 0, false));
    AddObjectToDisposeList(object);
    AddObjectToDisposeList(nullptr);
    EXPECT_EQ(g_GC.toDisposeSize, 1);
    DoGenerationalGC(0);
    EXPECT_EQ(g_listedDisposals, 1);
    EXPECT_EQ(g_GC.toDisposeSize, 0);
    EXPECT_NE(object->m_flags & OBJECT_FLAG_DISPOSED, 0u) << "until the collector marks it again";
}

TEST_F(CollectorThreadTest, TheThreadIsJoinedWhenItEndsAndAPendingBatchIsFinishedFirst) {
    ZVRValue text = Str("last batch");
    ZVObjectBase* holder = NewStruct();
    Store(holder, "text", text);
    DoGenerationalGC(0);
    EndGCThread();
    EXPECT_FALSE(GCThreadRunning());
    EXPECT_TRUE(IsGCThreadDone());
    EXPECT_EQ(text.pRefString->m_refCount, 1) << "the batch was finished and handed back";
    EndGCThread();  // a second end does nothing

    // Without the thread, sweeps free on the main thread.
    CWeakRef* watch = Watch(NewStruct());
    DoGenerationalGC(0);
    EXPECT_TRUE(Freed(watch));
    EXPECT_EQ(g_GC.batchSize, 0);
}

}  // namespace
