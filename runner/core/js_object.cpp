/*
 * Implements property lookup, definition, assignment and deletion on script objects, plus array
 * objects whose elements live apart from their named members. A name resolves to a variable id
 * whose cell sits in the object's named map, while array elements sit in a separate store object
 * held in slot 1. Reads call a get-own hook at each prototype level until one yields something.
 * Writes pass JS_CanPut first and then end in a define hook, a setter or an element store.
 * Throughout, an unset value means "no such property" while undefined means "present, with no
 * value". Hook results are borrowed copies that must not be freed, whereas F_JS_Object_Get hands
 * out a value of its own.
 */
#include "runner/core/js_object.h"

#include <cstdlib>
#include <cstring>

#include "runner/core/builtin_args.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_builtins.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_function.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/struct_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/platform/memory_manager.h"

// Shared prototypes that new objects link to. JS_StandardObjectSetup accepts a null entry here, so
// an object made before the standard prototype is set simply has no prototype.
JsObjectState g_JsObject;

namespace {

constexpr uint32_t kEnumerable = RVFLAG_ENUMERABLE;
constexpr uint32_t kConfigurable = RVFLAG_CONFIGURABLE;
constexpr uint32_t kWritable = RVFLAG_WRITABLE;
constexpr uint32_t kToStringAttributes = 6;
constexpr int32_t kAccessorSlots = 2;
constexpr int32_t kElementStoreSlot = 1;
// Must stay above kElementStoreSlot, since StoreOf gives null for an object whose slot count does
// not reach that slot.
constexpr int32_t kArrayObjectSlots = 2;
// Kinds up to this one take part in the descriptor comparisons of define.
constexpr uint32_t kLastComparableKind = 15;

void SetUnset(RValue* value) {
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

bool IsSet(const RValue& value) {
    return value.Kind() != VALUE_UNSET;
}

bool IsStructValue(const RValue* value) {
    return value->Kind() == VALUE_STRUCT && value->pObj != nullptr;
}

// Both kinds are accepted because JS_SetAccessorFunction stores functions under VALUE_ACCESSOR,
// while ordinary function values carry VALUE_STRUCT. The object's own kind makes the decision.
bool IsFunctionValue(const RValue* value) {
    uint32_t kind = value->Kind();
    return (kind == VALUE_STRUCT || kind == VALUE_ACCESSOR) && value->pObj != nullptr &&
           value->pObj->m_kind == OBJECT_KIND_SCRIPTREF;
}

// The id a name has without registering it: a registered id, else a built-in variable's.
int ExistingId(const char* name) {
    if (name == nullptr) return -1;
    // Only looks the name up, so testing or deleting a property that was never used does not add
    // its name to the registry. The result is negative when neither lookup knows it.
    int id = Code_Variable_Find_Slot_From_Name(nullptr, name);
    return id >= 0 ? id : Variable_BuiltIn_Find(name);
}

// The object's own named cell of an id, or null.
RValue* NamedCellOf(ZVObjectBase* object, int id) {
    if (object->m_pNamedVars == nullptr || id < 0) return nullptr;
    ZVObjectBase::NamedVarMap::Element* element = object->m_pNamedVars->FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

// The own named cell of a name, registering the name and making the cell when missing.
RValue* NamedCellMade(ZVObjectBase* object, const char* name) {
    int id = Code_Variable_FindAlloc_Slot_From_Name(object, name);
    if (id < 0) return nullptr;
    return object->InternalGetZVVar(id);
}

// The hook is inherited: the nearest level that has one supplies it. Callers still pass it the
// object they are reading, so a hook found on a prototype reads the object's own properties and
// not those of the prototype.
GetOwnPropertyFunc GetOwnHookOf(const ZVObjectBase* object) {
    for (const ZVObjectBase* level = object; level != nullptr; level = level->m_pPrototype) {
        if (level->m_getOwnPropertyHook != nullptr) return level->m_getOwnPropertyHook;
    }
    return nullptr;
}

// Unlike the get-own hook this one is not searched for along the chain; an object without its own
// hook gets the default define.
DefineOwnPropertyFunc DefineHookOf(const ZVObjectBase* object) {
    return object->m_defineOwnPropertyHook != nullptr ? object->m_defineOwnPropertyHook
                                                      : JS_DefineOwnProperty_Internal;
}

// Copies a value into a cell with the copy rule; the holder is named to the write barrier.
void StoreInto(ZVObjectBase* holder, RValue* cell, const RValue* value) {
    ZVContextScope scope(holder);
    COPY_RValue(cell, value);
}

// Kinds that are not listed give 0, so callers check the kind first where a zero would mislead, as
// JSArrayPut does before it uses the result as an index.
double AsNumber(const RValue& value) {
    switch (value.Kind()) {
        case VALUE_NUMBER:
            return value.val;
        case VALUE_INT32:
        case VALUE_REF:
            return value.val32;
        case VALUE_INT64:
            return static_cast<double>(value.val64);
        default:
            return 0.0;
    }
}

// Equality of two values of the same kind as define compares them.
bool SameValueOfKind(const RValue& a, const RValue& b) {
    switch (a.Kind()) {
        case VALUE_NUMBER:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF:
            // This is plain floating-point equality: NaN differs from itself and 0 equals -0.
            return AsNumber(a) == AsNumber(b);
        case VALUE_STRING: {
            const char* x = a.pRefString != nullptr ? a.pRefString->m_text : nullptr;
            const char* y = b.pRefString != nullptr ? b.pRefString->m_text : nullptr;
            // A missing text equals only another missing text, which also keeps null pointers away
            // from strcmp.
            if (x == nullptr || y == nullptr) return x == y;
            return strcmp(x, y) == 0;
        }
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return true;
        case VALUE_STRUCT:
            return a.pObj == b.pObj;
        default:
            return false;
    }
}

// Status of a refused define: 2 when the caller asked for an error to be raised, else 0. Nothing
// is raised here; success is 1, so a caller must compare the status and not merely test it for
// non-zero.
int Reject(bool raise) {
    return raise ? 2 : 0;
}

// The element store of an Array or Arguments object, or null.
ZVObjectBase* StoreOf(ZVObjectBase* object) {
    if (object == nullptr || object->m_slotArray == nullptr || object->m_numSlots <= kElementStoreSlot)
        return nullptr;
    RValue& cell = object->m_slotArray[kElementStoreSlot];
    return cell.Kind() == VALUE_STRUCT ? cell.pObj : nullptr;
}

// A new element store: a struct whose slot array holds the elements (m_numSlots the length,
// m_slotCapacity the cells).
ZVObjectBase* NewElementStore() {
    ZVObjectBase* store = ZVObjectBase::Alloc(0, VALUE_UNDEFINED, OBJECT_KIND_STRUCT, false);
    store->m_numSlots = 0;
    store->m_slotCapacity = 0;
    return store;
}

// Resizes an element store's cells to exactly `capacity` (new cells unset).
void ResizeStore(ZVObjectBase* store, int32_t capacity) {
    // A capacity of zero releases the array and leaves a null pointer, the state a new store
    // starts in. The length is never adjusted here, and cells that are cut off are not released,
    // so a caller that shrinks must free those values and set m_numSlots itself.
    if (capacity <= 0) {
        MemoryManager::Free(store->m_slotArray);
        store->m_slotArray = nullptr;
        store->m_slotCapacity = 0;
        return;
    }
    void* grown = MemoryManager::ReAlloc(store->m_slotArray, sizeof(RValue) * static_cast<size_t>(capacity),
                                         __FILE__, __LINE__, false);
    if (grown == nullptr) std::abort();  // the failure hook has reported it
    store->m_slotArray = static_cast<RValue*>(grown);
    // Memory gained by the reallocation has no defined content; marking it unset lets later code
    // test and free these cells.
    for (int32_t i = store->m_slotCapacity; i < capacity; ++i) SetUnset(&store->m_slotArray[i]);
    store->m_slotCapacity = capacity;
}

// An element of a store, as a borrowed copy; undefined outside the length.
void ReadElement(ZVObjectBase* store, int64_t index, RValue* out) {
    // The bound is the length and not the capacity, so spare cells stay invisible. With length 2
    // and capacity 6, index 3 reads as undefined.
    if (store == nullptr || index < 0 || index >= store->m_numSlots) {
        RValue_SetUndefined(out);
        return;
    }
    *out = store->m_slotArray[index];
}

// Own named property of the object as the default hook reads it.
void ReadOwnNamed(ZVObjectBase* object, RValue* out, const char* name) {
    SetUnset(out);
    // Leaving early for an object without named members also avoids registering the name, which
    // the lookup below would do.
    if (object->m_pNamedVars == nullptr) return;
    int id = Code_Variable_FindAlloc_Slot_From_Name(object, name);
    if (RValue* cell = NamedCellOf(object, id)) *out = *cell;
}

ZVObjectBase* GetVQLPrototype() {
    // Built on the first request and kept in the shared state. After JS_ForgetPrototypes clears
    // the pointer, the next request builds a new one.
    if (g_JsObject.VQLPrototype == nullptr) {
        ZVObjectBase* prototype =
            ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        prototype->m_pPrototype = nullptr;
        prototype->m_className = kJSStructPrototypeClassName;
        prototype->m_flags |= OBJECT_FLAG_EXTENSIBLE;
        prototype->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
        g_JsObject.VQLPrototype = prototype;
        RValue function;
        function.pObj = JS_SetupFunction(F_VQL_Object_prototype_toString, 0, false);
        function.flags = kToStringAttributes;
        function.kind = VALUE_STRUCT;
        StoreInto(prototype, NamedCellMade(prototype, "toString"), &function);
        AddGlobalObject(prototype);
    }
    return g_JsObject.VQLPrototype;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

// Gives an object a slot array of at least `count` cells, the new ones unset (slot 0 of error
// and function objects, slot 1 of Array and Arguments objects).
void JS_EnsureSlots(ZVObjectBase* object, int32_t count) {
    // The slot count is trusted only when there is an array behind it; otherwise every cell is
    // initialised. The array may move, so references to cells taken before the call must be
    // fetched again.
    int32_t old = object->m_slotArray != nullptr ? object->m_numSlots : 0;
    // Only grows: an object that already has enough slots keeps its array and contents untouched.
    if (old >= count) return;
    void* grown = MemoryManager::ReAlloc(object->m_slotArray, sizeof(RValue) * static_cast<size_t>(count),
                                         __FILE__, __LINE__, false);
    if (grown == nullptr) std::abort();  // the failure hook has reported it
    object->m_slotArray = static_cast<RValue*>(grown);
    for (int32_t i = old; i < count; ++i) SetUnset(&object->m_slotArray[i]);
    object->m_numSlots = count;
    object->m_slotCapacity = count;
}

bool JS_IsIndexName(const char* name) {
    if (name == nullptr) return false;
    // An empty name passes because the loop finds nothing to refuse. JS_DeleteProperty tests for
    // that case itself.
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
    }
    return true;
}

bool JS_HasClass(const ZVObjectBase* object, const char* className) {
    return object != nullptr && object->m_className != nullptr && strcmp(object->m_className, className) == 0;
}

// Clears pointers only and destroys no object. Objects that already link to one of these
// prototypes keep their link.
void JS_ForgetPrototypes() {
    g_JsObject.VQLPrototype = nullptr;
    g_JsObject.ZVJSStandardBuiltInObjectPrototype = nullptr;
    g_JsObject.JS_Standard_Builtin_Array_Prototype = nullptr;
    g_JsObject.JS_Standard_Builtin_Function_Prototype = nullptr;
    JS_ForgetLengthSlot();
}

// Puts an already allocated object into the standard state. JS_NewArrayObject runs this first and
// then replaces the class, prototype and two of the hooks, so the order there matters.
void JS_StandardObjectSetup(ZVObjectBase* object) {
    object->m_className = kJSObjectClassName;
    object->m_pPrototype = g_JsObject.ZVJSStandardBuiltInObjectPrototype;
    if (object->m_pPrototype != nullptr) DeterminePotentialRoot(object, object->m_pPrototype);
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    object->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
    object->m_deletePropertyHook = JS_DeleteProperty;
    object->m_defineOwnPropertyHook = JS_DefineOwnProperty_Internal;
}

ZVObjectBase* JS_NewStandardObject() {
    ZVObjectBase* object =
        ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    JS_StandardObjectSetup(object);
    return object;
}

void JS_GenericObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    // A struct already placed in the result takes precedence over self; when neither exists the
    // call does nothing.
    ZVObjectBase* object = result.Kind() == VALUE_STRUCT && result.pObj != nullptr ? result.pObj : self;
    if (object == nullptr) return;
    object->m_className = kJSObjectClassName;
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    object->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
    object->m_deletePropertyHook = JS_DeleteProperty;
    object->m_defineOwnPropertyHook = JS_DefineOwnProperty_Internal;
    object->m_pPrototype = GetVQLPrototype();
    DeterminePotentialRoot(object, object->m_pPrototype);
}

// ---------------------------------------------------------------------------------------------
// The default hooks

void JS_DefaultGetOwnProperty(ZVObjectBase* object, RValue* out, const char* name) {
    ReadOwnNamed(object, out, name);
}

bool JS_DeleteProperty(ZVObjectBase* object, RValue* out, const char* name, bool strict) {
    bool deleted = false;
    // The name must be non-empty, all digits and used on an Array or Arguments object to address
    // an element. Any other combination is handled as a named property.
    if (name != nullptr && name[0] != '\0' && JS_IsIndexName(name) &&
        (JS_HasClass(object, kJSArrayClassName) || JS_HasClass(object, kJSArgumentsClassName))) {
        ZVObjectBase* store = StoreOf(object);
        long index = atol(name);
        if (store != nullptr && index >= 0 && index < store->m_numSlots) {
            RValue* cell = &store->m_slotArray[index];
            FREE_RValue(cell);
            // Deleting leaves a hole and does not move later elements: removing "1" from three
            // elements keeps the length at 3 and makes index 1 read as undefined. An index outside
            // the length reports false.
            RValue_SetUndefined(cell);
            deleted = true;
        }
    } else {
        RValue* cell = NamedCellOf(object, ExistingId(name));
        // Deleting a property that is not there counts as success.
        if (cell == nullptr || cell->Kind() == VALUE_UNSET) {
            deleted = true;
        } else if ((cell->flags & kConfigurable) != 0) {
            FREE_RValue(cell);
            // The cell stays in the map but becomes unset, which the lookups treat as a missing
            // property, so a read goes on to the prototypes again.
            SetUnset(cell);
            deleted = true;
        } else if (strict) {
            ZVErrorC(kJSDeleteNonConfigurableError);
        }
    }
    // The outcome is reported twice, as a script boolean in out and as the return value. Any value
    // out held before is released first.
    FREE_RValue(out);
    out->val = deleted ? 1.0 : 0.0;
    out->flags = 0;
    out->kind = VALUE_BOOL;
    return deleted;
}

int JS_DefineOwnProperty_Internal(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise) {
    ZVContextScope scope(object);
    RValue current;
    // The current value comes through the get-own hook and not straight from the map, so it is a
    // borrowed copy and is never freed here.
    JS_GetOwnProperty(object, &current, name);
    uint32_t currentKind = current.Kind();
    // An undefined current value is treated like a missing one: the object has to be extensible,
    // and the attribute checks further down are not applied.
    if (currentKind == VALUE_UNSET || currentKind == VALUE_UNDEFINED) {
        if (!object->IsExtensible()) return Reject(raise);
        RValue* cell = NamedCellMade(object, name);
        if (cell == nullptr) return 1;
        COPY_RValue(cell, descriptor);
        return 1;
    }
    // An unset descriptor asks for no change, so an existing property is left alone and the call
    // succeeds.
    if (descriptor->Kind() == VALUE_UNSET) return 1;

    uint32_t descriptorKind = descriptor->Kind();
    // Repeating a definition with equal kind, value and attributes succeeds early, even on a
    // property that may not be changed.
    if (currentKind == descriptorKind && currentKind <= kLastComparableKind &&
        SameValueOfKind(current, *descriptor) && current.flags == descriptor->flags)
        return 1;
    bool configurable = (current.flags & kConfigurable) != 0;
    // A non-configurable property can neither become configurable again nor gain enumerability.
    if (!configurable) {
        if ((descriptor->flags & kConfigurable) != 0) return Reject(raise);
        if ((descriptor->flags & kEnumerable) != 0 && (current.flags & kEnumerable) == 0)
            return Reject(raise);
    }
    uint32_t flags = descriptor->flags;
    bool currentAccessor = JS_IsAccessorValue(&current);
    bool descriptorAccessor = JS_IsAccessorValue(descriptor);
    if (currentAccessor != descriptorAccessor) {
        if (!configurable) return Reject(raise);
        // When a property changes between data and accessor, enumerable and configurable survive
        // only if both the old and the new attributes have them; other bits come from the
        // descriptor. For example, an old property that is only configurable, redefined as
        // enumerable and configurable, ends up configurable but not enumerable.
        flags = descriptor->flags & (current.flags | ~(kEnumerable | kConfigurable));
    } else if (currentAccessor) {
        ZVErrorC(kJSBothAccessorsError);
        return Reject(raise);
    } else if (!configurable && (current.flags & kWritable) == 0) {
        if ((descriptor->flags & kWritable) != 0) return Reject(raise);
        if (currentKind != descriptorKind || currentKind > kLastComparableKind) return Reject(raise);
        if (!SameValueOfKind(current, *descriptor)) return Reject(raise);
    }
    RValue* cell = NamedCellOf(object, ExistingId(name));
    // The hook may have produced the current value from somewhere other than a named cell; the
    // property is then added as a new member.
    if (cell == nullptr) {
        object->Add(name, *descriptor, flags);
        return 1;
    }
    COPY_RValue(cell, descriptor);
    // Set after the copy so that the computed attributes win over those the descriptor carries.
    cell->flags = flags;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Access through the chain

void JS_GetOwnProperty(ZVObjectBase* object, RValue* out, const char* name) {
    SetUnset(out);
    if (object == nullptr) return;
    if (GetOwnPropertyFunc hook = GetOwnHookOf(object)) hook(object, out, name);
}

// Undefined counts as found and ends the climb; only an unset result moves on to the next
// prototype. An accessor is returned as the accessor object itself, without running its getter.
void JS_GetProperty(ZVObjectBase* object, RValue* out, const char* name) {
    SetUnset(out);
    for (ZVObjectBase* level = object; level != nullptr; level = level->m_pPrototype) {
        GetOwnPropertyFunc hook = GetOwnHookOf(level);
        if (hook == nullptr) return;  // no level from here up has a hook
        hook(level, out, name);
        if (IsSet(*out)) return;
    }
}

// A property holding undefined exists, and no getter runs, because the test looks only at whether
// the lookup returned something.
bool JS_HasProperty(ZVObjectBase* object, const char* name) {
    RValue found;
    JS_GetProperty(object, &found, name);
    return IsSet(found);
}

// Reads for script use: it searches the chain, runs a getter with the original object as its
// subject, and gives out a value of its own. It returns false only when no level has the property,
// so a true result can still come with undefined, for instance from an accessor without a getter.
bool F_JS_Object_Get(ZVObjectBase* object, RValue* out, const char* name) {
    RValue found;
    JS_GetProperty(object, &found, name);
    FREE_RValue(out);
    RValue_SetUndefined(out);
    if (!IsSet(found)) return false;
    if (JS_IsAccessorValue(&found)) {
        const RValue& getter = found.pObj->m_slotArray[0];
        if (getter.Kind() != VALUE_UNDEFINED && getter.Kind() != VALUE_UNSET)
            Call_Accessor_Get(object, out, &found);
        return true;
    }
    out->kind = found.kind;
    out->flags = found.flags;
    // The value found is borrowed. Counted kinds go through the copy routine so that out gets its
    // own share, while for the others copying the raw 64 bits is enough.
    if (KIND_IsCounted(found.kind)) {
        COPY_RValue_do__Post(out, &found);
    } else {
        out->val64 = found.val64;
    }
    return true;
}

// An own accessor permits writing only if it has a setter, and an own value decides by its
// writable bit. An own undefined falls through; since JS_GetProperty starts at the object itself
// it meets that undefined again, so the extensible flag decides.
bool JS_CanPut(ZVObjectBase* object, const char* name) {
    RValue own;
    JS_GetOwnProperty(object, &own, name);
    if (JS_IsAccessorValue(&own)) {
        uint32_t setter = own.pObj->m_slotArray[1].Kind();
        return setter != VALUE_UNSET && setter != VALUE_UNDEFINED;
    }
    if (own.Kind() != VALUE_UNDEFINED && own.Kind() != VALUE_UNSET) return (own.flags & kWritable) != 0;
    if (object->m_pPrototype != nullptr) {
        RValue inherited;
        JS_GetProperty(object, &inherited, name);
        if (IsSet(inherited)) {
            if (inherited.Kind() == VALUE_UNDEFINED || JS_IsAccessorValue(&inherited))
                return object->IsExtensible();
            return (inherited.flags & kWritable) != 0;
        }
    }
    return object->IsExtensible();
}

namespace {
// Stores a value at the array element an index name (JS_IsIndexName) names.
void PutElementByName(ZVObjectBase* object, const char* name, RValue* value) {
    RValue array;
    NoteHeldAsValue(object);
    array.pObj = object;
    array.flags = 0;
    array.kind = VALUE_STRUCT;
    // The index is handed over as a number because JSArrayPut stores a string index as a named
    // member and not as an element.
    RValue index;
    index.val = static_cast<double>(atol(name));
    index.flags = 0;
    index.kind = VALUE_NUMBER;
    JSArrayPut(&array, &index, value);
}
}  // namespace

void JS_Object_Put(ZVObjectBase* object, RValue* value, const char* name, bool raise) {
    if (!JS_CanPut(object, name)) {
        if (raise) ZVErrorC(kJSNoMessageError);
        return;
    }
    RValue own;
    JS_GetOwnProperty(object, &own, name);
    // Undefined passes this test, which is how arrays grow through assignment. Writing "5" to an
    // array of length 2 gets undefined from the get-own hook, arrives here as an own value and
    // reaches PutElementByName, which extends the store.
    if (IsSet(own) && !JS_IsAccessorValue(&own)) {
        RValue descriptor = *value;
        // Assignment changes the value only, so the attributes the property already has are
        // carried into the define call.
        descriptor.flags = own.flags;
        if (JS_HasClass(object, kJSArgumentsClassName)) {
            JS_Argument_Put(object, &descriptor, name);
        } else if (!JS_HasClass(object, kJSArrayClassName)) {
            DefineHookOf(object)(object, name, &descriptor, raise);
        } else if (JS_IsIndexName(name)) {
            // The original value is passed on, not the descriptor, because SetArrayEntry gives
            // elements fixed attributes anyway.
            PutElementByName(object, name, value);
        } else {
            DefineHookOf(object)(object, name, &descriptor, false);
        }
        return;
    }
    RValue inherited;
    // The search starts at the object itself, so it also finds an own accessor that the branch
    // above skipped. The setter receives the object being written to, not the prototype that holds
    // the accessor.
    JS_GetProperty(object, &inherited, name);
    if (JS_IsAccessorValue(&inherited)) {
        Call_Accessor_Set(object, value, &inherited);
        return;
    }
    RValue descriptor = *value;
    // A property created by assignment, possibly hiding an inherited one, gets the standard
    // attributes whatever flags the value carried.
    descriptor.flags = JS_ATTRIBUTES_PUT;
    DefineHookOf(object)(object, name, &descriptor, raise);
}

int JS_DefineOwnProperty(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise) {
    return DefineHookOf(object)(object, name, descriptor, raise);
}

int JS_DefineOwnPropertyRV(ZVObjectBase* object, RValue* name, RValue* descriptor, bool raise) {
    RValue text;
    RValue_SetUndefined(&text);
    // A name that cannot be turned into text is refused with the same status as a forbidden
    // define. The converted string is released on both paths, after the define call has finished
    // using its text.
    if (F_JS_ToString(&text, name) != 0 || text.Kind() != VALUE_STRING || text.pRefString == nullptr) {
        FREE_RValue(&text);
        return Reject(raise);
    }
    int status = JS_DefineOwnProperty(object, text.pRefString->m_text, descriptor, raise);
    FREE_RValue(&text);
    return status;
}

// ---------------------------------------------------------------------------------------------
// Descriptors and accessors

bool JS_IsAccessorValue(const RValue* value) {
    // The check covers the slot array and its size, so code that got true may read slots 0
    // (getter) and 1 (setter) without further tests.
    return IsStructValue(value) && value->pObj->m_kind == OBJECT_KIND_ACCESSOR &&
           value->pObj->m_slotArray != nullptr && value->pObj->m_numSlots >= kAccessorSlots;
}

ZVObjectBase* JS_NewAccessorObject() {
    ZVObjectBase* accessor = ZVObjectBase::Alloc(kAccessorSlots, VALUE_UNSET, OBJECT_KIND_ACCESSOR, true);
    // Both functions start out unset, which F_JS_Object_Get and JS_CanPut read as "no getter" and
    // "no setter".
    for (int32_t i = 0; i < kAccessorSlots; ++i) SetUnset(&accessor->m_slotArray[i]);
    return accessor;
}

void JS_SetAccessorFunction(ZVObjectBase* accessor, int32_t slot, ZVObjectBase* function) {
    RValue& cell = accessor->m_slotArray[slot];
    if (function == nullptr) {
        SetUnset(&cell);
        return;
    }
    cell.pObj = function;
    cell.flags = 0;
    // The kind marks the function as belonging to an accessor; F_JS_FromPropertyDescriptor turns
    // it back into a plain struct before showing it to a script.
    cell.kind = VALUE_ACCESSOR;
    DeterminePotentialRoot(accessor, function);
}

bool JS_IsAccessorDescriptor(const RValue* descriptor) {
    return JS_IsAccessorValue(descriptor);
}

bool JS_IsDataDescriptor(const RValue* descriptor) {
    return IsSet(*descriptor) && !JS_IsAccessorValue(descriptor);
}

// The three descriptor tests exclude one another: unset is generic, an accessor object is an
// accessor descriptor, and everything else is data.
bool JS_IsGenericDescriptor(const RValue* descriptor) {
    return !IsSet(*descriptor);
}

// Turns a script object such as {value: 3, writable: true} into a value whose flags are the
// attributes. Returns 0 on success and 1 for a non-object or an invalid mix; after a 1, out may
// already hold a copied value.
int F_JS_ToPropertyDescriptor(RValue* out, RValue* value) {
    if (!IsStructValue(value)) return 1;
    ZVObjectBase* object = value->pObj;
    FREE_RValue(out);
    RValue_SetUndefined(out);
    bool data = false;
    uint32_t flags = 0;
    RValue member;
    if (JS_HasProperty(object, "value")) {
        JS_GetProperty(object, &member, "value");
        out->kind = member.kind;
        if (KIND_IsCounted(member.kind)) {
            COPY_RValue_do__Post(out, &member);
        } else {
            out->val64 = member.val64;
        }
        data = true;
    }
    const struct {
        const char* name;
        uint32_t bit;
    } kBits[] = {{"enumerable", kEnumerable}, {"configurable", kConfigurable}, {"writable", kWritable}};
    for (const auto& entry : kBits) {
        if (!JS_HasProperty(object, entry.name)) continue;
        JS_GetProperty(object, &member, entry.name);
        if (JS_ToBoolean(&member)) flags |= entry.bit;
        // Mentioning writable makes this a data descriptor even when it is false, so a getter or
        // setter beside it is refused below.
        if (entry.bit == kWritable) data = true;
    }
    out->flags = flags;
    const char* const kAccessorNames[kAccessorSlots] = {"get", "set"};
    for (int32_t slot = 0; slot < kAccessorSlots; ++slot) {
        if (!JS_HasProperty(object, kAccessorNames[slot])) continue;
        JS_GetProperty(object, &member, kAccessorNames[slot]);
        bool function = IsFunctionValue(&member);
        // Data members and accessor functions exclude each other, and a get or set member must be
        // a function or undefined.
        if (data || (!function && member.Kind() != VALUE_UNDEFINED)) return 1;
        // The first of get and set creates the accessor object and the second one reuses it. The
        // attributes gathered above are saved across the replacement of out.
        if (!JS_IsAccessorValue(out)) {
            uint32_t kept = out->flags;
            FREE_RValue(out);
            out->pObj = JS_NewAccessorObject();
            out->flags = kept;
            out->kind = VALUE_STRUCT;
        }
        if (function) {
            JS_SetAccessorFunction(out->pObj, slot, member.pObj);
        } else {
            RValue_SetUndefined(&out->pObj->m_slotArray[slot]);
        }
    }
    return 0;
}

void F_JS_FromPropertyDescriptor(RValue* out, RValue* descriptor) {
    FREE_RValue(out);
    uint32_t kind = descriptor->Kind();
    if (kind == VALUE_UNSET || kind == VALUE_UNDEFINED) {
        RValue_SetUndefined(out);
        return;
    }
    ZVObjectBase* object = JS_NewStandardObject();
    out->pObj = object;
    out->flags = 0;
    out->kind = VALUE_STRUCT;
    // The value is taken by copy, so overwriting its flags leaves the descriptor's own flags
    // intact for the boolean members defined afterwards.
    auto define = [object](const char* name, RValue value) {
        value.flags = JS_ATTRIBUTES_PUT;
        JS_DefineOwnProperty(object, name, &value, false);
    };
    auto boolean = [](bool on) {
        RValue value;
        value.val = on ? 1.0 : 0.0;
        value.flags = 0;
        value.kind = VALUE_BOOL;
        return value;
    };
    if (JS_IsAccessorValue(descriptor)) {
        const char* const kNames[kAccessorSlots] = {"get", "set"};
        for (int32_t slot = 0; slot < kAccessorSlots; ++slot) {
            RValue function = descriptor->pObj->m_slotArray[slot];
            // Works on a copy of the slot. A missing function becomes undefined, so the resulting
            // object still shows both a get and a set member.
            if (function.Kind() == VALUE_ACCESSOR) function.kind = VALUE_STRUCT;
            if (function.Kind() == VALUE_UNSET) RValue_SetUndefined(&function);
            define(kNames[slot], function);
        }
    } else {
        define("value", *descriptor);
        define("writable", boolean((descriptor->flags & kWritable) != 0));
    }
    define("enumerable", boolean((descriptor->flags & kEnumerable) != 0));
    define("configurable", boolean((descriptor->flags & kConfigurable) != 0));
}

// ---------------------------------------------------------------------------------------------
// Array objects

ZVObjectBase* JS_ElementStore(ZVObjectBase* object) {
    return StoreOf(object);
}

ZVObjectBase* JS_NewArrayObject() {
    ZVObjectBase* array = JS_NewStandardObject();
    array->m_className = kJSArrayClassName;
    array->m_pPrototype = g_JsObject.JS_Standard_Builtin_Array_Prototype;
    array->m_getOwnPropertyHook = JS_Array_GetOwnProperty;
    array->m_defineOwnPropertyHook = JS_Array_DefineOwnProperty;
    // The slots must exist before the store is linked in, since the cell reference below points
    // into the array this call may reallocate. The standard delete hook is kept, as it handles
    // elements itself.
    JS_EnsureSlots(array, kArrayObjectSlots);
    ZVObjectBase* store = NewElementStore();
    RValue& cell = array->m_slotArray[kElementStoreSlot];
    cell.pObj = store;
    cell.flags = 0;
    cell.kind = VALUE_STRUCT;
    DeterminePotentialRoot(array, store);
    return array;
}

void SetArrayEntry(ZVObjectBase* store, int32_t index, RValue* value) {
    if (store == nullptr || index < 0) return;
    ZVContextScope scope(store);
    if (index >= store->m_slotCapacity) {
        // Grows by half to keep repeated appends cheap, but at least to what the index needs: with
        // capacity 4, index 4 gives 6 cells and index 9 gives 10.
        int32_t grown = store->m_slotCapacity * 3 / 2;
        ResizeStore(store, index + 1 > grown ? index + 1 : grown);
    }
    if (index >= store->m_numSlots) {
        // Cells below the length must not stay unset, or a read of a gap would continue on the
        // prototypes. Writing index 5 at length 2 turns cells 2 to 5 undefined, then stores the
        // value in cell 5 and sets the length to 6.
        for (int32_t i = store->m_numSlots; i <= index; ++i) {
            if (store->m_slotArray[i].Kind() == VALUE_UNSET) RValue_SetUndefined(&store->m_slotArray[i]);
        }
        store->m_numSlots = index + 1;
    }
    RValue* cell = &store->m_slotArray[index];
    COPY_RValue(cell, value);
    // Elements share one set of attributes, applied after the copy so that flags carried by the
    // value have no effect.
    cell->flags = JS_ATTRIBUTES_ELEMENT;
}

int JSArrayPut(RValue* array, RValue* index, RValue* value) {
    if (!IsStructValue(array)) return 0;
    ZVObjectBase* object = array->pObj;
    bool isString = index->Kind() == VALUE_STRING && index->pRefString != nullptr;
    if (!JS_HasClass(object, kJSArrayClassName)) {
        if (!isString) return 0;
        object->Add(index->pRefString->m_text, *value, 0);
        return 1;
    }
    ZVObjectBase* store = StoreOf(object);
    if (store == nullptr) return 0;
    if (isString) {
        // On an array a string index becomes a named member of the store, not of the array object.
        store->Add(index->pRefString->m_text, *value, 0);
        return 1;
    }
    uint32_t kind = index->Kind();
    if (kind != VALUE_NUMBER && kind != VALUE_INT32 && kind != VALUE_INT64) return 0;
    double position = AsNumber(*index);
    // Indices a store can hold: non-negative integers of 32 bits.
    if (!(position >= 0.0) || position != static_cast<double>(static_cast<int64_t>(position)) ||
        position > 2147483646.0)
        return 0;
    SetArrayEntry(store, static_cast<int32_t>(position), value);
    return 1;
}

int JSArrayGet(RValue* array, RValue* index, RValue* out) {
    if (!IsStructValue(array)) return 0;
    ZVObjectBase* object = array->pObj;
    bool isString = index->Kind() == VALUE_STRING && index->pRefString != nullptr;
    if (!JS_HasClass(object, kJSArrayClassName)) {
        if (!isString) return 0;
        RValue* cell = NamedCellOf(object, ExistingId(index->pRefString->m_text));
        // A missing member of a non-array returns 0 and leaves out untouched. Arrays return 1 even
        // for an index beyond the length and give undefined.
        if (cell == nullptr || cell->Kind() == VALUE_UNSET) return 0;
        COPY_RValue(out, cell);
        return 1;
    }
    ZVObjectBase* store = StoreOf(object);
    RValue element;
    if (index->Kind() == VALUE_UNDEFINED || store == nullptr) {
        RValue_SetUndefined(&element);
    } else {
        ReadElement(store, ZVGetInt32(index, 0), &element);
    }
    COPY_RValue(out, &element);
    return 1;
}

// Writes directly, without asking JS_CanPut or looking for setters on the chain.
void JS_Array_Put(ZVObjectBase* object, RValue* value, const char* name) {
    if (JS_IsIndexName(name)) {
        PutElementByName(object, name, value);
        return;
    }
    RValue descriptor = *value;
    descriptor.flags = JS_ATTRIBUTES_PUT;
    DefineHookOf(object)(object, name, &descriptor, false);
}

int JS_Array_DefineOwnProperty(ZVObjectBase* object, const char* name, RValue* descriptor, bool raise) {
    if (!JS_IsIndexName(name)) return JS_DefineOwnProperty_Internal(object, name, descriptor, raise);
    // Element definitions report success regardless of the attributes asked for, because
    // SetArrayEntry applies its own.
    PutElementByName(object, name, descriptor);
    return 1;
}

// An index reads the element as a borrowed copy, like every get-own hook's result.
void JS_Array_GetOwnProperty(ZVObjectBase* object, RValue* out, const char* name) {
    if (JS_IsIndexName(name)) {
        ReadElement(StoreOf(object), atol(name), out);
        return;
    }
    ReadOwnNamed(object, out, name);
}

void F_JS_Array_isArray(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Decided by the class name of the first argument; a call without arguments gives false.
    bool isArray = argc > 0 && IsStructValue(&args[0]) && JS_HasClass(args[0].pObj, kJSArrayClassName);
    FREE_RValue(&result);
    result.val = isArray ? 1.0 : 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

void F_JS_Array_getLength(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    // Anything that is not an array reports length 0.
    ZVObjectBase* store = JS_HasClass(self, kJSArrayClassName) ? StoreOf(self) : nullptr;
    FREE_RValue(&result);
    result.val = store != nullptr ? store->m_numSlots : 0.0;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

void F_JS_Array_setLength(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    ZVObjectBase* store = JS_HasClass(self, kJSArrayClassName) ? StoreOf(self) : nullptr;
    if (store == nullptr || argc < 1) return;
    RValue converted;
    RValue_SetUndefined(&converted);
    // If the conversion fails, the length stays as it was.
    if (F_JS_ToUint32(&converted, &args[0]) != 0) return;
    int64_t wanted = static_cast<int64_t>(AsNumber(converted));
    FREE_RValue(&converted);
    // A store holds at most 2^31 - 1 cells.
    int32_t length = wanted > 0x7FFFFFFE ? 0x7FFFFFFE : static_cast<int32_t>(wanted);
    if (length < store->m_slotCapacity) {
        // Releases up to the capacity and not just the length, since ResizeStore frees no values.
        // Setting the length to 3 with 8 elements in 10 cells clears cells 3 to 9 and then cuts
        // the store to 3 cells.
        for (int32_t i = length; i < store->m_slotCapacity; ++i) {
            FREE_RValue(&store->m_slotArray[i]);
            SetUnset(&store->m_slotArray[i]);
        }
        store->m_numSlots = length;
        ResizeStore(store, length);
        return;
    }
    int32_t old = store->m_slotCapacity;
    ResizeStore(store, length);
    for (int32_t i = old; i < length; ++i) RValue_SetUndefined(&store->m_slotArray[i]);
}
