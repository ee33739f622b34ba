/*
 * Keeps an object's named members in a singly linked list, searched linearly by exact name. The
 * Add overloads go through FindOrAddMember, which reuses an existing cell, so a name occurs at
 * most once per object and a repeated Add overwrites. F_JS_Object_Get searches the object's own
 * list first, then each prototype's. A cell of kind VALUE_UNSET exists but counts as absent to
 * HasValue and F_JS_Object_Get.
 */
#include "runner/object/object_base.h"

#include <cstring>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/object/write_barrier.h"

struct ZVObjectMember {
    ZVObjectMember* next;
    char* name;
    RValue value;
};

// Until the collector exists no object is freed; the list keeps every object reachable.
static std::vector<ZVObjectBase*>& AllObjects() {
    static std::vector<ZVObjectBase*>* objects = new std::vector<ZVObjectBase*>();
    return *objects;
}

ZVObjectBase::ZVObjectBase(int32_t slotCount, uint32_t newCellKind)
    : m_numSlots(slotCount), m_slotCapacity(slotCount), m_newCellKind(newCellKind) {}

ZVObjectBase::~ZVObjectBase() {
    while (m_pNamedVars) {
        ZVObjectMember* member = m_pNamedVars;
        m_pNamedVars = member->next;
        FREE_RValue(&member->value);
        ZVStrFree(member->name);
        delete member;
    }
}

// Records slotCount but allocates no slot array, whatever the last argument says.
ZVObjectBase* ZVObjectBase::Alloc(int32_t slotCount, uint32_t newCellKind, int32_t objectKind, bool) {
    ZVObjectBase* object = new ZVObjectBase(slotCount, newCellKind);
    object->m_kind = objectKind;
    AllObjects().push_back(object);
    return object;
}

// Returns the cell even when it is unset. The pointer stays valid while other members are added,
// since each member is its own allocation.
RValue* ZVObjectBase::FindValue(const char* name) {
    for (ZVObjectMember* member = m_pNamedVars; member; member = member->next) {
        if (strcmp(member->name, name) == 0) return &member->value;
    }
    return nullptr;
}

bool ZVObjectBase::HasValue(const char* name) {
    RValue* value = FindValue(name);
    return value && value->kind != VALUE_UNSET;
}

RValue* ZVObjectBase::FindOrAddMember(const char* name) {
    if (RValue* value = FindValue(name)) return value;
    ZVObjectMember* member = new ZVObjectMember{nullptr, ZVStrDup(name), {}};
    member->value.val64 = 0;
    member->value.flags = 0;
    // The kind must be set before returning, because some Add overloads call FREE_RValue on the
    // cell even when it is new.
    member->value.kind = m_newCellKind;
    // Appended, so members keep their order of creation.
    ZVObjectMember** tail = &m_pNamedVars;
    while (*tail) tail = &(*tail)->next;
    *tail = member;
    return &member->value;
}

void ZVObjectBase::Add(const char* name, const RValue& value, uint32_t flags) {
    if (!IsExtensible()) return;
    RValue* cell = FindOrAddMember(name);
    COPY_RValue(cell, &value);
    cell->flags = flags;
}

void ZVObjectBase::Add(const char* name, const char* text, uint32_t flags) {
    if (!IsExtensible()) return;
    RValue* cell = FindOrAddMember(name);
    // Releases the old value before it is overwritten; text may replace a value of another kind.
    FREE_RValue(cell);
    ZVSetString(cell, text);
    cell->flags = flags;
}

void ZVObjectBase::Add(const char* name, double number, uint32_t flags) {
    if (!IsExtensible()) return;
    RValue* cell = FindOrAddMember(name);
    FREE_RValue(cell);
    cell->val = number;
    cell->kind = VALUE_NUMBER;
    cell->flags = flags;
}

void ZVObjectBase::Add(const char* name, ZVObjectBase* object, uint32_t flags) {
    if (!IsExtensible()) return;
    RValue* cell = FindOrAddMember(name);
    FREE_RValue(cell);
    cell->pObj = object;
    cell->kind = VALUE_STRUCT;
    cell->flags = flags;
    // Runs once the cell holds the reference, with this object as the holder.
    DeterminePotentialRoot(this, object);
}

bool F_JS_Object_Get(ZVObjectBase* object, RValue* out, const char* name) {
    for (; object; object = object->m_pPrototype) {
        // An unset member does not hide a set one of the same name further up the chain.
        if (RValue* value = object->FindValue(name); value && value->kind != VALUE_UNSET) {
            COPY_RValue(out, value);
            return true;
        }
    }
    RValue_SetUndefined(out);
    return false;
}

ZVObjectBase* JS_StandardBuiltInObjectConstructor(const char* className, ZVObjectBase* prototype) {
    ZVObjectBase* object = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    // Only the pointer is kept, so the text must outlive the object.
    object->m_className = className;
    object->m_pPrototype = prototype;
    return object;
}
