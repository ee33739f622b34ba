/*
 * Reads, writes and deletes global variables by slot, either straight on the global struct or
 * along the chain of scopes that starts at g_GlobalVariables.scopeHead. Both routes reach a cell
 * through CellOf and store through StoreKeepingFlags, which names the holding object while the
 * value is set. The scope functions treat an unset cell as absent and go on outwards. A separate
 * byte table records declared globals; Variable_Global_Init must run before it can answer true.
 */
#include "runner/core/global_variables.h"

#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/context_stack.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/method_builtin.h"
#include "runner/core/object_base.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/memory_manager.h"

GlobalVariablesState g_GlobalVariables;
GlobalDeclarations g_GlobalDeclarations;

namespace {

// Flags a cell gets when a write in this family fills it for the first time.
constexpr uint32_t kNewCellFlags = RVFLAG_ENUMERABLE | RVFLAG_CONFIGURABLE | RVFLAG_WRITABLE;

bool HasVariables(const ZVObjectBase* object) {
    return object != nullptr && object->m_numSlots != 0;
}

// The object's own cell of the slot, made (with the object's new-cell kind) when missing.
RValue* CellOf(ZVObjectBase* object, int32_t slot) {
    // A slot below m_numSlots is an index into the slot array; a larger id, or an object without
    // the array, goes through InternalGetZVVar.
    if (object->m_slotArray != nullptr && slot >= 0 && slot < object->m_numSlots)
        return &object->m_slotArray[slot];
    return object->InternalGetZVVar(slot);
}

ZVObjectBase* OuterScope(const ZVObjectBase* scope) {
    return scope->m_pFreePrev;
}

// Stores with the holder named; the cell keeps its flags, a cell that was unset gets 7.
void StoreKeepingFlags(ZVObjectBase* holder, RValue* cell, RValue* value, int32_t arrayIndex) {
    // Both facts are read before SET_RValue, which may change kind and flags. A cell with flags 6
    // has 6 again afterwards, while an unset cell gets 7 whatever its old flags were.
    bool wasUnset = cell->Kind() == VALUE_UNSET;
    uint32_t flags = cell->flags;
    {
        ZVContextScope scope(holder);
        SET_RValue(cell, value, holder, arrayIndex);
    }
    cell->flags = wasUnset ? kNewCellFlags : flags;
}

// A function named like the global: a method value calling it.
bool MethodForName(int32_t slot, RValue* out) {
    const char* name = Code_Variable_Find_Name(0, slot);
    int32_t index = -1;
    if (name == nullptr || !Code_Function_Find(name, &index) || index < 0) return false;
    RValue function;
    function.val = index;
    function.flags = 0;
    function.kind = VALUE_NUMBER;
    ZVRValue method;
    Method_Make(method, nullptr, function);
    if (method.Kind() != VALUE_STRUCT) return false;
    FREE_RValue(out);
    *out = method;
    // The result has taken over the reference by a plain copy, so method is set to undefined
    // before its destructor runs, or the same object would be released twice.
    RValue_SetUndefined(&method);
    return true;
}

}  // namespace

void Variable_Global_Free() {
    MemoryManager::Free(g_GlobalDeclarations.flags);
    g_GlobalDeclarations = GlobalDeclarations{};
}

void Variable_Global_Init() {
    Variable_Global_Free();
    g_GlobalDeclarations.flags =
        static_cast<uint8_t*>(MemoryManager::Alloc(kGlobalDeclarationEntries, __FILE__, __LINE__, true));
    // After a failed allocation the length stays 0, so Variable_Global_Declared answers false for
    // every slot.
    if (g_GlobalDeclarations.flags != nullptr) g_GlobalDeclarations.length = kGlobalDeclarationEntries;
}

bool Variable_Global_Declared(int32_t slot) {
    int32_t k = slot - VARIABLE_ID_BASE;
    // With the base at 100000, slot 100003 reads entry 3 and slot 110000 lies past the 10000
    // entries.
    return slot >= VARIABLE_ID_BASE && k < g_GlobalDeclarations.length && g_GlobalDeclarations.flags[k] != 0;
}

bool Variable_Global_GetVar(int32_t slot, int32_t arrayIndex, RValue* out, bool forWrite, bool grow) {
    if (!HasVariables(g_GlobalObjects.global)) return false;
    RValue* cell = CellOf(g_GlobalObjects.global, slot);
    if (forWrite && cell->Kind() != VALUE_ARRAY) {
        ZVContextScope holder(g_GlobalObjects.global);
        // The old value is released and an empty array takes its place; the pointer is stored
        // directly, so the owner and the collector's barrier are handled here by hand.
        FREE_RValue(cell);
        RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
        cell->pRefArray = array;
        cell->kind = VALUE_ARRAY;
        Array_SetOwner(array);
        DeterminePotentialRoot(g_GlobalObjects.global, array);
    }
    // The container is shared state, so the earlier value is put back after the read; a nested
    // read would otherwise leave its caller with the wrong one.
    ZVObjectBase* saved = g_ArrayAccess.getRValueContainer;
    g_ArrayAccess.getRValueContainer = g_GlobalObjects.global;
    bool read = GET_RValue(out, cell, g_GlobalObjects.global, arrayIndex, forWrite, grow);
    g_ArrayAccess.getRValueContainer = saved;
    if (out->Kind() == VALUE_UNSET && MethodForName(slot, out)) return true;
    return read;
}

void Variable_Global_SetVar(int32_t slot, int32_t arrayIndex, RValue* value) {
    if (!HasVariables(g_GlobalObjects.global)) return;
    StoreKeepingFlags(g_GlobalObjects.global, CellOf(g_GlobalObjects.global, slot), value, arrayIndex);
}

bool Variable_Scope_GetVar(int32_t slot, int32_t arrayIndex, RValue* out, bool forWrite, bool grow) {
    FREE_RValue(out);
    out->val64 = 0;
    out->flags = 0;
    out->kind = VALUE_UNSET;
    bool read = false;
    for (ZVObjectBase* scope = g_GlobalVariables.scopeHead; scope != nullptr; scope = OuterScope(scope)) {
        if (!HasVariables(scope)) continue;
        // CellOf makes a missing cell, so the search can leave cells behind in scopes it passes;
        // they are unset where the scope's new-cell kind is unset, and the walk goes on.
        RValue* cell = CellOf(scope, slot);
        read = GET_RValue(out, cell, scope, arrayIndex, forWrite, grow);
        if (out->Kind() == VALUE_UNSET) continue;
        if (JS_IsAccessorValue(out)) {
            // The accessor is copied first because the getter's result goes into out, where the
            // accessor lies.
            ZVRValue accessor(*out);
            Call_Accessor_Get(scope, out, &accessor);
        }
        break;
    }
    return read;
}

void Variable_Scope_SetVar(int32_t slot, int32_t arrayIndex, RValue* value) {
    ZVObjectBase* target = nullptr;
    RValue* cell = nullptr;
    for (ZVObjectBase* scope = g_GlobalVariables.scopeHead; scope != nullptr; scope = OuterScope(scope)) {
        if (!HasVariables(scope)) continue;
        RValue* candidate = CellOf(scope, slot);
        // Only a set cell ends the search, so a write changes an existing inner variable before an
        // outer one of the same slot.
        if (candidate->Kind() != VALUE_UNSET) {
            target = scope;
            cell = candidate;
            break;
        }
    }
    if (target == nullptr) {
        // The head's own cell; a head without variables takes nothing.
        if (!HasVariables(g_GlobalVariables.scopeHead)) return;
        target = g_GlobalVariables.scopeHead;
        cell = CellOf(target, slot);
    }
    if (JS_IsAccessorValue(cell)) {
        // A copy: an accessor without a setter marks the value it is given as undefined, and
        // the variable keeps its accessor all the same.
        ZVRValue accessor(*cell);
        Call_Accessor_Set(target, value, &accessor);
        return;
    }
    StoreKeepingFlags(target, cell, value, arrayIndex);
}

bool Variable_Scope_DeleteVar(int32_t slot, int32_t) {
    for (ZVObjectBase* scope = g_GlobalVariables.scopeHead; scope != nullptr; scope = OuterScope(scope)) {
        if (!HasVariables(scope)) continue;
        RValue* cell = CellOf(scope, slot);
        if (cell->Kind() == VALUE_UNSET) continue;
        if ((cell->flags & RVFLAG_CONFIGURABLE) == 0) return false;
        ZVContextScope holder(scope);
        FREE_RValue(cell);
        // The flags stay, but the next store sees an unset cell and gives it 7 in
        // StoreKeepingFlags.
        cell->val64 = 0;
        cell->kind = VALUE_UNSET;
        return true;
    }
    return true;
}

int32_t Variable_Global_SavedSlot(int32_t position) {
    const char* name = g_VarNamesGlobal.Get(position);
    if (name != nullptr) {
        int32_t id = Code_Variable_Find_Slot_From_Name(nullptr, name);
        if (id >= 0) return id;
    }
    // Position 12 without a usable name becomes 100012.
    return VARIABLE_ID_BASE + position;
}
