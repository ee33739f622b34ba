// The builtin object_set_parent(object, parent): gives an object a new parent at run time.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Both arguments are read as 32-bit integers. Nothing happens when they are equal or when the
// first names no object. Otherwise the object loses its inherited events; a negative parent
// unlinks it from its parent, a parent naming no object raises "Setting a non-existing
// parent.", a descendant raises "Creating a cycle in the parent relation.", any other parent
// is linked; after unlinking or linking the object lists are rebuilt, and the object inherits
// its (new) ancestors' events again.
void F_ObjectSetParent(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
