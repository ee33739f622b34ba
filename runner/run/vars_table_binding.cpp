#include "runner/run/vars_table_binding.h"

#include <cstring>

#include "runner/core/builtin_registry.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vars_table.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/memory_manager.h"

namespace {

// The older name table (VarNames) sized for `count` slots, every entry empty.
void ResetVarNames(int32_t count) {
    for (int32_t i = 0; i < g_VariableRegistry.VarNumb; ++i)
        Code_Variable_Name_Free(g_VariableRegistry.VarNames[i]);
    MemoryManager::Free(g_VariableRegistry.VarNames);
    g_VariableRegistry.VarNames = nullptr;
    g_VariableRegistry.VarNumb = 0;
    if (count <= 0) return;
    g_VariableRegistry.VarNames = static_cast<char**>(
        MemoryManager::Alloc(sizeof(char*) * static_cast<size_t>(count), __FILE__, __LINE__, true));
    if (g_VariableRegistry.VarNames != nullptr) g_VariableRegistry.VarNumb = count;
}

// Records the name for instance slot `slot` in both name tables and the name lookup.
void RecordInstanceName(const char* name, int32_t slot) {
    const char* held = g_VarNamesInstance.Get(slot);
    g_VariableRegistry.VarNames[slot] = Code_Variable_Name_Copy(name, held);
    if (held == nullptr || strcmp(held, name) != 0) {
        if (g_VarNamesInstance.SetPointer(slot, Code_Variable_Name_Copy(name)) && held != nullptr)
            Code_Variable_Name_Free(held);
    }
    // The first half entered most names already; entering one again only replaces its copy.
    if (Code_Variable_Find_Slot_From_Name(nullptr, name) != VARIABLE_ID_BASE + slot)
        InsertToInstanceVarLookup(name, VARIABLE_ID_BASE + slot);
}

}  // namespace

void VarsTable_BindGlobals() {
    SLLVMVars* vars = g_VarsTable.LLVMVars;
    if (vars == nullptr) return;
    if (g_GlobalObjects.global == nullptr && vars->nGlobalVariables > 0)
        g_GlobalVariables.globalVariables = vars->nGlobalVariables;
    if (vars->nInstanceVariables > 0) g_ObjectBase.instanceVariables = vars->nInstanceVariables;
    // What the variable chunk registered is discarded: the compiled game's names decide.
    Code_Variable_Init(g_GlobalVariables.globalVariables, g_ObjectBase.instanceVariables, 0);
    if (vars->ppVars == nullptr) return;
    // Each name is registered as Code_Variable_Find_Set would while the global-name list grows
    // record by record: a name listed already answers its global slot. The list itself is
    // filled at the end, and this map answers for it meanwhile (the registry would walk the list
    // for every name).
    CHashMap<const char*, int, 10> listed;
    int32_t count = 0;
    int32_t position = 0;  // the record's place in the global-name list
    for (; count < vars->nGlobalVariables && vars->ppVars[count] != nullptr; ++count) {
        SZVVar* record = vars->ppVars[count];
        if (record->pName == nullptr) continue;
        if (const auto* global = listed.FindElement(record->pName)) {
            record->id = global->v;
        } else {
            record->id = Code_Variable_Find_Set(record->pName, 0, 0);
            listed.Insert(record->pName, position);
        }
        ++position;
    }
    if (g_VarNamesGlobal.Length() < position) g_VarNamesGlobal.SetLength(position);
    for (int32_t k = 0; k < count; ++k) {
        const SZVVar* record = vars->ppVars[k];
        if (record->pName == nullptr) continue;
        // A name registered above is the instance table's entry of its id.
        const char* known =
            record->id >= VARIABLE_ID_BASE ? g_VarNamesInstance.Get(record->id - VARIABLE_ID_BASE) : nullptr;
        g_VarNamesGlobal.SetPointer(g_VarNamesGlobal.Count(), Code_Variable_Name_Copy(record->pName, known));
    }
}

bool VarsTable_Bind() {
    SLLVMVars* vars = g_VarsTable.LLVMVars;
    if (vars == nullptr) return true;
    // The table's instance count when it gives one (the first half made it the engine's).
    int32_t instanceCount = g_ObjectBase.instanceVariables > 0 ? g_ObjectBase.instanceVariables : 0;
    ResetVarNames(instanceCount);

    if (vars->ppVars != nullptr) {
        for (SZVVar** entry = vars->ppVars; *entry != nullptr; ++entry) {
            SZVVar* record = *entry;
            if (record->pName == nullptr) continue;
            if (record->id >= VARIABLE_ID_BASE) {
                int32_t slot = record->id - VARIABLE_ID_BASE;
                // The name tables hold the table's instance count of slots; a slot beyond it
                // means the game's counts do not match its records.
                if (slot >= g_VariableRegistry.VarNumb) {
                    GameData_Fail(
                        "the vars table is broken: variable \"%s\" has slot %d but the table has %d "
                        "instance variables",
                        record->pName, slot, instanceCount);
                    return false;
                }
                if (g_VariableRegistry.VarNames[slot] != nullptr)
                    Code_Variable_Name_Free(g_VariableRegistry.VarNames[slot]);
                RecordInstanceName(record->pName, slot);
            } else {
                record->id = Code_Variable_Find(record->pName);
            }
        }
    }

    if (vars->ppFuncs != nullptr) {
        for (SZVFunc** entry = vars->ppFuncs; *entry != nullptr; ++entry) {
            int32_t index = -1;
            Code_Function_Find((*entry)->pName, &index);
            (*entry)->index = index;
        }
    }

    if (vars->pVQLFuncs != nullptr) {
        for (int32_t i = 0; i < vars->nZVCode; ++i) {
            SZVCodeFunc& function = vars->pVQLFuncs[i];
            if (function.pScript == nullptr) continue;
            int32_t index = -1;
            // Only an index above 0 is written: an entry named like builtin 0 keeps its own.
            if (Code_Function_Find(function.pName, &index) && index > 0) function.pScript->id = index;
        }
    }
    return true;
}

void VarsTable_Unbind() {
    Code_Variable_Free();
    g_GlobalVariables.globalVariables = 0;
    g_ObjectBase.instanceVariables = 0;
}
