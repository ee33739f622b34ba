#include "runner/core/write_barrier.h"

#include "runner/core/script_array.h"

namespace {
bool InCollectedRange(const ZVObjectBase* object) {
    return object->m_slot >= g_GC.rangeStart && object->m_slot < g_GC.rangeEnd;
}
bool MarkedInThisCollection(const ZVObjectBase* object) {
    return object->m_markStamp >= ZVObjectBase::ms_currentCounter;
}
// A child the marking in progress has not reached yet. Once the marking has finished, an
// unmarked object of the range is unreachable, so nothing can store it.
bool Sweepable(const ZVObjectBase* child) {
    return g_GC.state == 1 && g_GC.phase == GC_PHASE_MARK && InCollectedRange(child) &&
           !MarkedInThisCollection(child) && child->m_gcGeneration <= g_GC.collectingGen;
}
// An older array now holds a younger object: the run of the element it was stored in (any run,
// when the cell is not one of its elements) is read by the collections of the generations between.
void NoteArrayElement(ZVObjectBase* holder, const RValue* cell, int32_t childGeneration) {
    if (holder->m_kind != OBJECT_KIND_ARRAY) return;
    auto* array = static_cast<RefDynamicArrayOfRValue*>(holder);
    if (cell != nullptr && array->m_Array != nullptr && cell >= array->m_Array &&
        cell < array->m_Array + array->length) {
        array->NoteYoungerElement(static_cast<int32_t>(cell - array->m_Array), childGeneration);
    } else {
        array->NoteElementsRewritten();
    }
}
}  // namespace

void DeterminePotentialRoot_Record(ZVObjectBase* holder, ZVObjectBase* child, const RValue* cell) {
    // A holder that is in the range and not yet marked will be traced later; any other holder
    // will not be, so what it now holds is queued.
    bool queued = false;
    if (Sweepable(child) && (MarkedInThisCollection(holder) || !InCollectedRange(holder))) {
        AddGCRefObj(child, false, holder, true);
        queued = true;
    }
    int32_t holderGeneration = GCEffectiveGeneration(holder);
    int32_t childGeneration = GCEffectiveGeneration(child);
    if (holderGeneration <= childGeneration) return;
    NoteArrayElement(holder, cell, childGeneration);
    // An older object now refers to a younger one: the child survives collections of its
    // generation, and the holder is traced by collections of the generations in between.
    if (childGeneration >= 0 && childGeneration < GC_GENERATIONS) g_GCGens[childGeneration].AddRoot(child);
    if (!queued && Sweepable(child)) AddGCRefObj(child, false, holder, true);
    for (int32_t g = childGeneration + 1; g < holderGeneration && g < GC_GENERATIONS; ++g) {
        if (g >= 0) g_GCGens[g].AddRoot(holder);
    }
}
