/*
 * Implements script structs whose "ref" property reads a target without owning it. The link has
 * two halves, the pointer in the weak reference and the entry in the target's list, and creation
 * sets both while teardown removes the entry before dropping the pointer. The getter turns the
 * pointer into a struct value, or undefined when there is no live target.
 */
#include "runner/core/weak_ref.h"

#include "runner/core/array_access.h"
#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/platform/assert_hook.h"

namespace {
constexpr const char kRefProperty[] = "ref";

// The set-up shared by weak references and the script constructor's structs.
void MakeWeakRefStruct(ZVObjectBase* object) {
    object->m_className = kWeakRefClassName;
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    // The same getter serves plain structs made by the script constructor, which have no m_pRef,
    // so it has to check the object's kind.
    object->SetProperty(kRefProperty, false, WeakRef_prop_GetRef, nullptr, 0);
}
}  // namespace

CWeakRef::CWeakRef() : ZVObjectBase(0, VALUE_UNSET) {
    m_kind = OBJECT_KIND_WEAKREF;
    TakeSlot();
    MakeWeakRefStruct(this);
}

// Detaches only if PreFree has not already done so; otherwise the pointer is null and the target
// is not touched.
CWeakRef::~CWeakRef() {
    if (m_pRef != nullptr) {
        m_pRef->DetachWeakReference(this);
        m_pRef = nullptr;
    }
}

// Changes this side only. Setting the same target again keeps its existing registration, and null
// simply detaches.
void CWeakRef::SetReference(ZVObjectBase* target) {
    if (m_pRef != nullptr && m_pRef != target) m_pRef->DetachWeakReference(this);
    m_pRef = target;
}

// A mismatch is reported and the current target kept. The caller's own list is not touched from
// here.
void CWeakRef::DetachReference(ZVObjectBase* object) {
    if (m_pRef != object) {
        AssertFailed("_pRef == pWeakRef", __FILE__, __LINE__);
        return;
    }
    m_pRef = nullptr;
}

// The target is still reachable through m_pRef here, so the list entry goes before the base class
// does its part.
void CWeakRef::PreFree() {
    if (m_pRef != nullptr) {
        m_pRef->DetachWeakReference(this);
        m_pRef = nullptr;
    }
    ZVObjectBase::PreFree();
}

void CWeakRef::Free(bool keepSmallMap) {
    PreFree();
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

// PreFree already ran on the main thread.
void CWeakRef::ThreadFree(bool keepSmallMap, GCContext* context) {
    // With m_pRef already cleared, the delete below does not reach into the target from this
    // thread.
    FreeVars(this, keepSmallMap, context);
    delete this;
}

void WeakRef_prop_GetRef(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    // Only a 64-bit integer other than the no-index marker counts as indexing. The error leaves
    // result as it was.
    if (argc >= 1 && args[0]->Kind() == VALUE_INT64 && args[0]->val64 != ARRAY_INDEX_NO_INDEX) {
        ZVErrorC(kWeakRefIndexError);
        return;
    }
    FREE_RValue(&result);
    // The kind is tested before the cast because self may be a plain struct with this property,
    // which then reads as undefined.
    ZVObjectBase* target = self != nullptr && self->m_kind == OBJECT_KIND_WEAKREF
                               ? static_cast<CWeakRef*>(self)->m_pRef
                               : nullptr;
    // A target the collector has found unreachable is gone, even before it is freed.
    if (target == nullptr || GCIsCondemned(target)) {
        RValue_SetUndefined(&result);
        return;
    }
    NoteHeldAsValue(target);
    result.pObj = target;
    result.flags = 0;
    result.kind = VALUE_STRUCT;
}

void JS_WeakRefObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVObjectBase* object =
        ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    MakeWeakRefStruct(object);
    FREE_RValue(&result);
    result.pObj = object;
    result.flags = 0;
    result.kind = VALUE_STRUCT;
}

// Either argument error returns before an object is made and leaves result unchanged.
void F_WeakRefCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 1) {
        ZVErrorC(kWeakRefCreateCountError);
        return;
    }
    if (args[0].Kind() != VALUE_STRUCT || args[0].pObj == nullptr) {
        ZVErrorC(kWeakRefCreateArgumentError);
        return;
    }
    ZVObjectBase* target = args[0].pObj;
    CWeakRef* weakRef = new CWeakRef();
    NoteHeldAsValue(target);
    weakRef->SetReference(target);
    // SetReference does not register anything, so without this call the target could not clear the
    // pointer when it goes.
    target->AddWeakReference(weakRef);
    FREE_RValue(&result);
    result.pObj = weakRef;
    result.flags = 0;
    result.kind = VALUE_STRUCT;
}
