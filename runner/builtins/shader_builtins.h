// The shader builtins and the fast paths compiled game code calls for them.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

void ZVVQL_shader_set(int index);
void ZVVQL_shader_reset();
void ZVVQL_shader_set_uniform_i(int argc, RValue** args);
void ZVVQL_shader_set_uniform_f(int argc, RValue** args);

// A builtin body for functions this platform lacks: -1 and "Function not supported on this
// platform".
void F_Function_Not_Supported(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                              RValue* args);
