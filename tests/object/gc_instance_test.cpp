// Instances and the collector: an instance a room lets go of is freed once nothing refers to it,
// and one freed through the collector's thread is unlinked and gives up its slot on the main
// thread first. At a room's end an instance that no value ever held is freed at once; one that a
// value, a method or a weak reference holds stays, and its memory is not reused, until a
// collection finds it unreachable.
#include <gtest/gtest.h>

#include "runner/core/function_calls.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_builtins.h"
#include "runner/core/js_object.h"
#include "runner/core/object_slots.h"
#include "runner/core/weak_ref.h"
#include "runner/object/with_obj_iterator.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/recording_console.h"
#include "tests/support/test_values.h"

namespace {

using instance_test::InstanceTest;

class InstanceCollectionTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        JS_ForgetPrototypes();
        g_GC.newObjectGen = GC_GENERATIONS - 1;
        CreateGlobalObjects(0);
        g_GC.newObjectGen = 0;
        m_object = AddObject("oThing");
    }
    void TearDown() override {
        EndGCThread();
        InstanceTest::TearDown();
        FreeAllObjects();
        DoFullGC();
        ResetGC();
        JS_ForgetPrototypes();
        g_Instance.instancePrototype = nullptr;
    }

    static CWeakRef* Watch(ZVObjectBase* object) {
        ScopedValue<int32_t> oldest(g_GC.newObjectGen, GC_GENERATIONS - 1);
        CWeakRef* watch = new CWeakRef();
        watch->SetReference(object);
        object->AddWeakReference(watch);
        AddGlobalObject(watch);
        return watch;
    }

    // How many instances the walk over the object's instances yields.
    int ObjectInstances() {
        int count = 0;
        for (WithObjIterator it(m_object, nullptr, nullptr, true); *it != nullptr; it.Next()) ++count;
        return count;
    }

    int32_t m_object = -1;
    SavedGlobalRoots m_savedRoots;
};

TEST_F(InstanceCollectionTest, ARemovedInstanceLivesWhileAStructRefersToIt) {
    CInstance* instance = Place(m_object);
    int32_t id = instance->i_id;
    instance->SetVar(VarId("hp"), ZVRValue(7.0));
    ZVObjectBase* holder = JS_NewStandardObject();
    g_GlobalObjects.global->SetVar(VarId("holder"), test_values::StructOf(holder));
    holder->SetVar(VarId("who"), test_values::StructOf(instance));
    CWeakRef* watch = Watch(instance);

    m_room->DeleteInstance(instance, true);
    EXPECT_EQ(CInstance::ms_ID2Instance.Find(id), nullptr);
    DoFullGC();
    ASSERT_NE(watch->m_pRef, nullptr) << "still referred to";
    EXPECT_EQ(instance->InternalReadZVVar(VarId("hp"))->val, 7.0);

    holder->SetVar(VarId("who"), ZVRValue(0.0));
    DoFullGC();
    EXPECT_EQ(watch->m_pRef, nullptr);
}

// The thread frees only what the main thread has already unlinked: the instance leaves the
// id table and its object's lists and gives its slot back during the sweep, on the main thread.
TEST_F(InstanceCollectionTest, AnInstanceReleasedOnTheThreadGivesUpItsSlotOnTheMainThread) {
    CInstance* instance = CInstance::Alloc(0, 0, 100999, m_object, true);
    CInstance::ms_ID2Instance.Insert(instance->i_id, instance);
    int32_t slot = instance->m_slot;
    CWeakRef* watch = Watch(instance);
    ASSERT_EQ(ObjectInstances(), 1);
    StartGCThread();

    int32_t batches = Shared(g_GC.batchesHanded).load();
    DoGenerationalGC(0);
    ASSERT_TRUE(g_GCScheduler.didGC);
    // The thread may still be at work: only the main thread's part is looked at.
    EXPECT_EQ(Shared(g_GC.batchesHanded).load(), batches + 1) << "handed to the thread";
    EXPECT_EQ(watch->m_pRef, nullptr);
    EXPECT_NE(g_slotObjects.Get(slot), static_cast<ZVObjectBase*>(instance));
    EXPECT_EQ(CInstance::ms_ID2Instance.Find(100999), nullptr);
    EXPECT_EQ(ObjectInstances(), 0);

    WaitForGCThread();
    ResetObjectGCList();
    EXPECT_EQ(g_GC.batchSize, 0);
}

// ---------------------------------------------------------------------------------------------
// The room's end: freed at once, or left to the collector while something may still hold it.

ZVRValue& ReturnNothing(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;
}

// `self` as a value, the way scripts take it (the interpreter and compiled code both call this).
ZVRValue SelfValue(CInstance* instance) {
    ZVRValue value;
    F_JSThis(value, instance, nullptr, 0, nullptr);
    return value;
}

// What holds the instance when the room lets go of it; `drop` lets go of it again.
struct HoldCase {
    const char* name;
    void (*hold)(CInstance* instance, ZVRValue& local);
    void (*drop)(ZVRValue& local);
};

const HoldCase kHoldCases[] = {
    {"a global's value",
     [](CInstance* instance, ZVRValue&) {
         g_GlobalObjects.global->SetVar(VarId("held"), SelfValue(instance));
     },
     [](ZVRValue&) { g_GlobalObjects.global->SetVar(VarId("held"), ZVRValue(0.0)); }},
    {"a struct field",
     [](CInstance* instance, ZVRValue&) {
         ZVObjectBase* holder = JS_NewStandardObject();
         ZVRValue holderValue;
         SetStruct(holderValue, holder);
         g_GlobalObjects.global->SetVar(VarId("holder"), holderValue);
         holder->SetVar(VarId("who"), SelfValue(instance));
     },
     [](ZVRValue&) { g_GlobalObjects.global->SetVar(VarId("holder"), ZVRValue(0.0)); }},
    {"a method bound to it",
     [](CInstance* instance, ZVRValue&) {
         g_GlobalObjects.global->SetVar(VarId("method"), ZVMethod(instance, ReturnNothing));
     },
     [](ZVRValue&) { g_GlobalObjects.global->SetVar(VarId("method"), ZVRValue(0.0)); }},
    {"a weak reference",
     [](CInstance* instance, ZVRValue&) {
         ZVRValue target = SelfValue(instance);
         ZVRValue weak;
         F_WeakRefCreate(weak, nullptr, nullptr, 1, &target);
         g_GlobalObjects.global->SetVar(VarId("weak"), weak);
     },
     [](ZVRValue&) { g_GlobalObjects.global->SetVar(VarId("weak"), ZVRValue(0.0)); }},
    {"a value on the stack", [](CInstance* instance, ZVRValue& local) { local = SelfValue(instance); },
     [](ZVRValue& local) { local = ZVRValue(0.0); }},
};

TEST_F(InstanceCollectionTest, AtTheRoomsEndAnInstanceNoValueHeldIsFreedAtOnce) {
    CInstance* instance = Place(m_object);
    instance->SetVar(VarId("hp"), ZVRValue(7.0));
    int32_t slot = instance->m_slot;
    int32_t used = g_slotObjects.Used();

    m_room->ClearInstances();
    EXPECT_EQ(g_slotObjects.Get(slot), nullptr) << "freed without a collection";
    EXPECT_EQ(g_slotObjects.Used(), used - 1);
    EXPECT_EQ(ObjectInstances(), 0);
}

TEST_F(InstanceCollectionTest, AtTheRoomsEndAHeldInstanceStaysUntilACollectionFindsItUnreachable) {
    for (const HoldCase& held : kHoldCases) {
        SCOPED_TRACE(held.name);
        CInstance* instance = Place(m_object);
        instance->SetVar(VarId("hp"), ZVRValue(7.0));
        int32_t slot = instance->m_slot;
        ZVRValue local;
        held.hold(instance, local);

        m_room->ClearInstances();
        ASSERT_EQ(g_slotObjects.Get(slot), static_cast<ZVObjectBase*>(instance)) << "still held";
        // New instances do not take its memory, and it still reads as it was.
        for (int i = 0; i < 64; ++i) EXPECT_NE(Place(m_object), instance);
        m_room->ClearInstances();
        EXPECT_EQ(instance->InternalReadZVVar(VarId("hp"))->val, 7.0);

        held.drop(local);
        DoFullGC();
        EXPECT_NE(g_slotObjects.Get(slot), static_cast<ZVObjectBase*>(instance));
    }
}

// While a collection is under way its marks and lists may name the instance: the collector
// frees it.
TEST_F(InstanceCollectionTest, AtTheRoomsEndAnInstanceIsLeftToACollectionUnderWay) {
    CInstance* instance = Place(m_object);
    int32_t slot = instance->m_slot;
    {
        ScopedValue<int32_t> underWay(g_GC.state, 1);
        m_room->ClearInstances();
    }
    EXPECT_EQ(g_slotObjects.Get(slot), static_cast<ZVObjectBase*>(instance));
    DoFullGC();
    EXPECT_EQ(g_slotObjects.Get(slot), nullptr);
}

// What a new instance reads is its defaults, whatever the memory it was made in held before (an
// instance's memory is not zeroed first; at the room's end an unheld one's memory goes straight
// back to the next instances).
std::string DefaultsOf(CInstance* instance) {
    ConsoleRecording consoles;
    instance->Dump(dbg_csol);
    std::string text = consoles.debug.text;
    text.erase(0, text.find('\n') + 1);  // the id differs
    char rest[160];
    snprintf(rest, sizeof(rest), "flags %x death %lld mark %d mouse %d path %p skeleton %p listed %p %p %p",
             instance->m_Instflags, static_cast<long long>(instance->m_DeathFrame), instance->m_collisionMark,
             instance->m_nMouseOver, static_cast<void*>(instance->m_pPathAndTimeline),
             static_cast<void*>(instance->m_pSkeletonAnimation),
             static_cast<void*>(instance->m_collisionTestLink.m_pList),
             static_cast<void*>(instance->m_collisionDirtyLink.m_pList),
             static_cast<void*>(instance->m_handledLink.m_pList));
    return text + rest;
}

TEST_F(InstanceCollectionTest, AnInstanceMadeWhereAnotherWasFreedStartsWithItsDefaults) {
    CInstance* first = Place(m_object, 5, 6);
    std::string defaults = DefaultsOf(first);
    first->SetSpeed(3);
    first->SetImageScaleX(2);
    first->i_depth = -40;
    first->i_imagealpha = 0.25f;
    for (int32_t& timer : first->i_timer) timer = 9;
    first->m_Instflags |= INSTANCE_PRECISE | INSTANCE_WAS_OUTSIDE;
    m_room->ClearInstances();

    CInstance* next = Place(m_object, 5, 6);
    EXPECT_EQ(DefaultsOf(next), defaults);

    // The constructor alone gives the same in memory of all zero bits and of all one bits.
    std::string made[2];
    for (int i = 0; i < 2; ++i) {
        alignas(CInstance) unsigned char memory[sizeof(CInstance)];
        memset(memory, i == 0 ? 0x00 : 0xFF, sizeof(memory));
        auto* instance = ::new (memory) CInstance(5, 6, 100500, m_object, false);
        made[i] = DefaultsOf(instance);
        instance->~CInstance();
    }
    EXPECT_EQ(made[0], made[1]);
}

}  // namespace
