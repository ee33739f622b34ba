// Instances and the collector: an instance a room lets go of is freed once nothing refers to it,
// and one freed through the collector's thread is unlinked and gives up its slot on the main
// thread first.
#include <gtest/gtest.h>

#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/object_slots.h"
#include "runner/core/weak_ref.h"
#include "runner/object/with_obj_iterator.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/test_values.h"

namespace {

using instance_test::InstanceTest;

class InstanceCollectionTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        JS_ForgetPrototypes();
        g_NewObjGCgen = GC_GENERATIONS - 1;
        CreateGlobalObjects(0);
        g_NewObjGCgen = 0;
        m_object = AddObject("oThing");
    }
    void TearDown() override {
        EndGCThread();
        InstanceTest::TearDown();
        FreeAllObjects();
        DoFullGC();
        ResetGC();
        JS_ForgetPrototypes();
        g_pInstancePrototype = nullptr;
    }

    static CWeakRef* Watch(ZVObjectBase* object) {
        ScopedValue<int32_t> oldest(g_NewObjGCgen, GC_GENERATIONS - 1);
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
    g_pGlobal->SetVar(VarId("holder"), test_values::StructOf(holder));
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

    int32_t batches = g_ObjectGCbuildframe.load();
    DoGenerationalGC(0);
    ASSERT_TRUE(g_fDidGC);
    // The thread may still be at work: only the main thread's part is looked at.
    EXPECT_EQ(g_ObjectGCbuildframe.load(), batches + 1) << "handed to the thread";
    EXPECT_EQ(watch->m_pRef, nullptr);
    EXPECT_NE(g_slotObjects.Get(slot), static_cast<ZVObjectBase*>(instance));
    EXPECT_EQ(CInstance::ms_ID2Instance.Find(100999), nullptr);
    EXPECT_EQ(ObjectInstances(), 0);

    WaitForGCThread();
    ResetObjectGCList();
    EXPECT_EQ(g_ObjectsToGCSize, 0);
}

}  // namespace
