/*
 * Creates change-stamped collected objects, frees them together with their variables, and answers
 * whether one has changed since a given stamp.
 */
#include "runner/sequence/sequence_base.h"

SequenceClocks g_SequenceClocks;

CSequenceBaseClass::CSequenceBaseClass() : ZVObjectBase(0, VALUE_UNSET) {
    TakeSlot();
    changeIndex = GetCurrSeqObjChangeIndex();
    dirtyCheckIndex = changeIndex;
    GetNextSeqObjChangeIndex();
}

void CSequenceBaseClass::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void CSequenceBaseClass::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

bool CSequenceBaseClass::IsDirty(int32_t sinceIndex) {
    // An object stamped 5 leaves the clock at 6, so its first query runs UpdateDirtiness once.
    if (dirtyCheckIndex < g_SequenceClocks.changeIndex) {
        UpdateDirtiness();
        dirtyCheckIndex = g_SequenceClocks.changeIndex;
    }
    return sinceIndex < changeIndex;
}
