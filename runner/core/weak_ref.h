// The weak reference (object kind 6): a struct of class "WeakRef" whose "ref" property reads
// as its target while the target lives, and as undefined once the target has been freed. The
// target lists its weak references, which keeps them alive and lets it clear them when it goes.
#pragma once

#include "runner/core/object_base.h"

class CWeakRef : public ZVObjectBase {
public:
    // No target; a slot and the generation of new objects; class "WeakRef" with "ref".
    CWeakRef();
    ~CWeakRef() override;

    // Points at a new target, leaving the old target's list. The caller registers the weak
    // reference with the new target (AddWeakReference).
    void SetReference(ZVObjectBase* target);
    // The target is going: forget it (the object must be the target).
    void DetachReference(ZVObjectBase* object);

    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    void PreFree() override;

    ZVObjectBase* m_pRef = nullptr;  // the target, or null
};

// The "ref" getter: the target as a struct value, undefined when it is gone (or self is no weak
// reference). Indexing it raises "trying to index a property which is not an array".
void WeakRef_prop_GetRef(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc, RValue** args);

// The script constructor: a new struct of class "WeakRef" with the "ref" property and no
// target (its "ref" reads as undefined).
void JS_WeakRefObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                 RValue* args);

// The builtin "weak_ref_create": a weak reference to the one struct argument.
void F_WeakRefCreate(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

constexpr const char kWeakRefClassName[] = "WeakRef";
constexpr const char kWeakRefIndexError[] = "trying to index a property which is not an array";
constexpr const char kWeakRefCreateArgumentError[] = "invalid argument passed to weak_ref_create";
constexpr const char kWeakRefCreateCountError[] = "incorrect number of arguments to weak_ref_create";
