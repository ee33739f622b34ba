// The built-in variables: names that scripts read and write like variables while the value
// lives in engine state (x, room, mouse_x, ...). Each has a getter and an optional setter.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/platform/hash_map.h"

class CInstance;

// Getter and setter: (self, array index or 0x80000000 for none, value to fill or to store).
using BuiltinVarRoutine = bool (*)(CInstance* self, int32_t arrayIndex, RValue* value);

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
extern int32_t builtin_numb;
// Id of the first variable of the global group ("argument_relative"); the instance group
// comes before it.
extern int32_t g_nStartGlobalVariables;
// Name -> id. Keys are the records' copies of the names.
extern CHashMap<const char*, int, 7>* g_builtinVarLookup;

// Registers a variable under the next id; the last argument is not used. When the table is
// full it shows "INTERNAL ERROR: Adding too many variables" and registers nothing.
void Variable_BuiltIn_Add(const char* name, BuiltinVarRoutine getter, BuiltinVarRoutine setter, bool unused);
// The id registered under exactly this name, or -1.
int Variable_BuiltIn_Find(const char* name);
// The variable's name; "<unknown built-in variable>" for an id that is not registered.
const char* Variable_BuiltIn_Find_Name(int id);

// Compiled code's direct entries: the value starts unset; an id above 9999 or one that names no
// variable (or, for writes, a variable without setter) answers false.
bool Variable_GetBuiltIn_Direct(CInstance* self, int id, int32_t arrayIndex, RValue* value);
bool Variable_SetBuiltIn_Direct(CInstance* self, int id, int32_t arrayIndex, RValue* value);

// Frees every record's name, empties the table and forgets the name map.
void FINALIZE_Variable_Main();
