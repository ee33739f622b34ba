/*
 * Creates function objects and accessors for builtins, and implements construction and the
 * instance test on them. The link between the last two is slot 0 of a function:
 * F_JSObjectConstructor makes the struct found there the prototype of a new object, and
 * HasInstance looks for that same struct in a value's prototype chain. Replacing slot 0 therefore
 * changes the answer for objects built earlier.
 */
#include "runner/core/js_function.h"

#include "runner/core/function_calls.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/script_ref.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/write_barrier.h"

namespace {

// A method value with the function set-up: method prototype, class "Function", default hooks.
CScriptRef* NewFunctionObject() {
    // The local value only serves to obtain the object and is not released; the raw pointer goes
    // to the caller. Class and prototype are set after the general set-up so that these settings
    // are the ones that remain.
    RValue value;
    value.flags = 0;
    ZVSetScriptRef(&value);
    CScriptRef* function = static_cast<CScriptRef*>(value.pObj);
    JS_StandardObjectSetup(function);
    function->m_className = kFunctionClassName;
    function->m_pPrototype = GetMethodPrototype();
    DeterminePotentialRoot(function, function->m_pPrototype);
    return function;
}

// The struct in slot 0 of a function object, or null.
ZVObjectBase* SlotZeroStruct(ZVObjectBase* function) {
    if (function->m_slotArray == nullptr || function->m_numSlots < 1) return nullptr;
    const RValue& cell = function->m_slotArray[0];
    return cell.Kind() == VALUE_STRUCT ? cell.pObj : nullptr;
}

}  // namespace

// The construct hook and the constructor flag go together; without them the object is only given a
// routine to call.
ZVObjectBase* JS_SetupFunction(TRoutine builtin, int parameterCount, bool constructor) {
    CScriptRef* function = NewFunctionObject();
    if (constructor) {
        function->m_flags |= OBJECT_FLAG_CONSTRUCTOR;
        function->m_construct = JS_StandardBuiltInObjectConstructor;
    }
    function->m_callBuiltin = builtin;
    function->m_hasInstance = HasInstance;
    function->Add("length", static_cast<double>(parameterCount), 0);
    return function;
}

ZVObjectBase* JS_SetupProperty(TRoutine getter, TRoutine setter) {
    ZVObjectBase* accessor = JS_NewAccessorObject();
    // Index 0 takes the getter and index 1 the setter.
    JS_SetAccessorFunction(accessor, 0, JS_SetupFunction(getter, 0, false));
    JS_SetAccessorFunction(accessor, 1, JS_SetupFunction(setter, 0, false));
    return accessor;
}

// Returns 1 for an instance, 0 for none and 2 when the function has no struct in slot 0. The value
// is tested first, so a number gives 0 even then. The walk starts at the value's prototype, not
// the value: with the chain A, B and B in slot 0, the second step returns 1, while B itself is not
// its own instance.
int HasInstance(ZVObjectBase* function, RValue* value) {
    if (value->Kind() != VALUE_STRUCT || value->pObj == nullptr) return 0;
    ZVObjectBase* prototype = SlotZeroStruct(function);
    if (prototype == nullptr) return 2;
    for (ZVObjectBase* level = value->pObj->m_pPrototype; level != nullptr; level = level->m_pPrototype) {
        if (level == prototype) return 1;
    }
    return 0;
}

void JS_StandardBuiltInObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetStruct(result, JS_NewStandardObject());
}

void JS_StandardScriptRefConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetStruct(result, NewFunctionObject());
}

void F_JSObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    ZVObjectBase* object = JS_NewStandardObject();
    SetStruct(result, object);
    if (self == nullptr || self->m_kind != OBJECT_KIND_SCRIPTREF) return;
    // The prototype is replaced even when slot 0 holds no struct, which leaves the object with
    // none. It is set before the call below so that the function body already sees inherited
    // members.
    object->m_pPrototype = SlotZeroStruct(self);
    if (object->m_pPrototype != nullptr) DeterminePotentialRoot(object, object->m_pPrototype);
    CScriptRef* function = static_cast<CScriptRef*>(self);
    if (function->m_callScript == nullptr && function->m_callCompiled == nullptr) return;
    RValue discarded;
    RValue_SetUndefined(&discarded);
    // The new object runs as self, and whatever the function returns is dropped: the result
    // remains the object.
    Call_ScriptRef(object, other, &discarded, function, argc, args);
    FREE_RValue(&discarded);
}
