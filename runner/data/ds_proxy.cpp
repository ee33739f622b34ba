/*
 * Lets the collector reach objects held by data structures, which are not collected objects
 * themselves. A proxy is registered as a global root, and marking it calls the Mark4GC of the
 * structure it serves, which hands each value back to DS_MarkValue with the proxy as holder.
 * Detach cuts both ties, after which the collector may free the proxy.
 */
#include "runner/data/ds_proxy.h"

#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_priority.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"

DS_GCProxy::DS_GCProxy(int32_t type, void* structure)
    : ZVObjectBase(0, VALUE_UNSET), m_type(type), m_pStructure(structure) {
    TakeSlot();
    m_kind = OBJECT_KIND_CONTAINER;
    AddGlobalObject(this);
}

DS_GCProxy::~DS_GCProxy() = default;

bool DS_GCProxy::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    // The structure pointer is untyped, so the kind given to the constructor must name the very
    // class whose address was given with it; a wrong pair would cast to the wrong type here.
    switch (m_type) {
        case DS_KIND_MAP:
            static_cast<CDS_Map*>(m_pStructure)->Mark4GC(this);
            break;
        case DS_KIND_LIST:
            static_cast<CDS_List*>(m_pStructure)->Mark4GC(this);
            break;
        case DS_KIND_STACK:
            static_cast<CDS_Stack*>(m_pStructure)->Mark4GC(this);
            break;
        case DS_KIND_QUEUE:
            static_cast<CDS_Queue*>(m_pStructure)->Mark4GC(this);
            break;
        case DS_KIND_GRID:
            static_cast<CDS_Grid*>(m_pStructure)->Mark4GC(this);
            break;
        case DS_KIND_PRIORITY:
            static_cast<CDS_Priority*>(m_pStructure)->Mark4GC(this);
            break;
        default:  // detached
            break;
    }
    return true;
}

void DS_GCProxy::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void DS_GCProxy::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

void DS_GCProxy::Detach() {
    // No case in Mark4GC matches -1, so a marking pass that still meets this proxy does not touch
    // the structure, which may already be destroyed.
    m_type = -1;
    m_pStructure = nullptr;
    RemoveGlobalObject(this);
}

namespace {
ZVObjectBase* HeldObject(const RValue* value) {
    // These are the same three kinds as in DS_NeedsProxy. The lists must agree, or a structure
    // could hold an object without having a proxy to mark it.
    switch (value->Kind()) {
        case VALUE_ARRAY:
        case VALUE_STRUCT:
        case VALUE_ACCESSOR:
            return value->pObj;
        default:
            return nullptr;
    }
}
}  // namespace

void DS_MarkValue(RValue* value, ZVObjectBase* holder) {
    AddGCRefRValue(value, holder);
}

void DS_AddValueRoot(const RValue* value, CGCGeneration* generation) {
    if (ZVObjectBase* object = HeldObject(value); object != nullptr && generation != nullptr) {
        generation->AddRoot(object);
    }
}

void DS_MarkValueOnly(const RValue* value, uint32_t* bitmap, int32_t slotCount) {
    if (ZVObjectBase* object = HeldObject(value)) object->MarkThisOnly4GC(bitmap, slotCount);
}
