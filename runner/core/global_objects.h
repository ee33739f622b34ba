// The global objects: the global struct and the GC container it holds, which keeps alive every
// object registered with AddGlobalObject (instances in rooms, statics, prototypes, engine
// proxies) until it is removed (the container: gc_object_container.h).
#pragma once

#include "runner/core/object_base.h"

class GCObjectContainer;

struct GlobalObjects {
    // The global struct (self and other of the game-end scripts); null until the game data loads.
    ZVObjectBase* global = nullptr;
    GCObjectContainer* container = nullptr;
};
extern GlobalObjects g_GlobalObjects;

// Makes the global struct with `variableCount` variable slots (also the scope head,
// g_pScopeHead) and the container, stored in its variable "ObjectContainer"; with the collector
// enabled the global struct becomes a root of generation 4. The game-data loader calls it once
// the variable registry is set up.
void CreateGlobalObjects(int32_t variableCount);

// Keeps the object alive until it is removed; nothing before the container exists.
void AddGlobalObject(ZVObjectBase* object);
// Destroys an instance's physics body; then, when the container exists, forgets the object.
void RemoveGlobalObject(ZVObjectBase* object);

constexpr const char kObjectContainerVariable[] = "ObjectContainer";
