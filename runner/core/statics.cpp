/*
 * Creates static structs on demand and links them to objects through the prototype pointer. A
 * function id leads to the struct cached on its script or code entry, while for an object the
 * static struct simply is its prototype.
 */
#include "runner/core/statics.h"

#include "runner/core/code_entry.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/scripts.h"
#include "runner/core/struct_text.h"
#include "runner/core/write_barrier.h"

namespace {
constexpr uint32_t kExtensibleFlag = 1;
constexpr uint32_t kClassNameFixedFlag = 8;
constexpr uint32_t kToStringAttributes = 6;  // configurable and writable, not enumerable
}  // namespace

// Registered as a global object because a script holds its static struct by plain pointer only.
// The cleared prototype makes it the end of any chain it joins.
ZVObjectBase* Code_CreateStatic(const char* className) {
    RValue value;
    value.flags = 0;
    ZVSetInstance(&value);
    ZVObjectBase* object = value.pObj;
    object->m_pPrototype = nullptr;
    object->m_className = className;
    object->m_flags |= kExtensibleFlag;
    object->Add("toString", JS_SetupFunction(F_VQL_Object_prototype_toString, 0, false), kToStringAttributes);
    object->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
    AddGlobalObject(object);
    return object;
}

// Id 100012 means index 12. A script at that index wins; the list of code entries is walked only
// when the table has none there.
ZVObjectBase* ZVVQL_GetStaticObject(int32_t functionId) {
    if (functionId < 100000) return nullptr;
    int32_t index = functionId - 100000;
    if (CScript* script = Script_Data(index)) {
        if (script->s_pStaticObject == nullptr) script->s_pStaticObject = Code_CreateStatic();
        return script->s_pStaticObject;
    }
    for (CCode* code = g_CodeEntry.firstCode; code != nullptr; code = code->m_pNext) {
        if (code->i_CodeIndex == index) return code->GetStatic();
    }
    return nullptr;
}

ZVObjectBase* ZVVQL_GetStaticObject(ZVObjectBase* object) {
    return object ? object->m_pPrototype : nullptr;
}

// Null is accepted and cuts the object off from its statics; the collector is told only about a
// real reference.
void ZVVQL_SetStaticObject(ZVObjectBase* object, ZVObjectBase* staticObject) {
    if (object == nullptr) return;
    object->m_pPrototype = staticObject;
    if (staticObject != nullptr) DeterminePotentialRoot(object, staticObject);
}

// The flag bit records that a name was given, so the first call wins even over a class name
// assigned directly before it.
void ZVVQL_SetObjectConstructorName(ZVObjectBase* object, const char* name) {
    if (object == nullptr || (object->m_flags & kClassNameFixedFlag)) return;
    object->m_className = name;
    object->m_flags |= kClassNameFixedFlag;
}
