// The method value (object kind 3): a callable object that runs a game script, a compiled
// function or a native builtin, optionally bound to a self and carrying the function's
// static struct. Method values are never pooled: freeing one deletes it.
#pragma once

#include <cstdint>

#include "runner/core/function_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"

class CScript;
struct ZVRValue;

// A native builtin run through a method value: result, self, other, argument count,
// contiguous argument cells (the builtin table's signature).
using PFUNC_SCRIPTREF_BUILTIN = void (*)(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                         RValue* args);
// The instance-of test of a callable: (function, value tested) -> 1 an instance, 0 not, 2 the
// function has no prototype to look for.
using PFUNC_SCRIPTREF_HASINSTANCE = int (*)(ZVObjectBase* function, RValue* value);
// Construction through `new`: result, self, other, argument count, contiguous argument cells.
using PFUNC_SCRIPTREF_CONSTRUCT = void (*)(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                           RValue* args);

// Object flag of a method value whose function is a constructor.
constexpr uint32_t OBJECT_FLAG_CONSTRUCTOR = 4;

class CScriptRef : public ZVObjectBase {
public:
    // Base construction with the given slot count and new-cell kind; kind 3, the method
    // prototype, a slot and a generation; every field zero except the two values (unset).
    CScriptRef(int32_t slotCount, uint32_t newCellKind);
    ~CScriptRef() override;

    CScript* m_callScript = nullptr;                  // game or bytecode script; null for natives
    PFUNC_SCRIPTREF_BUILTIN m_callBuiltin = nullptr;  // native builtin
    PFUNC_ZVC_SCRIPT m_callCompiled = nullptr;        // compiled function
    RValue m_scope;                                   // struct: outer scope of a call's locals
    RValue m_boundThis;                               // struct: the self of a call
    ZVObjectBase* m_pStatic = nullptr;                // the function's static struct
    PFUNC_SCRIPTREF_HASINSTANCE m_hasInstance = nullptr;
    PFUNC_SCRIPTREF_CONSTRUCT m_construct = nullptr;
    const char* m_functionName = nullptr;  // not owned; the method's text form shows it
};

// The prototype of every method value (class "[[Method]]", JS_Standard_Builtin_Function_Prototype),
// made on first use (when scripts are prepared) and kept alive as a global object.
ZVObjectBase* GetMethodPrototype();
