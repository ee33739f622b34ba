/*
 * Builds method values and the single prototype they share. Constructing any method value asks for
 * the prototype, and the first such request creates it, including its "toString" function, which
 * is itself a method value.
 */
#include "runner/core/script_ref.h"

#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"

namespace {
constexpr const char kMethodPrototypeClassName[] = "[[Method]]";
constexpr uint32_t kToStringAttributes = 6;  // configurable and writable, not enumerable

void SetUnset(RValue* value) {
    // RValue has no default member values, so all three fields must be written.
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}
}  // namespace

CScriptRef::CScriptRef(int32_t slotCount, uint32_t newCellKind) : ZVObjectBase(slotCount, newCellKind) {
    m_kind = OBJECT_KIND_SCRIPTREF;
    SetUnset(&m_scope);
    SetUnset(&m_boundThis);
    m_pPrototype = GetMethodPrototype();
    TakeSlot();
}

CScriptRef::~CScriptRef() = default;

ZVObjectBase* GetMethodPrototype() {
    // This test also ends the recursion: the "toString" constructor comes back here, finds the
    // pointer set and returns the unfinished prototype.
    if (g_JsObject.JS_Standard_Builtin_Function_Prototype == nullptr) {
        ZVObjectBase* prototype = ZVObjectBase::Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        prototype->m_className = kMethodPrototypeClassName;
        prototype->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
        // Set first: the "toString" function object has this prototype too.
        g_JsObject.JS_Standard_Builtin_Function_Prototype = prototype;
        prototype->Add("toString", JS_SetupFunction(F_VQL_Method_toString, 0, false), kToStringAttributes);
        // Reached once, by the call that made the prototype; the nested call returns without
        // registering it again.
        AddGlobalObject(prototype);
    }
    return g_JsObject.JS_Standard_Builtin_Function_Prototype;
}
