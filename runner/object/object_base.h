// The collected object base of structs, instances, arrays and method values.
//
// Minimal form: named members are kept in a small list by name, and objects are never freed
// (every object stays on the all-objects list until exit). Variable slots by id, free lists
// and collection replace this when the variable registry and the collector exist.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CWeakRef;
struct ZVObjectMember;

enum : int32_t {
    OBJECT_KIND_STRUCT = 0,
    OBJECT_KIND_INSTANCE = 1,
    OBJECT_KIND_ACCESSOR = 2,
    OBJECT_KIND_SCRIPTREF = 3,
    OBJECT_KIND_PROPERTY = 4,
    OBJECT_KIND_ARRAY = 5,
    OBJECT_KIND_WEAKREF = 6,
    OBJECT_KIND_CONTAINER = 7,
};

class ZVObjectBase {
public:
    ZVObjectBase(int32_t slotCount, uint32_t newCellKind);
    virtual ~ZVObjectBase();
    ZVObjectBase(const ZVObjectBase&) = delete;
    ZVObjectBase& operator=(const ZVObjectBase&) = delete;

    static ZVObjectBase* Alloc(int32_t slotCount, uint32_t newCellKind, int32_t objectKind,
                               bool allocateSlots);

    // Named members; each does nothing on an object that is not extensible.
    void Add(const char* name, const RValue& value, uint32_t flags);
    void Add(const char* name, const char* text, uint32_t flags);
    void Add(const char* name, double number, uint32_t flags);
    void Add(const char* name, ZVObjectBase* object, uint32_t flags);
    RValue* FindValue(const char* name);  // own member or null
    bool HasValue(const char* name);
    bool IsExtensible() const { return (m_flags & 1) != 0; }

    RValue* m_slotArray = nullptr;
    ZVObjectBase* m_pFreeNext = nullptr;
    ZVObjectBase* m_pFreePrev = nullptr;
    ZVObjectBase* m_pPrototype = nullptr;
    const char* m_className = nullptr;
    void* m_getOwnPropertyHook = nullptr;
    void* m_deletePropertyHook = nullptr;
    void* m_defineOwnPropertyHook = nullptr;
    ZVObjectMember* m_pNamedVars = nullptr;
    CWeakRef** m_pWeakRefs = nullptr;
    uint32_t m_numWeakRefs = 0;
    int32_t m_numSlots = 0;
    uint32_t m_flags = 1;
    int32_t m_slotCapacity = 0;
    uint32_t m_reserved1 = 0;
    uint32_t m_markStamp = 0;
    int32_t m_gcGeneration = 0;
    uint32_t m_creationCounter = 0;
    int32_t m_slot = -1;
    int32_t m_kind = OBJECT_KIND_STRUCT;
    uint32_t m_newCellKind = VALUE_UNSET;
    uint32_t m_reserved2 = 0;

private:
    RValue* FindOrAddMember(const char* name);
};

// Reads a member through the prototype chain (minimal form of the object model's Get).
bool F_JS_Object_Get(ZVObjectBase* object, RValue* out, const char* name);

// The standard object constructor: a new extensible struct of the given class.
ZVObjectBase* JS_StandardBuiltInObjectConstructor(const char* className, ZVObjectBase* prototype);
