/*
 * Ties the global struct, its object container and the collector together. CreateGlobalObjects
 * builds both and hangs the container on the struct, so marking runs from the struct through the
 * container to the registered objects. Before that call, registering does nothing, and removing
 * only releases the object's engine resources.
 */
#include "runner/core/global_objects.h"

#include "runner/core/gc_generations.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_variables.h"
#include "runner/core/write_barrier.h"

GlobalObjects g_GlobalObjects;

namespace {
constexpr int32_t kGlobalRootGeneration = 4;
}  // namespace

GCObjectContainer::GCObjectContainer()
    : ZVObjectBase(g_ObjectBase.instanceVariables, VALUE_UNSET), m_pObjects(new ObjectSet()) {
    m_kind = OBJECT_KIND_CONTAINER;
    TakeSlot();
}

GCObjectContainer::~GCObjectContainer() {
    delete m_pObjects;
    m_pObjects = nullptr;
}

void GCObjectContainer::AddObject(ZVObjectBase* object) {
    // The object is its own key, so RemoveObject can find it from the pointer alone.
    m_pObjects->Insert(object, object);
    DeterminePotentialRoot(this, object);
}

void GCObjectContainer::RemoveObject(ZVObjectBase* object) {
    m_pObjects->Delete(object);
    // Shrinks once less than a quarter is in use: with m_curSize 64, 16 objects keep the size and
    // 15 shrink it.
    if (4 * m_pObjects->m_numUsed < m_pObjects->m_curSize) m_pObjects->Shrink();
}

bool GCObjectContainer::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // A false from the base ends the call before any registered object is handed to AddGCRefObj.
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    for (ObjectSet::Element& element : *m_pObjects) AddGCRefObj(element.v, false);
    return true;
}

void GCObjectContainer::Free(bool keepSmallMap) {
    // FreeVars needs the live object, so it comes before the delete; nothing may touch this object
    // afterwards.
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void GCObjectContainer::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

void CreateGlobalObjects(int32_t variableCount) {
    g_GlobalObjects.global = ZVObjectBase::Alloc(variableCount, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    g_GlobalObjects.global->m_pFreePrev = nullptr;  // the outermost scope
    g_GlobalVariables.scopeHead = g_GlobalObjects.global;
    g_GlobalObjects.container = new GCObjectContainer();
    g_GlobalObjects.global->Add(kObjectContainerVariable,
                                static_cast<ZVObjectBase*>(g_GlobalObjects.container), 0);
    if (g_GC.enabled) g_GCGens[kGlobalRootGeneration].AddRoot(g_GlobalObjects.global);
}

void AddGlobalObject(ZVObjectBase* object) {
    if (g_GlobalObjects.container == nullptr || object == nullptr) return;
    g_GlobalObjects.container->AddObject(object);
}

// An instance's physics body goes even when the object was never registered.
void RemoveGlobalObject(ZVObjectBase* object) {
    if (object != nullptr) object->ReleaseEngineResources();
    if (g_GlobalObjects.container != nullptr && object != nullptr)
        g_GlobalObjects.container->RemoveObject(object);
}
