// The write barrier: every store of a reference to a collected object into another object
// reports the holder and the stored object, so that the generations' root maps and a
// collection in progress stay correct.
#pragma once

#include "runner/core/context_stack.h"
#include "runner/core/gc_generations.h"
#include "runner/core/object_base.h"

// The cases that record something: a collection in progress, or an older holder. `cell` is the
// cell the child was stored in, when the caller knows it (null otherwise).
void DeterminePotentialRoot_Record(ZVObjectBase* holder, ZVObjectBase* child, const RValue* cell);

// Nothing when the collector is off or either argument is null. The common case (the holder
// not older than the child, no collection in progress) costs two comparisons.
//
// With the cell the child was stored in: when the holder is an array and the cell one of its
// elements, an older array remembers the element's run, which is all the younger generations'
// collections then read of it (RefDynamicArrayOfRValue::m_runGenerations); without it, or for
// another cell, they read all of the array.
inline void DeterminePotentialRoot(ZVObjectBase* holder, ZVObjectBase* child, const RValue* cell = nullptr) {
    if (holder == nullptr || child == nullptr || !g_GC.enabled) return;
    if (g_GC.state == 0 && holder->m_gcGeneration <= child->m_gcGeneration) [[likely]]
        return;
    DeterminePotentialRoot_Record(holder, child, cell);
}
