// Shared prototypes: script-visible engine classes publish their properties on one prototype
// struct per class, made on first use, which every object of the class has as its prototype.
#pragma once

#include "runner/core/object_base.h"

// One published property: its name and its getter and setter (either may be null).
struct PropListEntry {
    const char* name;
    PFUNC_PROPERTY getter;
    PFUNC_PROPERTY setter;
};

// Gives the object its class name, the extensible flag and the default hooks; with a prototype
// variable (kept by the calling class) the object's prototype becomes the class's shared
// prototype, made on first use: a struct of class `prototypeClassName` with "toString" and one
// shared property per entry of the list, kept alive as a global object. A prototype the current
// global objects do not hold (made before they existed, or theirs replaced) is made anew.
void JS_SharedPrototypeObjectConstructor(ZVObjectBase* object, ZVObjectBase** prototypeVariable,
                                         const char* className, const char* prototypeClassName,
                                         const PropListEntry* properties, int count);

// The text form of such objects: "{ ", the set variables of the object and then of each
// prototype up the chain as "name : value" (levels separated by ", "), then " }".
void F_Shared_prototype_toString(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                 RValue* args);
