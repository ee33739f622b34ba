// The instance lifecycle commands: creating (with PreCreate, the optional struct copy and
// Create, in that order), copying, changing object, destroying (Destroy, then Clean Up, then
// marked for the room's end-of-step removal), deactivating and reactivating, and counting.
// The builtins and the fast paths of compiled game code convert their arguments and call these.
#pragma once

#include <cstdint>

#include "runner/core/selectors.h"
#include "runner/object/instance.h"

class CInstanceQueue;

// The instance an object is, or null for any other object.
inline CInstance* AsInstance(ZVObjectBase* object) {
    return object != nullptr && object->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object)
                                                                       : nullptr;
}

// Creation: null when there is no current room (the layer forms do not check), when the object
// does not exist (a script error), or when the layer is missing.
CInstance* Command_Create(int32_t objectIndex, float x, float y);
CInstance* Command_Create_Depth(int32_t objectIndex, float x, float y, int32_t depth,
                                ZVObjectBase* sequenceInstance, ZVObjectBase* vars);
CInstance* Command_Create_Layer(int32_t objectIndex, float x, float y, int32_t layerId,
                                ZVObjectBase* sequenceInstance, ZVObjectBase* vars);
CInstance* Command_Create_Layer(int32_t objectIndex, float x, float y, const char* layerName,
                                ZVObjectBase* sequenceInstance, ZVObjectBase* vars);
// Copies the struct's variables into the instance; methods bound to the struct are rebound to
// the instance.
void ShallowCopyVars(CInstance* instance, ZVObjectBase* vars);
// A copy of the source with the next id, added to the room; with performEvents PreCreate and
// Create run on it. Null without a room.
CInstance* Command_Copy(CInstance* source, bool performEvents);

// Destroy and Clean Up once (a second call finds the Destroy bit), then marked.
void Command_Destroy(ZVObjectBase* object);
// instance_destroy's body for one instance: skips marked and deactivated instances; without
// the Destroy event only Clean Up runs.
void DoDestroy(CInstance* instance, bool runDestroyEvent, bool force);
// DoDestroy on every instance the selector denotes.
void DoInstanceDestroy(ZVObjectBase* self, ZVObjectBase* other, int32_t selector, bool runDestroyEvent,
                       bool force);
// Changes the instance's object; with events Destroy and Clean Up (unless Destroy has run),
// then the change, then PreCreate and Create of the new object.
void Command_Change(ZVObjectBase* object, int32_t objectIndex, bool runEvents);

// Activation.
void Command_DeactivateAll(ZVObjectBase* self, bool notMe);
void Command_DeactivateObject(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
void Command_DeactivateRegion(ZVObjectBase* self, float left, float top, float width, float height,
                              bool inside, bool notMe);
void Command_ActivateAll();
void Command_ActivateObject(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
void Command_ActivateRegion(float left, float top, float width, float height, bool inside);
// Whether a live instance of the object (or a descendant) waits in the activation queue.
bool Command_WaitingForActivation(int32_t objectIndex);

// The cached lists of live (of exactly deactivated) instances, rebuilt when dirty or when a
// visitor is given (each instance is passed to it before it is appended).
using InstanceVisitor = void (*)(CInstance* instance);
CInstanceQueue& GetActiveList(InstanceVisitor visitor);
CInstanceQueue& GetDeactiveList(InstanceVisitor visitor);
void InstanceRegionActivate(CInstance* instance);
void InstanceRegionDeactivate(CInstance* instance);

// Counting.
// The n-th live instance the selector denotes (from 0), or null.
CInstance* Command_InstanceFind(ZVObjectBase* self, ZVObjectBase* other, int32_t selector, int32_t n);
bool Command_InstanceExists(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// The number of live instances: self and other count 0 or 1.
int32_t Command_InstanceCount(ZVObjectBase* self, ZVObjectBase* other, int32_t selector);
// The number of live instances of all (-3), an id or an object (with pending changes and
// activations); 0 for other selectors and without a room.
int32_t Command_InstanceNumber(int32_t selector);
// The id of the n-th instance of the room's active list, or -4.
int32_t Command_InstanceIdGet(int32_t n);

// Whether the instance's object, or one of its ancestors, has the index.
bool InstanceOfObject(const CInstance* instance, int32_t objectIndex);
