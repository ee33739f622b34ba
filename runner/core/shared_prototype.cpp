/*
 * Sets up objects of engine classes so that those of one class share a single prototype, and turns
 * such objects into text. The calling class keeps the prototype pointer; the first construction
 * fills it and later ones reuse it while the global object container still holds that prototype.
 * Properties live on the prototype, so an object reaches them through its prototype chain.
 */
#include "runner/core/shared_prototype.h"

#include "runner/core/array_access.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_function.h"
#include "runner/core/js_object.h"
#include "runner/core/ref_string.h"
#include "runner/core/str_builder.h"
#include "runner/core/struct_text.h"
#include "runner/core/value_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"

namespace {
constexpr uint32_t kToStringAttributes = 6;  // configurable and writable, not enumerable
}  // namespace

void JS_SharedPrototypeObjectConstructor(ZVObjectBase* object, ZVObjectBase** prototypeVariable,
                                         const char* className, const char* prototypeClassName,
                                         const PropListEntry* properties, int count) {
    object->m_className = className;
    object->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    object->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
    object->m_deletePropertyHook = JS_DeleteProperty;
    object->m_defineOwnPropertyHook = JS_DefineOwnProperty_Internal;
    // Without a prototype variable the object gets just its class name, flag and hooks, and its
    // prototype stays as it was.
    if (prototypeVariable == nullptr) return;
    // A prototype the current global objects do not keep (made before they existed, or kept by
    // global objects since replaced) may be gone: the class gets a new one. Only the address is
    // looked up, never the object.
    if (*prototypeVariable != nullptr && g_GlobalObjects.container != nullptr &&
        !g_GlobalObjects.container->Contains(*prototypeVariable))
        *prototypeVariable = nullptr;
    if (*prototypeVariable == nullptr) {
        ZVObjectBase* prototype =
            ZVObjectBase::Alloc(g_ObjectBase.instanceVariables, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        // Ends the chain here, so walks up the prototypes stop after this level.
        prototype->m_pPrototype = nullptr;
        prototype->m_className = prototypeClassName;
        prototype->m_flags |= OBJECT_FLAG_EXTENSIBLE;
        prototype->m_getOwnPropertyHook = JS_DefaultGetOwnProperty;
        prototype->Add("toString", JS_SetupFunction(F_Shared_prototype_toString, 0, false),
                       kToStringAttributes);
        for (int i = 0; i < count; ++i) {
            prototype->SetProperty(properties[i].name, true, properties[i].getter, properties[i].setter, 0);
        }
        // Registered as a global object because the class's variable is a plain pointer; the
        // container is also where the check above looks for it next time.
        AddGlobalObject(prototype);
        *prototypeVariable = prototype;
    }
    object->m_pPrototype = *prototypeVariable;
    // Tells the garbage collector about the new reference from object to prototype, and has to
    // follow the store.
    DeterminePotentialRoot(object, object->m_pPrototype);
}

// Walks from the object up to the last prototype, handing over the original object at every level
// along with the level being printed. An object with x = 1 gives "{ x : 1", then ", " and its
// prototype's part, then " }".
void F_Shared_prototype_toString(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue*) {
    ZVStrBuilder text;
    text << "{ ";
    for (ZVObjectBase* level = self; level != nullptr; level = level->m_pPrototype) {
        if (level != self) text << ", ";
        AppendStructVariables(text, level, self);
    }
    text << " }";
    ZVCreateString(&result, text.c_str());
}
