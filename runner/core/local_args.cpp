/*
 * Provides the out-of-line storage behind calls: heap blocks for argument cells that do not fit
 * inside a ZVLocalArgs, and struct objects holding local variables, linked through their prototype
 * to the captured scope.
 */
#include "runner/core/local_args.h"

#include "runner/core/gc_generations.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/write_barrier.h"

ZVRValue* ZVLocalArgs::AllocBlock(int n) {
    return static_cast<ZVRValue*>(ZVAlloc(static_cast<size_t>(n) * sizeof(RValue)));
}

void ZVLocalArgs::FreeBlock(ZVRValue* block) {
    ZVFree(block);
}

ZVObjectBase* ZVAllocLocalStackNew(int32_t count) {
    ZVObjectBase* locals = ZVObjectBase::Alloc(count, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    locals->m_className = kLocalsClassName;
    locals->m_pPrototype = nullptr;
    return locals;
}

ZVObjectBase* ZVAllocLocals(int32_t count, ZVObjectBase* scope) {
    ZVObjectBase* locals = ZVAllocLocalStackNew(count);
    if (scope != nullptr) {
        locals->m_pPrototype = scope;
        DeterminePotentialRoot(locals, scope);
    }
    return locals;
}

void ZVFreeLocals(ZVObjectBase* locals) {
    if (locals == nullptr) return;
    // The block leaves the collector's roots before its memory goes, or the roots would keep a
    // pointer to a freed object.
    RemoveGCRoot(locals);
    ZVObjectBase::Free(locals, false);
}

void MarkObjectAsCurrent(ZVObjectBase* object) {
    if (object != nullptr) object->m_markStamp = ZVObjectBase::ms_currentCounter;
}
