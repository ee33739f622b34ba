// The collected object base of structs, instances, arrays, method values, weak references and
// the engine's script-visible objects. It keeps the object's variables (a slot array indexed by
// variable id, or a map from variable id to a cell of the value pool), its prototype and class
// name, the collector's bookkeeping and the weak references that point at it. Structs,
// accessors and properties are recycled through per-kind free lists.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
class CWeakRef;
class GCContext;
class ZVObjectBase;
// The engine's hash map (runner/platform/hash_map.h): an object holds its named variables in one.
template <typename Key, typename Value, int Bits>
class CHashMap;

enum : int32_t {
    OBJECT_KIND_STRUCT = 0,
    OBJECT_KIND_INSTANCE = 1,
    OBJECT_KIND_ACCESSOR = 2,
    OBJECT_KIND_SCRIPTREF = 3,
    OBJECT_KIND_PROPERTY = 4,
    OBJECT_KIND_ARRAY = 5,
    OBJECT_KIND_WEAKREF = 6,
    OBJECT_KIND_CONTAINER = 7,  // the GC container and the GC proxies
    // The sequence objects (runner/sequence): a sequence, a playing instance of one, a track of
    // any kind, an animation curve, its channel and control point, a keyframe store, a keyframe,
    // a keyframe's data (a track key) and the evaluated state of a track.
    OBJECT_KIND_SEQUENCE = 8,
    OBJECT_KIND_SEQUENCE_INSTANCE = 9,
    OBJECT_KIND_SEQUENCE_TRACK = 10,
    OBJECT_KIND_ANIMCURVE = 11,
    OBJECT_KIND_ANIMCURVE_CHANNEL = 12,
    OBJECT_KIND_ANIMCURVE_POINT = 13,
    OBJECT_KIND_KEYFRAME_STORE = 14,
    OBJECT_KIND_KEYFRAME = 15,
    OBJECT_KIND_TRACK_KEY = 16,
    OBJECT_KIND_TRACK_EVAL_NODE = 18,
    OBJECT_KIND_NINESLICE = 20,       // a sprite's nine-slice settings
    OBJECT_KIND_FILTERHOST = 21,      // the host of a filter effect
    OBJECT_KIND_EFFECTINSTANCE = 22,  // an effect as layers and scripts hold it
    OBJECT_KIND_SKELETONSKIN = 23,    // a skeleton skin as scripts hold it
    OBJECT_KIND_MAX = 24,             // kinds with a free list: 0 to 23
};

// m_flags bits.
enum : uint32_t {
    OBJECT_FLAG_EXTENSIBLE = 1,
    OBJECT_FLAG_DISPOSED = 2,  // the dispose hook has been called (cleared when marked again)
    // The object has been made a script value or a method's bound self (never cleared): an
    // object without it is referred to by no value (see NoteHeldAsValue).
    OBJECT_FLAG_HELD_AS_VALUE = 64,
};

struct ObjectBaseState {
    // Variable slots of a new struct (the instance variable count of the game data; set at load).
    int32_t instanceVariables = 0;
    // When on, a plain struct's "dispose" method is its dispose hook (initially on).
    bool shouldDispose = true;
};
extern ObjectBaseState g_ObjectBase;

// Get-own-property, delete-property and define-own-property hooks of the JavaScript-like layer.
using GetOwnPropertyFunc = void (*)(ZVObjectBase* object, RValue* out, const char* name);
using DeletePropertyFunc = bool (*)(ZVObjectBase* object, RValue* out, const char* name, bool strict);
// Define answers 1 when the property is as described, 0 when the change is rejected, 2 when it
// is rejected and the throw flag was given.
using DefineOwnPropertyFunc = int (*)(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise);

// Getter and setter of a property value: self, other, result, argument count, argument pointers.
// The getter receives one argument (the array index as an int64, 0x80000000 for none); the
// setter two (the value to store, then the index).
using PFUNC_PROPERTY = void (*)(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                                RValue** args);

class CInstanceBase {};

class ZVObjectBase : public CInstanceBase {
public:
    using NamedVarMap = CHashMap<int, RValue*, 3>;

    // Takes no slot and no generation: Alloc and the subclasses do that.
    ZVObjectBase(int32_t slotCount, uint32_t newCellKind);
    virtual ~ZVObjectBase();
    ZVObjectBase(const ZVObjectBase&) = delete;
    ZVObjectBase& operator=(const ZVObjectBase&) = delete;

    // A struct-like object of the given kind: from the kind's free list, else new. It takes a
    // slot and the generation of new objects.
    static ZVObjectBase* Alloc(int32_t slotCount, uint32_t newCellKind, int32_t objectKind,
                               bool allocateSlots);
    // Release paths of the collector: on the main thread, and on the collector's thread.
    static void Free(ZVObjectBase* object, bool keepSmallMap);
    static void ThreadFree(ZVObjectBase* object, bool keepSmallMap, GCContext* context);
    // The sweep's release on the main thread (after PreFree, the slot given back): as on the
    // collector's thread, the reference drops and array deletions go to the context, which the
    // sweep completes at its end, so that an object freed earlier in the sweep is still there
    // when a later one drops its reference to it; pooled kinds join the main free lists.
    static void SweepFree(ZVObjectBase* object, GCContext* context);
    // Deletes every object on the free lists (game end).
    static void FreeAll();

    // Cell for reading: own, else the prototype's (one level only), else a new own cell. A
    // property reads as its getter's result, in a nursery cell the caller must not release.
    virtual RValue* InternalGetZVVarRef(int id);
    // Cell for writing: own, else a new own cell holding a copy of the prototype's value.
    virtual RValue* InternalGetZVVarRefL(int id);
    virtual bool Mark4GC(uint32_t* bitmap, int32_t slotCount);
    virtual bool MarkThisOnly4GC(uint32_t* bitmap, int32_t slotCount);
    virtual bool MarkOnlyChildren4GC(uint32_t* bitmap, int32_t slotCount);
    virtual void Free(bool keepSmallMap);
    virtual void ThreadFree(bool keepSmallMap, GCContext* context);
    // Clears every weak reference that points at the object.
    virtual void PreFree();
    // The dispose hook while the game runs (a copy the caller releases), else an unset value.
    virtual RValue GetDispose();
    // False while no object can have a dispose hook (neither name is a registered variable).
    static bool DisposeHooksPossible();
    // Called when the object leaves the global object container, even one it never entered:
    // kinds that hold engine resources outside the collector (an instance's physics body) let go
    // of them here.
    virtual void ReleaseEngineResources() {}
    // The instance id when the object is an instance, else -1.
    virtual int32_t InstanceId() const { return -1; }

    // A new empty named-variable map (the old one, if any, is released).
    void AllocVars();
    // Own cell of the id, made (kind m_newCellKind) when missing.
    RValue* InternalGetZVVar(int id);
    // Own cell of the id, or null.
    RValue* InternalReadZVVar(int id);
    // Stores a copy of the value in the variable (the holder named to the write barrier).
    void SetVar(int id, const RValue& value);

    // By name: the own cell (made when missing), or null when the name has no id.
    RValue* FindValue(const char* name);
    // By name, registering the name when new.
    RValue* FindOrAllocValue(const char* name);
    bool HasValue(const char* name);
    // This object's variables become copies of the source's.
    void AssignVars(ZVObjectBase* source);
    bool IsExtensible() const { return (m_flags & OBJECT_FLAG_EXTENSIBLE) != 0; }

    // Named values; each does nothing on an object that is not extensible. The flags word is
    // stored in the cell's flags (property attributes).
    void Add(const char* name, ZVObjectBase* object, uint32_t flags);
    void Add(const char* name, bool value, uint32_t flags);
    void Add(const char* name, int value, uint32_t flags);
    void Add(const char* name, double value, uint32_t flags);
    void Add(const char* name, long long value, uint32_t flags);
    void Add(const char* name, const char* text, uint32_t flags);
    void Add(const char* name, void* pointer, uint32_t flags);
    void Add(const char* name, const RValue& value, uint32_t flags);
    void AddNull(const char* name, uint32_t flags);
    // A property value (getter and setter) under the name, shared (no owner) or owned by this
    // object; written even when the object is not extensible.
    void SetProperty(const char* name, bool shared, PFUNC_PROPERTY getter, PFUNC_PROPERTY setter,
                     uint32_t flags);

    void AddWeakReference(CWeakRef* weakRef);
    void DetachWeakReference(CWeakRef* weakRef);

    static ZVObjectBase* ms_pFreeList[OBJECT_KIND_MAX];
    static uint32_t ms_currentCounter;  // the collection counter; starts at 1

    RValue* m_slotArray = nullptr;
    ZVObjectBase* m_pFreeNext = nullptr;
    ZVObjectBase* m_pFreePrev = nullptr;
    ZVObjectBase* m_pPrototype = nullptr;
    const char* m_className = nullptr;  // not owned
    GetOwnPropertyFunc m_getOwnPropertyHook = nullptr;
    DeletePropertyFunc m_deletePropertyHook = nullptr;
    DefineOwnPropertyFunc m_defineOwnPropertyHook = nullptr;
    NamedVarMap* m_pNamedVars = nullptr;
    CWeakRef** m_pWeakRefs = nullptr;
    uint32_t m_numWeakRefs = 0;
    int32_t m_numSlots = 0;
    uint32_t m_flags = OBJECT_FLAG_EXTENSIBLE;
    int32_t m_slotCapacity = 0;
    uint32_t m_reserved1 = 0;  // not used by the object base
    uint32_t m_markStamp = 0;
    int32_t m_gcGeneration = 0;
    uint32_t m_creationCounter = 0;
    int32_t m_slot = -1;
    int32_t m_kind = OBJECT_KIND_STRUCT;
    uint32_t m_newCellKind = VALUE_UNSET;
    uint32_t m_reserved2 = 0;  // not used by the object base

    // Gives the slot back (the entry is emptied); m_slot becomes -1 and the generation 0. The
    // collector's sweep calls it on the main thread for objects it hands to its thread.
    void ReleaseSlot();

protected:
    // Takes a slot in the slot table and, with the collector enabled, the generation of new
    // objects (the subclasses' constructors call it).
    void TakeSlot();

private:
    RValue* NewCell(int id);
    void ReleaseNamedVars();
};

// Every place that makes a struct value or a method binding of an object pointer that did not
// come from a value (self, other, an engine look-up) calls this first. So an instance without the
// flag is held by no value, method, weak reference or stack entry, and a room that lets go of it
// may free it at once instead of leaving it to a collection (CRoom::ClearInstances).
inline void NoteHeldAsValue(ZVObjectBase* object) {
    if (object != nullptr) object->m_flags |= OBJECT_FLAG_HELD_AS_VALUE;
}

// Makes result a struct value of the object, releasing what it held (no reference is counted for
// structs).
inline void SetStruct(RValue& result, ZVObjectBase* object) {
    NoteHeldAsValue(object);
    FREE_RValue(&result);
    result.pObj = object;
    result.flags = 0;
    result.kind = VALUE_STRUCT;
}

// Releases the object's variables: the slot array is freed; every named cell is released and
// returned to the pool (on the collector's thread strings and arrays go to the context's list).
// With keepSmallMap a map of at most 8 entries stays with the object, emptied.
void FreeVars(ZVObjectBase* object, bool keepSmallMap, GCContext* context);

// A new extensible struct of the given class and prototype with the default property hooks (the
// object model's standard set-up with a class and prototype of the caller's choosing).
ZVObjectBase* JS_StandardBuiltInObjectConstructor(const char* className, ZVObjectBase* prototype);
