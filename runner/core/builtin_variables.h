// The built-in variables: names that scripts read and write like variables while the value
// lives in engine state (x, room, mouse_x, ...). Each has a getter and an optional setter.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/platform/hash_map.h"

class ZVObjectBase;

// Getter and setter: (self, array index or 0x80000000 for none, value to fill or to store).
using BuiltinVarRoutine = bool (*)(ZVObjectBase* self, int32_t arrayIndex, RValue* value);

// A floor's getter and setter of one variable, found by name when the table is registered.
struct SBuiltinVariableRoutines {
    const char* name;
    BuiltinVarRoutine getter;
    BuiltinVarRoutine setter;  // null: read-only
};

struct SBuiltinVariable {
    char* name;  // the registry's own copy
    BuiltinVarRoutine getter;
    BuiltinVarRoutine setter;  // null for a read-only variable
    bool canSet;               // exactly when a setter was given
};

enum : int32_t {
    BUILTIN_VARIABLE_MAX = 500,
    BUILTIN_VARIABLE_ID_LIMIT = 9999,  // a larger id never names a built-in variable
};

// The table, filled from the front; a variable's id is its position.
extern SBuiltinVariable builtin_variables[BUILTIN_VARIABLE_MAX];
struct BuiltinVariablesState {
    int32_t builtin_numb = 0;
    // Id of the first variable of the global group ("argument_relative"); the instance group
    // comes before it.
    int32_t startGlobalVariables = 0;
    // Name -> id. Keys are the records' copies of the names.
    CHashMap<const char*, int, 7>* builtinVarLookup = nullptr;
};
extern BuiltinVariablesState g_BuiltinVariables;

// Registers a variable under the next id; the last argument is not used. When the table is
// full it shows "INTERNAL ERROR: Adding too many variables" and registers nothing.
void Variable_BuiltIn_Add(const char* name, BuiltinVarRoutine getter, BuiltinVarRoutine setter, bool unused);
// The id registered under exactly this name, or -1.
int Variable_BuiltIn_Find(const char* name);
// The variable's name; "<unknown built-in variable>" for an id that is not registered.
const char* Variable_BuiltIn_Find_Name(int id);

// Compiled code's direct entries: the value starts unset; an id above 9999 or one that names no
// variable (or, for writes, a variable without setter) answers false.
bool Variable_GetBuiltIn_Direct(ZVObjectBase* self, int id, int32_t arrayIndex, RValue* value);
bool Variable_SetBuiltIn_Direct(ZVObjectBase* self, int id, int32_t arrayIndex, RValue* value);

// Writes "vnames.txt" in the current directory: one line per record in id order, the name and
// "*" for a read-only one. Nothing when no record exists or the file cannot be opened.
void CreateNameFile();

// Frees every record's name, empties the table, forgets the name map and frees the declared-flag
// table of the global variables.
void FINALIZE_Variable_Main();
