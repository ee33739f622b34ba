/*
 * Walks the variables of an instance and prints a warning for each reference met whose id is not
 * among the managed instances. CheckInstance starts at the variable map, and structs and arrays
 * lead back into CheckRValue. The visited set lasts as long as the context, so a struct shared by
 * two instances is walked once.
 */
#include "runner/run/rollback_dead_refs.h"

#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/object/instance.h"
#include "runner/platform/console.h"
#include "runner/run/rollback_snapshot.h"

namespace Rollback {

DeadRefsCheckContext::DeadRefsCheckContext(const std::vector<CInstance*>& instances) {
    for (const CInstance* instance : instances) m_managedIds.insert(instance->i_id);
}

bool DeadRefsCheckContext::IsChecked(ZVObjectBase* owner, ZVObjectBase* object) const {
    return object == owner || m_visited.count(object) != 0;
}

void DeadRefsCheckContext::CheckInstance(CInstance* instance) {
    CheckHashMap(instance);
}

void DeadRefsCheckContext::CheckHashMap(ZVObjectBase* object) {
    if (object->m_pNamedVars == nullptr) return;
    for (const auto& element : *object->m_pNamedVars) {
        if (element.v != nullptr) CheckVariable(object, element.k, *element.v);
    }
}

void DeadRefsCheckContext::CheckVariable(ZVObjectBase* owner, int32_t slot, const RValue& value) {
    if (value.Kind() != VALUE_UNSET) CheckRValue(owner, slot, value);
}

void DeadRefsCheckContext::CheckRValue(ZVObjectBase* owner, int32_t slot, const RValue& value) {
    switch (value.Kind()) {
        case VALUE_REF:
            // The low 32 bits of the payload are the instance id; the upper bits are dropped
            // before the lookup.
            if (m_managedIds.count(static_cast<int32_t>(value.val64 & 0xFFFFFFFF)) == 0) {
                dbg_csol->Output(
                    "Warning! Object referenced in variable '%s' does not exist in the current room. Likely "
                    "caused by creating the object in a different room. This reference will be replaced with "
                    "'undefined' in Rollback state.\n",
                    VariableName(slot));
            }
            break;
        case VALUE_STRUCT:
            CheckZVObject(owner, value.pObj);
            break;
        case VALUE_ARRAY:
            CheckZVArray(owner, slot, value.pRefArray);
            break;
        default:
            break;
    }
}

void DeadRefsCheckContext::CheckZVArray(ZVObjectBase* owner, int32_t slot, RefDynamicArrayOfRValue* array) {
    if (array == nullptr || IsChecked(owner, array)) return;
    // Marked before the elements are walked, so an array that contains itself ends the recursion.
    m_visited.insert(array);
    for (int32_t i = 0; i < array->length; ++i) CheckRValue(owner, slot, array->m_Array[i]);
}

void DeadRefsCheckContext::CheckZVObject(ZVObjectBase* owner, ZVObjectBase* object) {
    if (object == nullptr || object->m_kind == OBJECT_KIND_INSTANCE || IsChecked(owner, object)) return;
    m_visited.insert(object);
    // The struct becomes the owner here, and a warning names its member; array elements keep the
    // slot of the variable holding the array.
    CheckHashMap(object);
}

}  // namespace Rollback
