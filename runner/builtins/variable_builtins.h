// The variable builtins (variable_global_*, variable_instance_*, variable_struct_*) and the two
// direct entries compiled code calls in place of variable_instance_set / variable_struct_set and
// variable_struct_remove.
#pragma once

struct RValue;
class ZVObjectBase;

// The target is a struct or instance value, or a selector whose first object is used.
void ZVVQL_variable_struct_set(ZVObjectBase* self, ZVObjectBase* other, RValue* target, const char* name,
                               RValue* value);
void ZVVQL_variable_struct_remove(ZVObjectBase* self, ZVObjectBase* other, RValue* target, const char* name);

// Registers the sixteen builtins in their fixed order (the miscellaneous table's variable rows).
void InitVariableFunctions();
