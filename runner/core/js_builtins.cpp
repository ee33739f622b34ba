/*
 * Implements the builtins that scripts call for constructing objects and arrays, testing
 * instances, building accessors and reaching self, other and the global scope, together with
 * arguments objects and the linking of static structs. InitJavaScriptFunctions registers the
 * handlers by name. A construction runs through F_JSNewVQLObject, which gives the new object the
 * constructor's statics as prototype and then calls the constructor with it as self; F_CopyStatic,
 * when called with that object, links its statics to a parent's. The arguments functions share a
 * second object, kept in slot 1, that holds the elements.
 */
#include "runner/core/js_builtins.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/js_object.h"
#include "runner/core/method_builtin.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/scripts.h"
#include "runner/core/statics.h"
#include "runner/core/value_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/console.h"

JSHooks g_JSHooks;

namespace {

constexpr uint32_t kArgumentsLengthAttributes = 6;
constexpr uint32_t kCalleeAttributes = 6;
// Index in an arguments object's slot array of the cell that holds the element store.
constexpr int32_t kElementStoreSlot = 1;
constexpr size_t kScriptPrefixLength = sizeof(kScriptNamePrefix) - 1;
// The name of the variable that marks a static struct (and links it to its parent's statics).
constexpr const char kStaticSlotName[] = "@@static@@";

struct JsBuiltinsFileState {
    int32_t staticSlotIndex = -1;
};
JsBuiltinsFileState g_jsBuiltins;

bool IsStructValue(const RValue& value) {
    return value.Kind() == VALUE_STRUCT && value.pObj != nullptr;
}

bool IsUnset(int argc, const RValue* args, int index) {
    // A missing argument counts as unset, and args is not read past argc.
    return index >= argc || args[index].Kind() == VALUE_UNSET;
}

// The named cell of a name on an object (registering the name; made when missing).
RValue* NamedCell(ZVObjectBase* object, const char* name) {
    int id = Code_Variable_FindAlloc_Slot_From_Name(object, name);
    return id >= 0 ? object->InternalGetZVVar(id) : nullptr;
}

// The element store of an arguments object, and the number of cells it was made with.
ZVObjectBase* ArgumentStore(ZVObjectBase* object) {
    // Slot 1 exists only with at least two slots; without a struct there the callers fall back to
    // ordinary property handling.
    if (object->m_slotArray == nullptr || object->m_numSlots <= kElementStoreSlot) return nullptr;
    RValue& cell = object->m_slotArray[kElementStoreSlot];
    return cell.Kind() == VALUE_STRUCT ? cell.pObj : nullptr;
}

// The script a method value runs, or null.
CScript* ScriptOf(const CScriptRef* method) {
    if (method->m_callScript != nullptr) return method->m_callScript;
    return method->m_callCompiled != nullptr ? Script_FindCallZVC(method->m_callCompiled) : nullptr;
}

// The constructor that "@@NewVQLObject@@" is given as a script id: the global variable named
// after the script, made a method value for the script when the global struct has none.
bool ConstructorFromScriptId(int32_t id, RValue* constructor) {
    // Script_Data takes the plain index, so the base comes off the id; the method value made below
    // gets the full id.
    CScript* script = Script_Data(id - SCRIPT_ID_BASE);
    if (script == nullptr || script->s_name == nullptr || g_GlobalObjects.global == nullptr) return false;
    const char* name = script->s_name;
    // Only the length decides: a longer name loses that many leading characters, and a name no
    // longer than the prefix is used whole.
    if (strlen(name) > kScriptPrefixLength) name += kScriptPrefixLength;
    int slot = Code_Variable_Find_Slot_From_Name(g_GlobalObjects.global, name);
    RValue* cell = slot >= 0 ? g_GlobalObjects.global->InternalReadZVVar(slot) : nullptr;
    // A global that already holds a value wins, even one that is no method; F_JSNewVQLObject then
    // rejects it.
    if (cell != nullptr && cell->Kind() != VALUE_UNSET) {
        COPY_RValue(constructor, cell);
        return true;
    }
    RValue function;
    function.val = id;
    function.flags = 0;
    function.kind = VALUE_NUMBER;
    Method_Make(*constructor, nullptr, function);
    // Stored under the name, so the next construction with this id finds the same method value and
    // makes no new one.
    if (constructor->Kind() == VALUE_STRUCT) g_GlobalObjects.global->Add(name, *constructor, 0);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Arguments objects

void CreateArgumentsObject(RValue* out, ZVObjectBase* callee, int argc, RValue* args, bool strict) {
    if (argc < 0) argc = 0;
    ZVObjectBase* object = JS_NewStandardObject();
    SetStruct(*out, object);
    object->m_className = kJSArgumentsClassName;
    object->m_getOwnPropertyHook = JS_Argument_Get;
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    ZVContextScope scope(object);
    if (RValue* length = NamedCell(object, "length")) {
        FREE_RValue(length);
        length->val = argc;
        length->flags = kArgumentsLengthAttributes;
        length->kind = VALUE_NUMBER;
    }
    int32_t size = argc;
    if (callee != nullptr) {
        RValue calleeLength;
        JS_GetProperty(callee, &calleeLength, "length");
        // The store can be longer than the count: one argument to a callee whose length is 3 gives
        // three elements, the last two undefined, while "length" stays 1. A callee length of 65536
        // or more is ignored.
        if (calleeLength.Kind() == VALUE_NUMBER && calleeLength.val > size && calleeLength.val < 65536)
            size = static_cast<int32_t>(calleeLength.val);
    }
    ZVObjectBase* store = ZVObjectBase::Alloc(size, VALUE_UNDEFINED, OBJECT_KIND_STRUCT, true);
    for (int32_t i = 0; i < size; ++i) RValue_SetUndefined(&store->m_slotArray[i]);
    // Grown before the reference below is taken, since slot 1 may not exist yet and growing may
    // move the array.
    JS_EnsureSlots(object, kElementStoreSlot + 1);
    RValue& storeCell = object->m_slotArray[kElementStoreSlot];
    storeCell.pObj = store;
    storeCell.flags = 0;
    storeCell.kind = VALUE_STRUCT;
    // The cell was filled directly, so the collector must be told that the object now refers to
    // the store.
    DeterminePotentialRoot(object, store);
    {
        ZVContextScope storeScope(store);
        for (int32_t i = 0; i < argc; ++i) {
            COPY_RValue(&store->m_slotArray[i], &args[i]);
            store->m_slotArray[i].flags = JS_ATTRIBUTES_PUT;
        }
    }
    // A strict arguments object gets no "callee", and neither does one made without a callee.
    if (!strict && callee != nullptr) {
        RValue descriptor;
        descriptor.pObj = callee;
        descriptor.flags = kCalleeAttributes;
        descriptor.kind = VALUE_STRUCT;
        JS_DefineOwnProperty(object, "callee", &descriptor, false);
    }
}

// An index reads the element as a borrowed copy, like every get-own hook's result.
void JS_Argument_Get(ZVObjectBase* object, RValue* out, const char* name) {
    out->val64 = 0;
    out->flags = 0;
    out->kind = VALUE_UNSET;
    if (JS_IsIndexName(name)) {
        ZVObjectBase* store = ArgumentStore(object);
        long index = atol(name);
        // An index past the store, such as 5 with three elements, is looked up as an ordinary
        // property below.
        if (store != nullptr && index >= 0 && index < store->m_numSlots) {
            *out = store->m_slotArray[index];
            return;
        }
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

void JS_Argument_Put(ZVObjectBase* object, RValue* value, const char* name) {
    if (JS_IsIndexName(name)) {
        ZVObjectBase* store = ArgumentStore(object);
        long index = atol(name);
        if (store != nullptr && index >= 0 && index < store->m_numSlots) {
            ZVContextScope scope(store);
            // An index inside the store changes only the store's element; the args array it was
            // filled from is not written.
            COPY_RValue(&store->m_slotArray[index], value);
            return;
        }
    }
    // The value itself serves as the descriptor, with its flags as attributes; a define hook on
    // the object goes before the default.
    RValue descriptor = *value;
    if (object->m_defineOwnPropertyHook != nullptr) {
        object->m_defineOwnPropertyHook(object, name, &descriptor, false);
    } else {
        JS_DefineOwnProperty_Internal(object, name, &descriptor, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Statics

int32_t StaticSlotIndex() {
    if (g_jsBuiltins.staticSlotIndex < 0)
        g_jsBuiltins.staticSlotIndex = Code_Variable_FindAlloc_Slot_From_Name(nullptr, kStaticSlotName);
    return g_jsBuiltins.staticSlotIndex;
}

void ZVVQL_CopyStatic(ZVObjectBase* instance, ZVObjectBase* staticObject, ZVObjectBase* source) {
    if (staticObject == nullptr || source == nullptr) return;
    // The marker links the source to its own parent's statics; copying it would tie the target
    // there.
    int32_t skipped = StaticSlotIndex();
    // A source that is the target itself needs no copy, but the link at the end is still made.
    if (source->m_pNamedVars != nullptr && source != staticObject) {
        ZVContextScope scope(staticObject);
        // Indexed: copying may grow the target's map, never the source's.
        for (int32_t i = 0; i < source->m_pNamedVars->m_curSize; ++i) {
            const ZVObjectBase::NamedVarMap::Element& element = source->m_pNamedVars->m_elements[i];
            if (element.hash == 0 || element.k == skipped) continue;
            RValue* cell = staticObject->InternalGetZVVar(element.k);
            COPY_RValue(cell, element.v);
        }
    }
    ZVVQL_SetStaticObject(instance, staticObject);
}

ZVObjectBase* ZVVQL_GetObject(ZVObjectBase* self, ZVObjectBase* other, int32_t id) {
    return g_JSHooks.selectInstance != nullptr ? g_JSHooks.selectInstance(self, other, id) : nullptr;
}

void F_CopyStatic(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    if (argc < 1 || self == nullptr) return;
    int32_t index = ZVGetInt32(args, 0);
    // Takes an id with or without the base: SCRIPT_ID_BASE + 7 and 7 name the same script.
    if (index >= SCRIPT_ID_BASE) index -= SCRIPT_ID_BASE;
    CScript* script = Script_Data(index);
    if (script == nullptr) return;
    ZVObjectBase* scriptStatic = script->s_pStaticObject;
    if (scriptStatic == nullptr && script->s_code != nullptr) scriptStatic = script->s_code->i_pStatic;
    ZVObjectBase* selfStatic = ZVVQL_GetStaticObject(self);
    if (scriptStatic == nullptr || selfStatic == nullptr) return;
    if (selfStatic->m_pNamedVars != nullptr) {
        ZVObjectBase::NamedVarMap::Element* marker = selfStatic->m_pNamedVars->FindElement(StaticSlotIndex());
        // A set marker means the statics are linked already, so constructing further objects does
        // not copy the parent's variables over them again.
        if (marker != nullptr && marker->v->Kind() != VALUE_UNSET) return;
    }
    ZVVQL_CopyStatic(self, selfStatic, scriptStatic);
}

// ---------------------------------------------------------------------------------------------
// Construction

void F_JSNewVQLObject(RValue& result, ZVObjectBase*, ZVObjectBase* other, int argc, RValue* args) {
    ZVObjectBase* object = JS_NewStandardObject();
    // The result is the new object from the start, so the error returns below leave it there
    // without a constructor having run.
    SetStruct(result, object);
    ZVRValue constructor;
    if (argc >= 1 && IsStructValue(args[0])) {
        COPY_RValue(&constructor, &args[0]);
    } else if (IsUnset(argc, args, 0)) {
        JSThrowReferenceError(kJSNoConstructorError);
        return;
    } else {
        int32_t id = ZVGetInt32(args, 0);
        // A smaller number leaves constructor unset, and the next check reports it.
        if (id >= SCRIPT_ID_BASE) ConstructorFromScriptId(id, &constructor);
    }
    if (!IsStructValue(constructor) || constructor.pObj->m_kind != OBJECT_KIND_SCRIPTREF) {
        ZVErrorC(kJSConstructNotFunctionError);
        return;
    }
    CScriptRef* function = static_cast<CScriptRef*>(constructor.pObj);
    // The prototype is the constructor's statics, so objects made by the same constructor share
    // them.
    object->m_pPrototype = function->m_pStatic;
    if (object->m_pPrototype != nullptr) DeterminePotentialRoot(object, object->m_pPrototype);
    ZVContextScope scope(object);
    // The method is bound to the new object before the call; the barrier follows because the cell
    // is written directly.
    function->m_boundThis.pObj = object;
    function->m_boundThis.flags = 0;
    function->m_boundThis.kind = VALUE_STRUCT;
    DeterminePotentialRoot(function, object);
    if (CScript* script = ScriptOf(function)) object->m_className = script->s_name;
    if ((function->m_flags & OBJECT_FLAG_CONSTRUCTOR) == 0) {
        ZVErrorC(kJSNotAConstructorError);
        return;
    }
    // The first argument is the constructor and is not passed on: with argc 4 the constructor gets
    // three arguments.
    int count = argc > 1 ? argc - 1 : 0;
    ZVRValue* inlinePointers[16];
    ZVRValue** pointers =
        count <= 16 ? inlinePointers
                    : static_cast<ZVRValue**>(ZVAlloc(sizeof(ZVRValue*) * static_cast<size_t>(count)));
    // Frees a heap block on every way out, a C++ exception from the constructor included; up to 16
    // arguments use the stack array and free nothing.
    struct FreePointers {
        ZVRValue** block;
        ZVRValue** inlineBlock;
        ~FreePointers() {
            if (block != inlineBlock) ZVFree(block);
        }
    } freePointers{pointers, inlinePointers};
    // These point into args and are not copies, so args must outlive the call.
    for (int i = 0; i < count; ++i) pointers[i] = static_cast<ZVRValue*>(&args[i + 1]);
    // What the constructor returns is dropped, and the result stays the object.
    ZVRValue discarded;
    ZVVQL_CallMethod(object, other, discarded, count, constructor, pointers);
}

void F_JSNew(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    // A struct value with a null pointer fails this test and ends in the last error, not in the
    // one for a missing argument.
    if (argc >= 1 && IsStructValue(args[0])) {
        ZVObjectBase* function = args[0].pObj;
        if (function->m_kind != OBJECT_KIND_SCRIPTREF) {
            ZVErrorC(kJSConstructNotFunctionError);
            return;
        }
        CScriptRef* ref = static_cast<CScriptRef*>(function);
        if (ref->m_construct == nullptr) {
            ZVErrorC(kJSConstructNoConstructorError);
            return;
        }
        ZVContextScope scope(function);
        ref->m_construct(result, function, other, argc - 1, args + 1);
        return;
    }
    (void)self;
    if (IsUnset(argc, args, 0)) {
        JSThrowReferenceError(kJSNoConstructorError);
        return;
    }
    ZVErrorC(kJSConstructNotObjectError);
}

void F_JSNewObject(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ZVObjectBase* object = JS_NewStandardObject();
    SetStruct(result, object);
    ZVContextScope scope(object);
    // Names and values alternate. With argc 5 the pairs are 0 and 1, 2 and 3, and the last name is
    // ignored; a repeated name keeps its last value.
    for (int i = 0; i + 1 < argc; i += 2) {
        const char* name = ZVGetString(args, i);
        RValue* cell = NamedCell(object, name);
        if (cell == nullptr) continue;
        COPY_RValue(cell, &args[i + 1]);
        cell->flags = JS_ATTRIBUTES_PUT;
    }
}

void F_JSNewProperty(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    ZVObjectBase* accessor = JS_NewAccessorObject();
    SetStruct(result, accessor);
    // The setter comes first.
    if (argc > 1 && IsStructValue(args[1])) JS_SetAccessorFunction(accessor, 0, args[1].pObj);
    // The getter is args[0], kept as function 1, and the setter is args[1], kept as function 0;
    // one that is no struct is left out.
    if (argc > 0 && IsStructValue(args[0])) JS_SetAccessorFunction(accessor, 1, args[0].pObj);
}

void F_JSInstanceOf(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The left side, the value tested, is args[1], and the right side, the function, is args[0].
    if (IsUnset(argc, args, 1)) {
        JSThrowReferenceError(kJSInstanceOfNoLeftError);
        return;
    }
    if (IsUnset(argc, args, 0)) {
        JSThrowReferenceError(kJSInstanceOfNoRightError);
        return;
    }
    FREE_RValue(&result);
    // False is stored before the function is checked, so the error returns and a null function
    // leave false behind.
    result.val = 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
    const RValue& function = args[0];
    if (function.Kind() != VALUE_STRUCT) {
        ZVErrorC(kJSInstanceOfNotObjectError);
        return;
    }
    if (function.pObj == nullptr) return;
    if (function.pObj->m_kind != OBJECT_KIND_SCRIPTREF) {
        ZVErrorC(kJSInstanceOfNotFunction2Error);
        return;
    }
    CScriptRef* ref = static_cast<CScriptRef*>(function.pObj);
    if (ref->m_hasInstance == nullptr) {
        ZVErrorC(kJSInstanceOfNotFunction1Error);
        return;
    }
    // An answer of 1 means an instance and 2 a left side that cannot be tested; other answers
    // leave the result false.
    int answer = ref->m_hasInstance(ref, &args[1]);
    if (answer == 2) {
        ZVErrorC(kJSInstanceOfLeftError);
        return;
    }
    if (answer == 1) result.val = 1.0;
}

// ---------------------------------------------------------------------------------------------
// Small builtins

void F_NewVQLArray(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    FREE_RValue(&result);
    result.pRefArray = ARRAY_RefAlloc();
    result.flags = 0;
    result.kind = VALUE_ARRAY;
    int64_t owner = g_ScriptArray.currentArrayOwner;
    // Cleared while the elements are stored and put back afterwards, so the owner set by the
    // caller does not apply to these stores.
    g_ScriptArray.currentArrayOwner = 0;
    {
        ZVContextScope scope(self);
        // Stored from the last index down, so the array reaches its full length at the first
        // store: three arguments are stored at 2, 1 and 0.
        for (int i = argc - 1; i >= 0; --i) SET_RValue_Array(&result, &args[i], self, i);
    }
    g_ScriptArray.currentArrayOwner = owner;
}

void F_JSThis(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    SetStruct(result, self);
}

void F_JSOther(RValue& result, ZVObjectBase*, ZVObjectBase* other, int, RValue*) {
    SetStruct(result, other);
}

void F_JSGlobal(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetStruct(result, g_GlobalObjects.global);
}

void F_JSGlobalScope(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetStruct(result, g_GlobalVariables.scopeHead);
}

void F_JSNull(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    FREE_RValue(&result);
    result.val64 = 0;
    result.flags = 0;
    result.kind = VALUE_NULL;
}

void F_JSNullObject(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Gives a struct value with a null pointer, unlike F_JSNull, whose kind is VALUE_NULL.
    SetStruct(result, nullptr);
}

void F_JSGetInstance(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    int32_t selector = argc > 0 ? ZVGetInt32(args, 0) : 0;
    // Without an argument, or without a selectInstance hook, the result is a struct value with a
    // null pointer.
    SetStruct(result, argc > 0 ? ZVVQL_GetObject(self, other, selector) : nullptr);
}

void F_JSDelete(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc > 0) {
        // The argument itself is released in place and set to undefined, so a later release of
        // args finds nothing left to drop.
        FREE_RValue(&args[0]);
        RValue_SetUndefined(&args[0]);
    }
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
}

void F_JSPrint(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc < 1) return;
    char* text = ZVValueToText(&args[0]);
    // The text is passed as an argument and not as the format, so a percent sign in it prints as
    // it is.
    dbg_csol->Output("%s", text != nullptr ? text : "");
    ZVFree(text);
}

void F_JSError(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    char* text = argc > 0 ? ZVValueToText(&args[0]) : nullptr;
    // Freed before the error is raised: a script exception does not return here.
    char message[1024];
    // Text beyond 1023 bytes is cut, leaving room for the terminating zero.
    snprintf(message, sizeof(message), "%s", text != nullptr ? text : "");
    ZVFree(text);
    ZVErrorC(message);
}

// ---------------------------------------------------------------------------------------------
// Registration

void InitJavaScriptFunctions() {
    // The number after the handler is 0 also for handlers that read arguments, such as this one,
    // so they go by argc.
    Function_Add("@@NewVQLObject@@", F_JSNewVQLObject, 0, false);
    Function_Add("@@NewVQLArray@@", F_NewVQLArray, 0, false);
    Function_Add("@@This@@", F_JSThis, 0, false);
    Function_Add("@@Global@@", F_JSGlobal, 0, false);
    Function_Add("@@try_hook@@", F_JSTryHook, 2, false);
    Function_Add("@@try_unhook@@", F_JSTryUnHook, 0, false);
    Function_Add("@@throw@@", F_JSThrow, 1, false);
    Function_Add("@@finish_catch@@", F_JSFinishCatch, 0, false);
    Function_Add("@@finish_finally@@", F_JSFinishFinally, 0, false);
    Function_Add("$PRINT", F_JSPrint, 1, false);
    Function_Add("$FAIL", F_JSError, 1, false);
    Function_Add("$ERROR", F_JSError, 1, false);
    Function_Add("ERROR", F_JSError, 1, false);
    Function_Add("testFailed", F_JSError, 1, false);
    Function_Add("@@typeof@@", F_JSTypeof, 1, false);
    Function_Add("@@new@@", F_JSNew, 1, false);
    Function_Add("@@delete@@", F_JSDelete, 1, false);
    Function_Add("exception_unhandled_handler", F_ExceptionUnhandledHandler, 1, false);
    Function_Add("@@instanceof@@", F_JSInstanceOf, 2, false);
    Function_Add("@@Null@@", F_JSNull, 0, false);
    Function_Add("@@NullObject@@", F_JSNullObject, 0, false);
    Function_Add("@@Other@@", F_JSOther, 0, false);
    Function_Add("@@GetInstance@@", F_JSGetInstance, 1, false);
    Function_Add("@@GlobalScope@@", F_JSGlobalScope, 0, false);
    Function_Add("@@NewObject@@", F_JSNewObject, 0, false);
    Function_Add("@@NewProperty@@", F_JSNewProperty, 0, false);
    Function_Add("@@CopyStatic@@", F_CopyStatic, 1, false);
}
