#include "runner/object/write_barrier.h"

// Nothing to record until the generational collector exists.
void DeterminePotentialRoot(ZVObjectBase*, ZVObjectBase*) {}
ZVObjectBase* GetContextStackTop() {
    return nullptr;
}
