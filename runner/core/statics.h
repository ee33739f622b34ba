// Static structs: the static variables of functions and constructors. A struct's static
// struct is its prototype, so statics are found through the prototype chain.
#pragma once

#include <cstdint>

class ZVObjectBase;

// Class name of the static structs of functions.
constexpr const char kStaticClassName[] = "[[Method]]";

// A new static struct (no prototype, extensible), kept alive as a global object.
ZVObjectBase* Code_CreateStatic(const char* className = kStaticClassName);

// The static struct of a function id: the game script 100000 + n, else the code entry with
// index n; null for ids below 100000 and ids naming neither. Created on first use.
ZVObjectBase* ZVVQL_GetStaticObject(int32_t functionId);
// A struct's static struct, and setting it.
ZVObjectBase* ZVVQL_GetStaticObject(ZVObjectBase* object);
void ZVVQL_SetStaticObject(ZVObjectBase* object, ZVObjectBase* staticObject);
// Names a struct's class once: later calls keep the first name.
void ZVVQL_SetObjectConstructorName(ZVObjectBase* object, const char* name);
