/*
 * Brackets each test with a fresh set of global objects and a final full collection, and gives
 * tests helpers to make, link and watch objects. The global objects are made in the oldest
 * generation, after which new objects go to generation 0. A watch is itself a global object, so it
 * stays to tell whether its target was freed.
 */
#include "tests/support/collector_runtime.h"

#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/object_slots.h"
#include "runner/core/runner_state.h"
#include "runner/core/variable_registry.h"
#include "tests/support/scoped_value.h"

void CollectorTest::SetUp() {
    ObjectRuntimeTest::SetUp();
    JS_ForgetPrototypes();
    g_GC.newObjectGen = GC_GENERATIONS - 1;
    CreateGlobalObjects(0);
    g_GC.newObjectGen = 0;
    g_RunnerState.running = true;
}

// The thread is ended before objects are freed and the last collection runs. ResetGC comes after
// that collection, and the base class goes last because it was set up first.
void CollectorTest::TearDown() {
    EndGCThread();
    FreeAllObjects();
    g_GC.targetUseThread = g_GC.useThread = true;
    DoFullGC();
    ResetGC();
    JS_ForgetPrototypes();
    ObjectRuntimeTest::TearDown();
}

CWeakRef* CollectorTest::Watch(ZVObjectBase* object) {
    // In the oldest generation, so that watching adds nothing to the younger generations' roots.
    ScopedValue<int32_t> oldest(g_GC.newObjectGen, GC_GENERATIONS - 1);
    CWeakRef* watch = new CWeakRef();
    watch->SetReference(object);
    object->AddWeakReference(watch);
    AddGlobalObject(watch);
    return watch;
}

ZVObjectBase* CollectorTest::NewStruct(int32_t generation) {
    // A negative generation, the default, keeps the current one; 0 or above picks the generation
    // for this struct.
    ScopedValue<int32_t> newObjects(g_GC.newObjectGen, generation >= 0 ? generation : g_GC.newObjectGen);
    return JS_NewStandardObject();
}

void CollectorTest::Store(ZVObjectBase* holder, const char* name, ZVObjectBase* object) {
    RValue value{};
    SetStruct(value, object);
    Store(holder, name, value);
}

void CollectorTest::Store(ZVObjectBase* holder, const char* name, const RValue& value) {
    holder->SetVar(VarId(name), value);
}

void CollectorTest::StoreNumber(ZVObjectBase* holder, const char* name, double number) {
    RValue value;
    value.val = number;
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    Store(holder, name, value);
}

RValue* CollectorTest::Member(ZVObjectBase* holder, const char* name) {
    return holder->InternalReadZVVar(VarId(name));
}

bool CollectorTest::SlotsConsistent() {
    int32_t used = 0;
    for (int32_t slot = 0; slot < g_slotObjects.Capacity(); ++slot) {
        ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
        if (object == nullptr) continue;
        ++used;
        if (object->m_slot != slot) return false;
    }
    // The number of filled slots must also equal the table's own count, not just each object's
    // slot number.
    return used == g_slotObjects.Used();
}
