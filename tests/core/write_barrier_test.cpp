/*
 * Checks what is recorded when one object stores another, so that a collection of young objects
 * does not free something an older one holds. If the holder's generation is higher, the child
 * becomes a root of its own generation and the holder a root of the generations between them.
 * While an incremental collection runs, a child that tracing could miss is also queued in
 * g_GC.refs. Value copies take their holder from the top of the context stack, so a store has to
 * push it first.
 */
#include "runner/core/write_barrier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_vars.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using test_values::StructOf;

class WriteBarrierTest : public ObjectRuntimeTest {
protected:
    // A struct born in the given generation.
    static ZVObjectBase* StructIn(int32_t generation) {
        // An object takes its generation from newObjectGen when it is created, so the value is
        // changed just for this one creation.
        ScopedValue<int32_t> newObjectGeneration(g_GC.newObjectGen, generation);
        return test_values::NewStruct();
    }

    // The global struct, made as the game-data load makes it (in generation 4).
    static ZVObjectBase* MakeGlobal() {
        // Set back to 0 afterwards, so that objects created later without StructIn start young.
        g_GC.newObjectGen = 4;
        CreateGlobalObjects(0);
        g_GC.newObjectGen = 0;
        return g_GlobalObjects.global;
    }

    static std::array<int32_t, GC_GENERATIONS> RootCounts() {
        std::array<int32_t, GC_GENERATIONS> counts{};
        for (int32_t g = 0; g < GC_GENERATIONS; ++g) {
            // A generation may have no root map yet, which counts as 0.
            counts[g] = g_GCGens[g].m_pRoots ? g_GCGens[g].m_pRoots->m_numUsed : 0;
        }
        return counts;
    }

    // Starts an incremental collection of generation 0 over the slots [start, end).
    static void StartCollection(int32_t start, int32_t end) {
        // An object counts as marked when its m_markStamp equals this counter, so raising the
        // counter unmarks the existing objects at once.
        ++ZVObjectBase::ms_currentCounter;
        g_GC.state = 1;
        g_GC.collectingGen = 0;
        g_GC.rangeStart = start;
        g_GC.rangeEnd = end;
    }

    static bool Queued(ZVObjectBase* object) {
        for (int32_t i = 0; i < g_GC.numRefs; ++i) {
            if (g_GC.refs[i].pointer == object) return true;
        }
        return false;
    }

private:
    SavedGlobalRoots m_savedRoots;
};

TEST_F(WriteBarrierTest, YoungStructStoredInTheGlobalStructBecomesARoot) {
    ZVObjectBase* global = MakeGlobal();
    EXPECT_TRUE(g_GCGens[4].IsRoot(global)) << "the global struct is a root of generation 4";

    // The three ways game code stores into the global struct.
    ZVObjectBase* added = StructIn(0);
    global->Add("viaAdd", added, 0);
    ZVObjectBase* stored = StructIn(0);
    global->SetVar(VarId("viaSetVar"), StructOf(stored));
    ZVObjectBase* element = StructIn(0);
    {
        // InternalGetZVVarRefL hands out a cell for writing, so the global struct must be on the
        // context stack as its holder.
        ZVContextScope holder(global);
        ZVRValue value = StructOf(element);
        SET_RValue(global->InternalGetZVVarRefL(VarId("list")), &value, nullptr, 0);
    }

    for (ZVObjectBase* child : {added, stored}) {
        EXPECT_TRUE(g_GCGens[0].IsRoot(child));
        // The holder is in generation 4 and the children in 0, so the global struct is entered for
        // 1, 2 and 3, and the children themselves for 0.
        for (int32_t g = 1; g <= 3; ++g) EXPECT_TRUE(g_GCGens[g].IsRoot(global)) << "generation " << g;
        EXPECT_FALSE(g_GCGens[0].IsRoot(global));
    }
    // The element's holder is the new array (also generation 0): the array is the root.
    RValue* listCell = global->InternalReadZVVar(VarId("list"));
    ASSERT_EQ(listCell->Kind(), VALUE_ARRAY);
    EXPECT_TRUE(g_GCGens[0].IsRoot(listCell->pRefArray));
    EXPECT_FALSE(g_GCGens[0].IsRoot(element));
}

TEST_F(WriteBarrierTest, SameOrYoungerGenerationChangesNoRootMap) {
    struct Case {
        int32_t holder;
        int32_t child;
    };
    // In these pairs the holder is never older than the child. The store goes through Add and then
    // directly through the barrier, and neither may change a root count or, with no collection
    // running, queue anything.
    const Case cases[] = {{0, 0}, {2, 2}, {0, 3}, {1, 4}};
    for (const Case& c : cases) {
        ZVObjectBase* holder = StructIn(c.holder);
        ZVObjectBase* child = StructIn(c.child);
        auto before = RootCounts();
        holder->Add("child", child, 0);
        DeterminePotentialRoot(holder, child);
        EXPECT_EQ(RootCounts(), before) << c.holder << " holding " << c.child;
        EXPECT_EQ(g_GC.numRefs, 0);
    }
}

TEST_F(WriteBarrierTest, OlderHolderRecordsChildAndGenerationsBetween) {
    ZVObjectBase* holder = StructIn(3);
    ZVObjectBase* child = StructIn(1);
    DeterminePotentialRoot(holder, child);
    EXPECT_TRUE(g_GCGens[1].IsRoot(child));
    EXPECT_TRUE(g_GCGens[2].IsRoot(holder));
    EXPECT_FALSE(g_GCGens[1].IsRoot(holder));
    EXPECT_FALSE(g_GCGens[3].IsRoot(holder));
    EXPECT_FALSE(g_GCGens[0].IsRoot(child));
}

TEST_F(WriteBarrierTest, NothingWithoutCollectorOrWithNull) {
    ZVObjectBase* holder = StructIn(4);
    ZVObjectBase* child = StructIn(0);
    auto before = RootCounts();
    DeterminePotentialRoot(nullptr, child);
    DeterminePotentialRoot(holder, nullptr);
    {
        // Generation 4 holding generation 0 would normally record roots, so unchanged counts show
        // that the switch works.
        ScopedValue<bool> collector(g_GC.enabled, false);
        DeterminePotentialRoot(holder, child);
    }
    EXPECT_EQ(RootCounts(), before);
}

TEST_F(WriteBarrierTest, IncrementalCollectionQueuesAnUnmarkedChildOfAMarkedHolder) {
    ZVObjectBase* holder = StructIn(0);
    ZVObjectBase* child = StructIn(0);
    ZVObjectBase* unmarkedHolder = StructIn(0);
    // Slots need not follow the order of creation, so the range is taken from the smallest and
    // largest; the end is exclusive, hence the + 1.
    int32_t low = std::min({holder->m_slot, child->m_slot, unmarkedHolder->m_slot});
    int32_t high = std::max({holder->m_slot, child->m_slot, unmarkedHolder->m_slot});
    StartCollection(low, high + 1);

    // A holder in the range that is not yet marked will be traced later: nothing to do.
    unmarkedHolder->Add("child", child, 0);
    EXPECT_FALSE(Queued(child));

    holder->m_markStamp = ZVObjectBase::ms_currentCounter;  // already traced
    holder->Add("child", child, 0);
    EXPECT_TRUE(Queued(child)) << "the sweep would otherwise free it";
    EXPECT_NE(child->m_flags & OBJECT_FLAG_GC_QUEUED, 0u);
    int32_t entries = g_GC.numRefs;
    holder->Add("again", child, 0);
    EXPECT_EQ(g_GC.numRefs, entries) << "queued once";
}

TEST_F(WriteBarrierTest, IncrementalCollectionQueuesWhatAHolderOutsideTheRangeStores) {
    ZVObjectBase* outside = StructIn(0);
    ZVObjectBase* child = StructIn(0);
    ZVObjectBase* marked = StructIn(0);
    // The range covers the child's slot alone. The holder is outside it and will not be traced in
    // this collection, so the child must be queued at the store.
    StartCollection(child->m_slot, child->m_slot + 1);
    ASSERT_NE(outside->m_slot, child->m_slot);
    outside->Add("child", child, 0);
    EXPECT_TRUE(Queued(child));

    // Children outside the range, already marked, or older than the collected generation are
    // not swept by this collection and are not queued.
    ZVObjectBase* older = StructIn(2);
    ResetGCRefs();
    StartCollection(std::min(marked->m_slot, older->m_slot), std::max(marked->m_slot, older->m_slot) + 1);
    // Stamped after StartCollection, because that call raises the counter and an earlier stamp
    // would no longer count as marked.
    marked->m_markStamp = ZVObjectBase::ms_currentCounter;
    outside->Add("marked", marked, 0);
    outside->Add("older", older, 0);
    EXPECT_FALSE(Queued(marked));
    EXPECT_FALSE(Queued(older));
}

TEST_F(WriteBarrierTest, OlderHolderDuringACollectionQueuesTheChildEvenWhenTheHolderIsUnmarked) {
    ZVObjectBase* holder = StructIn(2);
    ZVObjectBase* child = StructIn(0);
    // Both slots are in the range, but a generation 0 collection does not trace a holder of
    // generation 2. Waiting for the holder, as with an unmarked young one, would lose the child.
    StartCollection(std::min(holder->m_slot, child->m_slot), std::max(holder->m_slot, child->m_slot) + 1);
    holder->Add("child", child, 0);
    EXPECT_TRUE(Queued(child));
    EXPECT_TRUE(g_GCGens[0].IsRoot(child));
    EXPECT_TRUE(g_GCGens[1].IsRoot(holder));
}

TEST_F(WriteBarrierTest, ValueCopiesNameTheContextStackTop) {
    ZVObjectBase* holder = StructIn(4);
    ZVObjectBase* child = StructIn(0);
    ZVRValue value = StructOf(child);
    RValue* cell = holder->InternalGetZVVarRefL(VarId("slot"));
    {
        ZVRValue loose(value);  // nothing pushed: a copy into a temporary records nothing
    }
    EXPECT_FALSE(g_GCGens[0].IsRoot(child));
    // ZVStoreValue pushes the holder around the copy, which is how the barrier learns that
    // generation 4 now holds the child.
    ZVStoreValue(holder, cell, value);
    EXPECT_TRUE(g_GCGens[0].IsRoot(child));
    EXPECT_EQ(g_Contexts.top, 0) << "the holder is popped again";
}

TEST_F(WriteBarrierTest, StoreWithoutHolderIsReportedAndTheHolderKeptAsRoot) {
    ZVObjectBase* holder = StructIn(3);
    AssertRecorder recorder;
    CheckStoreHolder(holder);
#ifndef NDEBUG
    ASSERT_EQ(recorder.Expressions().size(), 1u);
    EXPECT_EQ(recorder.Expressions()[0], "GetContextStackTop() == holder");
#endif
    // CheckStoreHolder is not given the child, so it enters the holder for each generation below
    // its own: 0, 1 and 2 for a holder in 3. This happens in release builds too, where nothing is
    // reported.
    for (int32_t g = 0; g < 3; ++g) EXPECT_TRUE(g_GCGens[g].IsRoot(holder)) << "generation " << g;
    EXPECT_FALSE(g_GCGens[3].IsRoot(holder));

    // Debug builds have one report by now and release builds may have none, so the count is
    // compared with itself and not with a fixed number.
    size_t reports = recorder.Expressions().size();
    ZVContextScope scope(holder);
    CheckStoreHolder(holder);
    EXPECT_EQ(recorder.Expressions().size(), reports) << "a named holder is fine";
}

TEST_F(WriteBarrierTest, CheckedCellForWritingWantsItsHolderNamed) {
    ZVObjectBase* self = StructIn(2);
    ZVObjectBase* child = StructIn(0);
    int id = VarId("held");
    AssertRecorder recorder;

    self->SetVar(id, StructOf(child));  // names the holder itself
    EXPECT_TRUE(g_GCGens[0].IsRoot(child));
    {
        ZVContextScope scope(self);
        ZVStoreValue(self, ZVVarRefL(self, id), ZVRValue(1));
    }
    EXPECT_TRUE(recorder.Expressions().empty());

    // The returned cell is dropped on purpose: asking for it without a holder on the stack is what
    // triggers the report.
    ZVVarRefL(self, id);  // nothing pushed
#ifndef NDEBUG
    EXPECT_EQ(recorder.Expressions().size(), 1u);
#endif
    EXPECT_TRUE(g_GCGens[1].IsRoot(self)) << "the fallback keeps what self holds reachable";
}

}  // namespace
