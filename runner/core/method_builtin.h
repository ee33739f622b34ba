// Making method values: a game script bound to a self (a struct or an instance), or a builtin
// wrapped as a function object. The builtin "method" resolves its target and comes here; so do
// calls through a function id held as a number.
#pragma once

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Class name of method values.
constexpr const char kMethodClassName[] = "method";

// Makes result (released first) a method value for the function, bound to `target` when it is
// not null: a method value gives the script it runs (a method of a builtin names no script); a
// number is an index: a builtin index gives a function object around the builtin, never bound;
// an index with bit 24 set names nothing; 100000 + n names game script n, a smaller index the
// script whose code object has that code index. The method carries the script's static struct,
// made on first use. When the function names no script, result is left as it was.
void Method_Make(RValue& result, ZVObjectBase* target, const RValue& function);
