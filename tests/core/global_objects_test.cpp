/*
 * Tests how the global struct and its object container keep objects reachable for the collector,
 * and what removing an object undoes. CreateGlobalObjects makes both and stores the container as a
 * variable of the struct; AddGlobalObject and RemoveGlobalObject then work through
 * g_GlobalObjects.container. The fixture nulls both roots, so a test that needs a container has to
 * create it first. The generation set while the roots are made matters, because an older container
 * holding a younger object depends on the write barrier.
 */
#include "runner/core/global_objects.h"

#include <gtest/gtest.h>

#include "runner/core/gc_generations.h"
#include "runner/core/gc_object_container.h"
#include "runner/object/instance.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_world.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewStruct;

class GlobalObjectsTest : public ObjectRuntimeTest {
protected:
    void SetUp() override {
        ObjectRuntimeTest::SetUp();
        g_GlobalObjects.global = nullptr;
        g_GlobalObjects.container = nullptr;
    }

private:
    SavedGlobalRoots m_savedRoots;
};

// With a null container both calls must simply return; neither may create one on demand.
TEST_F(GlobalObjectsTest, NothingIsRegisteredBeforeTheContainerExists) {
    ZVObjectBase* object = NewStruct();
    AddGlobalObject(object);
    RemoveGlobalObject(object);
    EXPECT_EQ(g_GlobalObjects.container, nullptr);
}

TEST_F(GlobalObjectsTest, GlobalStructHoldsTheContainer) {
    {
        ScopedValue<int32_t> loadGeneration(g_GC.newObjectGen, 4);  // as the game-data load makes them
        CreateGlobalObjects(16);
    }
    ASSERT_NE(g_GlobalObjects.global, nullptr);
    ASSERT_NE(g_GlobalObjects.container, nullptr);
    EXPECT_EQ(g_GlobalObjects.global->m_numSlots, 16);
    EXPECT_EQ(g_GlobalObjects.global->m_gcGeneration, 4);
    EXPECT_EQ(g_GlobalObjects.container->m_kind, OBJECT_KIND_CONTAINER);
    EXPECT_TRUE(g_GCGens[4].IsRoot(g_GlobalObjects.global));
    RValue* held = g_GlobalObjects.global->FindValue("ObjectContainer");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Kind(), VALUE_STRUCT);
    EXPECT_EQ(held->pObj, g_GlobalObjects.container);
}

TEST_F(GlobalObjectsTest, RegisteredObjectsAreKeptUntilRemoved) {
    {
        ScopedValue<int32_t> loadGeneration(g_GC.newObjectGen, 4);  // as the game-data load makes them
        CreateGlobalObjects(0);
    }
    ZVObjectBase* young = NewStruct();
    AddGlobalObject(young);
    EXPECT_TRUE(g_GlobalObjects.container->Contains(young));
    EXPECT_TRUE(g_GCGens[0].IsRoot(young)) << "the container is older: the barrier records the object";

    ZVObjectBase* unregistered = NewStruct();
    RemoveGlobalObject(unregistered);
    EXPECT_TRUE(g_GlobalObjects.container->Contains(young));

    // With the 40 added here the container still holds at least 40 objects after young is removed,
    // too many for the store to shrink, so its size must equal the value read before.
    for (int i = 0; i < 40; ++i) AddGlobalObject(NewStruct());
    int32_t grown = g_GlobalObjects.container->m_pObjects->m_curSize;
    RemoveGlobalObject(young);
    EXPECT_FALSE(g_GlobalObjects.container->Contains(young));
    EXPECT_EQ(g_GlobalObjects.container->m_pObjects->m_curSize, grown) << "still more than a quarter used";
}

TEST_F(GlobalObjectsTest, ContainerMarksWhatItKeeps) {
    CreateGlobalObjects(0);
    ZVObjectBase* kept = NewStruct();
    AddGlobalObject(kept);
    // A new counter value begins a fresh mark pass, so the container does not count as already
    // marked.
    ++ZVObjectBase::ms_currentCounter;
    ASSERT_TRUE(g_GlobalObjects.container->Mark4GC(nullptr, 0));
    bool queued = false;
    // Marking the container puts its contents on the g_GC.refs queue; the whole queue is searched
    // because the position is not part of the contract.
    for (int32_t i = 0; i < g_GC.numRefs; ++i) queued |= g_GC.refs[i].pointer == kept;
    EXPECT_TRUE(queued);
}

TEST_F(GlobalObjectsTest, RemovingAnInstanceDestroysItsPhysicsBody) {
    CreateGlobalObjects(0);
    CInstance instance(0.0f, 0.0f, 100007, -1, false);
    // Declared after the instance, so the world is destroyed first, while the instance its body
    // was created for still exists.
    CPhysicsWorld world(0.1f, 30);
    CPhysicsFixture fixture(0);
    fixture.SetCircleShape(1.0f);
    ASSERT_EQ(world.CreateBody(&fixture, &instance, 0.0f, 0.0f, false), 0);
    RemoveGlobalObject(&instance);  // never registered: only the body goes
    EXPECT_EQ(instance.m_pPhysicsObject, nullptr);
    EXPECT_EQ(world.World()->GetBodyCount(), 0);
    EXPECT_FALSE(g_GlobalObjects.container->Contains(&instance));
}

}  // namespace
