#include "runner/object/variable_get_value.h"

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/with_obj_iterator.h"

bool g_fInstanceNotFound = false;

namespace {

// Flags that hide an instance named by its identity: marked, or destroyed provisionally.
constexpr uint32_t kHiddenByIdFlags = 0x100001;

// The object's own cell of the id without making one, or null.
RValue* OwnCell(ZVObjectBase* object, int32_t id) {
    if (object->m_slotArray != nullptr && id >= 0 && id < object->m_numSlots) return &object->m_slotArray[id];
    if (object->m_pNamedVars == nullptr) return nullptr;
    ZVObjectBase::NamedVarMap::Element* element = object->m_pNamedVars->FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

// The first instance the selector denotes that may be read, or null.
ZVObjectBase* SelectedObject(int32_t selector) {
    if (selector == SELECTOR_GLOBAL) return g_pGlobal;
    if (selector >= kFirstInstanceId) {
        CInstance* instance = CInstance::Find(selector);
        return instance != nullptr && (instance->m_Instflags & kHiddenByIdFlags) == 0 ? instance : nullptr;
    }
    if (selector != SELECTOR_ALL && selector < 0) return nullptr;
    for (WithObjIterator it(selector, nullptr, nullptr, false); *it != nullptr; it.Next()) {
        CInstance* instance = AsInstance(*it);
        if (instance != nullptr && instance->IsLive()) return instance;
    }
    return nullptr;
}

}  // namespace

bool Variable_GetValue_Direct(ZVObjectBase* object, int32_t id, int32_t arrayIndex, RValue* value, bool,
                              bool) {
    value->val64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
    if (object == nullptr) return false;
    if (CInstance* instance = AsInstance(object);
        instance != nullptr && id >= 0 && id < g_nStartGlobalVariables) {
        return Variable_GetBuiltIn_Direct(instance, id, arrayIndex, value);
    }
    RValue* cell = OwnCell(object, id);
    if (cell == nullptr && object->m_pPrototype != nullptr) cell = OwnCell(object->m_pPrototype, id);
    if (cell == nullptr || cell->kind == VALUE_UNSET) return false;
    return GET_RValue(value, cell, object, arrayIndex);
}

bool Variable_GetValue(int32_t selector, int32_t id, int32_t arrayIndex, RValue* value, bool prepareArray,
                       bool flag) {
    g_fIndexOutOfRange = false;
    g_fInstanceNotFound = false;
    // No running interpreter record names self or other here (see the header).
    if (selector == SELECTOR_SELF || selector == SELECTOR_OTHER) return false;
    ZVObjectBase* object = SelectedObject(selector);
    if (object == nullptr) {
        g_fInstanceNotFound = true;
        return false;
    }
    return Variable_GetValue_Direct(object, id, arrayIndex, value, prepareArray, flag);
}
