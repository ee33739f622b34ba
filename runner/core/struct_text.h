// The text form of plain structs: the body of the struct "toString" method.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;
class ZVStrBuilder;

// "{ ", then each set variable of the struct (self) in the order of its named-variable map as
// "name : value", separated by ", ", then " }"; a struct without variables gives "{  }". An
// undefined value is written "undefined", a struct already being converted as the quoted
// warning "Warning: recursive struct found".
void F_VQL_Object_prototype_toString(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                     RValue* args);

// Appends the set variables of one object (self or one of its prototypes) as the struct text
// writes them, "name : value" separated by ", "; getters run with self.
void AppendStructVariables(ZVStrBuilder& text, ZVObjectBase* level, ZVObjectBase* self);
