/*
 * Holds the built-in variables in a fixed array and passes reads and writes to their getters and
 * setters by id. Registration fills the array from the front, so the id is the position, and
 * enters the same id in a name map made on first use. The map's keys are the records' own name
 * copies, so records and map are torn down together.
 */
#include "runner/core/builtin_variables.h"

#include <cstdio>

#include "runner/core/global_variables.h"
#include "runner/core/ref_string.h"
#include "runner/platform/platform_hooks.h"

SBuiltinVariable builtin_variables[BUILTIN_VARIABLE_MAX];
BuiltinVariablesState g_BuiltinVariables;

void Variable_BuiltIn_Add(const char* name, BuiltinVarRoutine getter, BuiltinVarRoutine setter, bool) {
    if (g_BuiltinVariables.builtin_numb == BUILTIN_VARIABLE_MAX) {
        ShowFatalMessage("INTERNAL ERROR: Adding too many variables");
        return;
    }
    if (g_BuiltinVariables.builtinVarLookup == nullptr)
        g_BuiltinVariables.builtinVarLookup = new CHashMap<const char*, int, 7>();
    SBuiltinVariable& record = builtin_variables[g_BuiltinVariables.builtin_numb];
    // Frees a name left in the slot before it is overwritten; the array is static, so an unused
    // slot starts with a null name.
    if (record.name) ZVStrFree(record.name);
    record.name = ZVStrDup(name);
    record.getter = getter;
    record.setter = setter;
    record.canSet = setter != nullptr;
    g_BuiltinVariables.builtinVarLookup->Insert(record.name, g_BuiltinVariables.builtin_numb);
    ++g_BuiltinVariables.builtin_numb;
}

// The map compares the texts once the hashes match, so a name that merely shares a built-in's
// hash is not taken for that built-in.
int Variable_BuiltIn_Find(const char* name) {
    if (g_BuiltinVariables.builtinVarLookup == nullptr || name == nullptr) return -1;
    auto* element = g_BuiltinVariables.builtinVarLookup->FindElement(name);
    return element ? element->v : -1;
}

const char* Variable_BuiltIn_Find_Name(int id) {
    if (id < 0 || id >= g_BuiltinVariables.builtin_numb) return "<unknown built-in variable>";
    return builtin_variables[id].name;
}

bool Variable_GetBuiltIn_Direct(ZVObjectBase* self, int id, int32_t arrayIndex, RValue* value) {
    // Set before the id is checked, so a caller that gets false for a bad id or a missing getter
    // still finds an unset value.
    value->kind = VALUE_UNSET;
    if (id < 0 || id > BUILTIN_VARIABLE_ID_LIMIT || id >= g_BuiltinVariables.builtin_numb) return false;
    BuiltinVarRoutine getter = builtin_variables[id].getter;
    return getter != nullptr && getter(self, arrayIndex, value);
}

bool Variable_SetBuiltIn_Direct(ZVObjectBase* self, int id, int32_t arrayIndex, RValue* value) {
    if (id < 0 || id > BUILTIN_VARIABLE_ID_LIMIT || id >= g_BuiltinVariables.builtin_numb) return false;
    BuiltinVarRoutine setter = builtin_variables[id].setter;
    return setter != nullptr && setter(self, arrayIndex, value);
}

void CreateNameFile() {
    if (g_BuiltinVariables.builtin_numb <= 0) return;
    FILE* file = fopen("vnames.txt", "wt");
    if (file == nullptr) return;
    for (int32_t id = 0; id < g_BuiltinVariables.builtin_numb; ++id) {
        const SBuiltinVariable& record = builtin_variables[id];
        // A variable with a setter prints as its bare name, one without as the name followed by
        // "*".
        fprintf(file, "%s%s\n", record.name != nullptr ? record.name : "", record.canSet ? "" : "*");
    }
    fclose(file);
}

void FINALIZE_Variable_Main() {
    // Walks the whole array, not just the registered part. Clearing each record also nulls its
    // name, so a later registration in that slot does not free it a second time.
    for (SBuiltinVariable& record : builtin_variables) {
        if (record.name) ZVStrFree(record.name);
        record = SBuiltinVariable{};
    }
    g_BuiltinVariables.builtin_numb = 0;
    delete g_BuiltinVariables.builtinVarLookup;
    g_BuiltinVariables.builtinVarLookup = nullptr;
    Variable_Global_Free();
}
