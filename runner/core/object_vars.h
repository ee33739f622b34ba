// The checked raw access to a variable's cell for writing. Stores made into the cell name the
// top of the context stack as their holder, so the object must be there: open a
// ZVContextScope(object) first, or store with ZVObjectBase::SetVar, which names it itself.
// Debug builds report a cell taken without the object named (CheckStoreHolder), and the object
// is then kept as a root of the younger generations so nothing it comes to hold is freed early.
#pragma once

#include "runner/core/context_stack.h"
#include "runner/core/object_base.h"

inline RValue* ZVVarRefL(ZVObjectBase* object, int id) {
    if (GetContextStackTop() != object) [[unlikely]]
        CheckStoreHolder(object);
    return object->InternalGetZVVarRefL(id);
}
