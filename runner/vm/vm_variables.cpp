// Variable access of the interpreter: pushes of constants and variables, the variable writes, and
// the pops that discard entries (with the break instruction behind opcode 31).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/code_entry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/global_variables.h"
#include "runner/core/js_builtins.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/js_object.h"
#include "runner/core/local_args.h"
#include "runner/core/object_base.h"
#include "runner/core/script_array.h"
#include "runner/core/value_text.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/variable_get_value.h"
#include "runner/platform/console.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_fast_path.h"
#include "runner/vm/vm_internal.h"

VmVariablesState g_VmVariables;

namespace {

constexpr int32_t kNoIndex = ARRAY_INDEX_NO_INDEX;
constexpr int32_t kScopeLocal = 1;

// A decoded variable reference with the entries it popped.
struct VarRef {
    int32_t number = -1;
    int32_t selector = -1;
    int32_t index = kNoIndex;
    bool prepare = false;
    bool indexedWrite = false;  // bits 31 and 28 both set
    RValue container = UndefinedValue();
    RValue key = UndefinedValue();
};

// Pops the index, the selector and the containers the reference word names, from sp upwards.
unsigned char* DecodeReference(uint32_t word, const unsigned char* operand, unsigned char* sp, VarRef& ref) {
    if ((word & kVMOperandFlag) == 0) {
        ref.selector = VM_Immediate(word);
        return sp;
    }
    uint32_t bits = StackGet<uint32_t>(operand);
    ref.number = static_cast<int32_t>(bits & 0x07FFFFFF);
    ref.prepare = (bits & (1u << 28)) != 0;
    bool noIndex = (bits & (1u << 31)) != 0;
    ref.indexedWrite = noIndex && ref.prepare;
    if (!noIndex || ref.indexedWrite) {
        ref.index = StackGet<int32_t>(sp);
        sp += 4;
    }
    if ((bits & (1u << 29)) != 0) {
        ref.selector = VM_Immediate(word);
    } else {
        ref.selector = StackGet<int32_t>(sp);
        sp += 4;
    }
    if ((bits & (1u << 30)) != 0) ref.selector += 100000;
    if (ref.selector == -9) {
        ref.container = StackValue(sp);
        sp += 16;
    } else if (ref.selector == -10) {
        ref.container = StackValue(sp);
        ref.key = StackValue(sp + 16);
        sp += 32;
    }
    return sp;
}

void ReleaseContainers(VarRef& ref) {
    FREE_RValue(&ref.container);
    FREE_RValue(&ref.key);
}

const char* VariableName(int32_t number) {
    const char* name = Code_Variable_Find_Name(kScopeLocal, number);
    return name != nullptr ? name : "<unknown variable>";
}

// The object a value names for dot access (selector -9), or null with the error raised.
ZVObjectBase* DotTarget(const RValue& container, const VarRef& ref, VMExec* exec, bool& readUndefined) {
    uint32_t kind = container.Kind();
    if ((kind == VALUE_STRUCT || kind == VALUE_PTR) && container.pObj != nullptr) return container.pObj;
    char text[256];
    if (kind == VALUE_UNDEFINED || kind == VALUE_UNSET) {
        snprintf(text, sizeof(text), "Variable %s.%s(%d, %d) cannot be resolved.", "<unknown>",
                 VariableName(ref.number), ref.number, ref.index);
        if (g_VMOptions.ignoreBadReferences) {
            readUndefined = true;
        } else if (kind == VALUE_UNSET) {
            JSThrowReferenceError(text);
        } else {
            JSThrowTypeError(text);
        }
        return nullptr;
    }
    ZVRValue copy(container);
    int32_t id = INT32_RValue(&copy);
    ZVObjectBase* found = ZVVQL_GetObject(exec->pSelf, exec->pOther, id);
    if (found == nullptr) ZVError("Unable to find instance for object index %d", id);
    return found;
}

// The cell of a local of the running code, or null.
RValue* LocalCell(VMExec* exec, int32_t number, bool make) {
    if (make) VM_Locals(exec);
    if (exec->pLocals == nullptr) return nullptr;
    return make ? exec->pLocals->InternalGetZVVar(number) : exec->pLocals->InternalReadZVVar(number);
}

// The first object up the locals chain holding a set value in the slot.
ZVObjectBase* EnclosingLocals(VMExec* exec, int32_t number) {
    for (ZVObjectBase* object = exec->pLocals; object != nullptr; object = object->m_pPrototype) {
        RValue* cell = object->InternalReadZVVar(number);
        if (cell != nullptr && cell->Kind() != VALUE_UNSET) return object;
    }
    return nullptr;
}

// The argument cell selector -15 names, or null outside the running arguments.
RValue* ArgumentCell(VMExec* exec, VarRef& ref) {
    int32_t g = g_BuiltinVariables.startGlobalVariables;
    if (ref.number <= g) return nullptr;
    int32_t position;
    if (ref.number == g + 1) {
        position = ref.index;
        ref.index = kNoIndex;
    } else {
        position = ref.number - g - 2;
    }
    if (position < 0 || position >= exec->argumentCount || exec->pArgs == nullptr) return nullptr;
    return &exec->pArgs[position];
}

bool ReadVariable(VarRef& ref, RValue* value, VMExec* exec) {
    switch (ref.selector) {
        case -1:
        case -2:
            return Variable_GetValue_Direct(ref.selector == -1 ? exec->pSelf : exec->pOther, ref.number,
                                            ref.index, value, ref.prepare, ref.indexedWrite);
        case -4:
            g_VariableGetValue.instanceNotFound = true;
            return false;
        case -5:
            return Variable_Global_GetVar(ref.number, ref.index, value, ref.prepare, ref.indexedWrite);
        case -6:
            if (Variable_Global_Declared(ref.number))
                return Variable_Global_GetVar(ref.number, ref.index, value, ref.prepare, ref.indexedWrite);
            if (ref.number > BUILTIN_VARIABLE_ID_LIMIT ||
                ref.number < g_BuiltinVariables.startGlobalVariables)
                return Variable_GetValue_Direct(exec->pSelf, ref.number, ref.index, value, ref.prepare,
                                                ref.indexedWrite);
            if (ref.number < g_BuiltinVariables.builtin_numb &&
                builtin_variables[ref.number].getter != nullptr)
                return builtin_variables[ref.number].getter(exec->pSelf, ref.index, value);
            return false;
        case -7:
        case -8: {
            RValue* cell =
                ref.number > 99999 || ref.selector == -7 ? LocalCell(exec, ref.number, ref.prepare) : nullptr;
            if (cell != nullptr) {
                if (ref.prepare && cell->Kind() != VALUE_ARRAY) {
                    RValue fresh = MakeValue(VALUE_ARRAY, 0);
                    fresh.pRefArray = NewOwnedArray();
                    SET_RValue(cell, &fresh, exec->pLocals, kNoIndex);
                    FREE_RValue(&fresh);
                }
                ZVObjectBase* saved = g_ArrayAccess.getRValueContainer;
                g_ArrayAccess.getRValueContainer = exec->pLocals;
                bool read = GET_RValue(value, cell, exec->pLocals, ref.index, ref.prepare, ref.indexedWrite);
                g_ArrayAccess.getRValueContainer = saved;
                if (read || ref.selector == -7) return read;
            } else if (ref.selector == -7) {
                return false;
            }
            return Variable_GetValue_Direct(exec->pSelf, ref.number, ref.index, value, ref.prepare,
                                            ref.indexedWrite);
        }
        case -9: {
            bool readUndefined = false;
            ZVObjectBase* target = DotTarget(ref.container, ref, exec, readUndefined);
            if (readUndefined) {
                *value = UndefinedValue();
                return true;
            }
            return target != nullptr && Variable_GetValue_Direct(target, ref.number, ref.index, value,
                                                                 ref.prepare, ref.indexedWrite);
        }
        case -10: {
            uint32_t kind = ref.container.Kind();
            if (kind == VALUE_ARRAY) {
                ZVRValue key(ref.key);
                return GET_RValue(value, &ref.container, exec->pSelf,
                                  static_cast<int32_t>(REAL_RValue_Ex(&key)));
            }
            if ((kind == VALUE_STRUCT || kind == VALUE_PTR) && ref.container.pObj != nullptr) {
                ZVRValue text;
                if (F_JS_ToString(&text, &ref.key) != JS_STATUS_DONE || text.Kind() != VALUE_STRING)
                    return false;
                F_JS_Object_Get(ref.container.pObj, value, RefString_Text(text.pRefString));
                if (value->Kind() == VALUE_UNSET) *value = UndefinedValue();
                return true;
            }
            char message[256];
            snprintf(message, sizeof(message), "Variable %s.%s(%d, %d) cannot be resolved.", "<unknown>",
                     VariableName(ref.number), ref.number, ref.index);
            if (kind == VALUE_UNSET) {
                JSThrowReferenceError(message);
                *value = UndefinedValue();
                return true;
            }
            JSThrowTypeError(message);
            return false;
        }
        case -11:
            return Variable_Scope_GetVar(ref.number, ref.index, value, ref.prepare, ref.indexedWrite);
        case -12: {
            ZVObjectBase* holder = EnclosingLocals(exec, ref.number);
            if (holder == nullptr) return false;
            return GET_RValue(value, holder->InternalReadZVVar(ref.number), holder, ref.index, ref.prepare,
                              ref.indexedWrite);
        }
        case -13: {
            int32_t position = ref.number & 0xFF;
            int32_t levels = (ref.number >> 8) & 0xFF;
            if (levels == 0) {
                if (position >= exec->argumentCount || exec->pArgs == nullptr) return false;
                COPY_RValue(value, &exec->pArgs[position]);
                return true;
            }
            ZVObjectBase* scope = exec->pLocals;
            for (int32_t i = 0; i < levels && scope != nullptr; ++i) scope = scope->m_pPrototype;
            RValue* holder = scope != nullptr ? scope->InternalReadZVVar(0) : nullptr;
            if (holder == nullptr || holder->Kind() != VALUE_STRUCT || holder->pObj == nullptr) return false;
            RValue* arguments = holder->pObj->InternalReadZVVar(1);
            if (arguments == nullptr || arguments->Kind() != VALUE_STRUCT || arguments->pObj == nullptr)
                return false;
            RValue* cell = arguments->pObj->InternalReadZVVar(position);
            if (cell == nullptr) return false;
            COPY_RValue(value, cell);
            return true;
        }
        case -14:
            return false;
        case -15: {
            RValue* cell = ArgumentCell(exec, ref);
            if (cell == nullptr) {
                *value = UndefinedValue();
                return true;
            }
            return GET_RValue(value, cell, exec->pSelf, ref.index, ref.prepare, ref.indexedWrite);
        }
        case -16: {
            ZVObjectBase* statics = exec->pCCode != nullptr ? exec->pCCode->GetStatic() : nullptr;
            RValue* cell = statics != nullptr ? statics->InternalReadZVVar(ref.number) : nullptr;
            if (cell != nullptr) {
                ZVObjectBase* saved = g_ArrayAccess.getRValueContainer;
                g_ArrayAccess.getRValueContainer = statics;
                bool read = GET_RValue(value, cell, statics, ref.index, ref.prepare, ref.indexedWrite);
                g_ArrayAccess.getRValueContainer = saved;
                return read;
            }
            ZVObjectBase* prototype = exec->pSelf != nullptr ? exec->pSelf->m_pPrototype : nullptr;
            return prototype != nullptr && Variable_GetValue_Direct(prototype, ref.number, ref.index, value,
                                                                    ref.prepare, ref.indexedWrite);
        }
        default:
            if (ref.selector >= 0 || ref.selector == -3) {
                bool read = ZVVQL_Variable_GetValue(ref.selector, ref.number, ref.index, value, ref.prepare,
                                                    ref.indexedWrite);
                if (g_VariableGetValue.instanceNotFound)
                    VMError(exec, "Unable to find any instance for object index '%d' name '%s'", ref.selector,
                            "<undefined>");
                return read;
            }
            return false;
    }
}

unsigned char* PushVariable(uint32_t word, unsigned char* sp, const unsigned char* operand, VMExec* exec) {
    VarRef ref;
    sp = DecodeReference(word, operand, sp, ref);
    if (g_VMOptions.debugTrace)
        dbg_csol->Output(
            "getting variable oind=%d, varind=%d, arrind=%d - global=(%d)(%d) - prepareArray=%d\n",
            ref.selector, ref.number, ref.index, ref.selector == -5, ref.selector == -6, ref.prepare);
    RValue value = MakeValue(VALUE_UNSET, 0);
    g_VariableGetValue.instanceNotFound = false;
    g_ArrayAccess.indexOutOfRange = false;
    bool read = ReadVariable(ref, &value, exec);
    ReleaseContainers(ref);
    sp -= 16;
    if (value.Kind() == VALUE_UNSET) {
        StackPut(sp, value);
        VMError(exec, "Variable %s.%s(%d, %d) not set before reading it.",
                ref.selector == -1   ? "self"
                : ref.selector == -7 ? "local"
                                     : "<unknown>",
                VariableName(ref.number), ref.number, ref.index);
        return sp;
    }
    StackPut(sp, value);
    if (!read) {
        if (g_ArrayAccess.indexOutOfRange) {
            VMError(exec, "Push :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                    g_ArrayAccess.indexOutOfRange1, g_ArrayAccess.maxIndexRange1, ref.selector,
                    VariableName(ref.number), ref.number, ref.index);
        } else if (g_VariableGetValue.instanceNotFound) {
            VMError(exec, "Unable to find any instance for object index '%d' name '%s'", ref.selector,
                    "<undefined>");
        }
    }
    if (g_VMOptions.debugTrace) {
        char* text = ZVValueToText(&value);
        dbg_csol->Output("%s(%d)(%08x) == %s\n", VariableName(ref.number), ref.number, ref.index,
                         text != nullptr ? text : "");
        ZVFree(text);
    }
    return sp;
}

// The value a write stores, from a popped entry of type 2.
bool PoppedValue(eVM_Type type, unsigned char*& at, RValue& value, bool valueFirst) {
    switch (type) {
        case eVMT_Double:
            value = MakeNumber(StackGet<double>(at));
            at += 8;
            return true;
        case eVMT_Int:
            value = MakeNumber(StackGet<int32_t>(at));
            at += 4;
            return true;
        case eVMT_Long: {
            int64_t number = StackGet<int64_t>(at);
            value = valueFirst ? MakeNumber(static_cast<double>(number)) : MakeValue(VALUE_INT64, number);
            at += 8;
            return true;
        }
        case eVMT_Bool:
            value = MakeValue(VALUE_BOOL, 0);
            value.val = StackGet<int32_t>(at) != 0 ? 1.0 : 0.0;
            at += 4;
            return true;
        case eVMT_String:
            value = MakeValue(VALUE_STRING, 0);
            value.pRefString = StackGet<RefString*>(at);
            at += 8;
            return true;
        case eVMT_Variable:
            value = StackValue(at);
            at += 16;
            return true;
        default:
            return false;
    }
}

bool WriteVariable(VarRef& ref, RValue* value, VMExec* exec) {
    switch (ref.selector) {
        case -1:
        case -2:
            return Variable_SetValue_Direct(ref.selector == -1 ? exec->pSelf : exec->pOther, ref.number,
                                            ref.index, value);
        case -5:
            Variable_Global_SetVar(ref.number, ref.index, value);
            return true;
        case -6:
        case -8:
            if (Variable_Global_Declared(ref.number)) {
                Variable_Global_SetVar(ref.number, ref.index, value);
                return true;
            }
            if (ref.selector == -6 && ref.number <= BUILTIN_VARIABLE_ID_LIMIT &&
                ref.number >= g_BuiltinVariables.startGlobalVariables) {
                if (ref.number >= g_BuiltinVariables.builtin_numb ||
                    builtin_variables[ref.number].setter == nullptr) {
                    ZVError("unable to set built in variable %s\n",
                            ref.number < g_BuiltinVariables.builtin_numb ? builtin_variables[ref.number].name
                                                                         : "");
                    return false;
                }
                return builtin_variables[ref.number].setter(exec->pSelf, ref.index, value);
            }
            return Variable_SetValue_Direct(exec->pSelf, ref.number, ref.index, value);
        case -7: {
            RValue* cell = LocalCell(exec, ref.number, true);
            if (cell == nullptr) return true;
            ZVContextScope holder(exec->pLocals);
            SET_RValue(cell, value, exec->pLocals, ref.index);
            return true;
        }
        case -9: {
            uint32_t kind = ref.container.Kind();
            if ((kind == VALUE_STRUCT || kind == VALUE_PTR) && ref.container.pObj != nullptr)
                return Variable_SetValue_Direct(ref.container.pObj, ref.number, ref.index, value);
            if (VM_IsNumberKind(kind) || kind == VALUE_REF) {
                ZVRValue copy(ref.container);
                return ZVVQL_Variable_SetValue(INT32_RValue(&copy), ref.number, ref.index, value);
            }
            if (!g_VMOptions.ignoreBadReferences) {
                char message[256];
                snprintf(message, sizeof(message), "Variable %s.%s(%d, %d) cannot be resolved.", "<unknown>",
                         VariableName(ref.number), ref.number, ref.index);
                JSThrowTypeError(message);
            }
            return true;
        }
        case -10: {
            uint32_t kind = ref.container.Kind();
            if (kind == VALUE_STRUCT && ref.container.pObj != nullptr) {
                ZVRValue text;
                if (F_JS_ToString(&text, &ref.key) != JS_STATUS_DONE || text.Kind() != VALUE_STRING) {
                    JSThrowTypeError("could not convert array-style access key to a string");
                    return true;
                }
                JS_Object_Put(ref.container.pObj, value, RefString_Text(text.pRefString), false);
                return true;
            }
            if (kind == VALUE_ARRAY) {
                ZVRValue key(ref.key);
                SET_RValue(&ref.container, value, exec->pSelf, static_cast<int32_t>(REAL_RValue_Ex(&key)));
                return true;
            }
            if (!g_VMOptions.ignoreBadReferences)
                JSThrowTypeError("Variable <unknown>[<unknown>](0, 0) cannot be resolved.");
            return true;
        }
        case -11:
            Variable_Scope_SetVar(ref.number, ref.index, value);
            return true;
        case -12: {
            ZVObjectBase* holder = EnclosingLocals(exec, ref.number);
            if (holder == nullptr) return false;
            SET_RValue(holder->InternalGetZVVar(ref.number), value, holder, ref.index);
            return true;
        }
        case -15: {
            RValue* cell = ArgumentCell(exec, ref);
            if (cell == nullptr) return false;
            SET_RValue(cell, value, exec->pSelf, ref.index);
            return true;
        }
        case -16: {
            ZVObjectBase* statics = exec->pCCode != nullptr ? exec->pCCode->GetStatic() : nullptr;
            if (statics == nullptr) return false;
            RValue* cell = statics->InternalReadZVVar(ref.number);
            if (cell == nullptr) return Variable_SetValue_Direct(statics, ref.number, ref.index, value);
            ZVContextScope holder(statics);
            SET_RValue(cell, value, statics, ref.index);
            return true;
        }
        default:
            if (ref.selector >= 0) return ZVVQL_Variable_SetValue(ref.selector, ref.number, ref.index, value);
            VMError(exec, "Pop :: Execution Error - Variable references invalid object (%d).%s", ref.selector,
                    VariableName(ref.number));
            return true;
    }
}

// The delete form: a bool result.
unsigned char* DeleteVariable(VarRef& ref, unsigned char* sp, VMExec* exec) {
    bool deleted = false;
    switch (ref.selector) {
        case -9:
        case -10:
            if (ref.container.Kind() == VALUE_UNSET) {
                JSThrowReferenceError("Cannot find variable to delete");
                break;
            }
            if (ref.selector == -10 && ref.container.Kind() == VALUE_STRUCT &&
                ref.container.pObj != nullptr && ref.container.pObj->m_deletePropertyHook != nullptr) {
                ZVRValue text;
                if (F_JS_ToString(&text, &ref.key) == JS_STATUS_DONE && text.Kind() == VALUE_STRING)
                    deleted = ref.container.pObj->m_deletePropertyHook(
                        ref.container.pObj, nullptr, RefString_Text(text.pRefString), false);
            }
            break;
        case -11:
            deleted = Variable_Scope_DeleteVar(ref.number, ref.index);
            break;
        case -7: {
            RValue* cell = LocalCell(exec, ref.number, false);
            deleted = cell != nullptr && cell->Kind() == VALUE_UNDEFINED;
            break;
        }
        case -12: {
            ZVObjectBase* holder = EnclosingLocals(exec, ref.number);
            if (holder == nullptr) {
                VMError(exec, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                        VariableName(ref.number));
                break;
            }
            RValue* cell = holder->InternalReadZVVar(ref.number);
            if ((cell->flags & RVFLAG_CONFIGURABLE) != 0) {
                FREE_RValue(cell);
                RValue_SetUndefined(cell);
                deleted = true;
            }
            break;
        }
        default:
            break;
    }
    ReleaseContainers(ref);
    sp -= 16;
    RValue result = MakeValue(VALUE_BOOL, 0);
    result.val = deleted ? 1.0 : 0.0;
    StackPut(sp, result);
    return sp;
}

// Pushes a counted copy of a variable's cell; a missing or unset one raises the message (with the
// variable's name and number).
unsigned char* PushSlot(const RValue* cell, const char* unsetMessage, int32_t number, unsigned char* sp,
                        VMExec* exec) {
    sp -= 16;
    if (cell == nullptr || cell->Kind() == VALUE_UNSET) {
        StackPut(sp, MakeValue(VALUE_UNSET, 0));
        VMError(exec, unsetMessage, VariableName(number), number);
        return sp;
    }
    RValue copy;
    copy.val64 = RValue_CopyPayload(*cell);
    copy.flags = 0;
    copy.kind = cell->kind;
    StackPut(sp, copy);
    return sp;
}

}  // namespace

ZVObjectBase* VM_Locals(VMExec* exec) {
    if (exec->localsGiven == kVMLocalsOwed) {
        exec->pLocals = ZVAllocLocals(exec->pCCode != nullptr ? exec->pCCode->i_locals : 0, nullptr);
        exec->localsGiven = 0;
    }
    return exec->pLocals;
}

ZV_VM_HANDLER(DoPush) {
    // Numbers are pushed as the release loop's quick form pushes them.
    if (unsigned char* pushed = vm_fast::PushConstant(word, sp, operand)) return pushed;
    switch (VM_Type1(word)) {
        case eVMT_String:
        case eVMT_DebugString: {
            int32_t index = StackGet<int32_t>(operand);
            const char* text = nullptr;
            if (VM_Type1(word) == eVMT_String) {
                if (index >= 0 && index < g_VmVariables.ZVStringCount) text = g_VmVariables.ppZVString[index];
            } else if (index >= 0 && index < g_VMPatchStrings.count) {
                text = g_VMPatchStrings.strings[index];
            }
            RefString* holder = text != nullptr ? VM_NewString(text, strlen(text)) : nullptr;
            sp -= 8;
            StackPut(sp, holder);
            return sp;
        }
        case eVMT_Variable: {
            ZVContextScope context(nullptr);
            return PushVariable(word, sp, operand, exec);
        }
        default:
            return sp;
    }
}

ZV_VM_HANDLER(DoPushLocal) {
    (void)word;
    int32_t number = static_cast<int32_t>(StackGet<uint32_t>(operand) & 0x07FFFFFF);
    return PushSlot(LocalCell(exec, number, false), "local variable %s(%d) not set before reading it.",
                    number, sp, exec);
}

ZV_VM_HANDLER(DoPushGlobal) {
    (void)word;
    int32_t number = static_cast<int32_t>(StackGet<uint32_t>(operand) & 0x07FFFFFF);
    RValue* cell =
        g_GlobalObjects.global != nullptr ? g_GlobalObjects.global->InternalReadZVVar(number) : nullptr;
    return PushSlot(cell, "global variable name '%s' index (%d) not set before reading it.", number, sp,
                    exec);
}

ZV_VM_HANDLER(DoPushBuiltin) {
    int32_t number = static_cast<int32_t>(StackGet<uint32_t>(operand) & 0x07FFFFFF);
    (void)word;
    if (number >= g_BuiltinVariables.builtin_numb) {
        VMError(exec, "DoPushBuiltin :: variable index is out of range %d max is %d", number,
                g_BuiltinVariables.builtin_numb);
        return sp;
    }
    RValue value;
    memset(&value, 0, sizeof(value));
    if (builtin_variables[number].getter != nullptr)
        builtin_variables[number].getter(nullptr, kNoIndex, &value);
    sp -= 16;
    StackPut(sp, value);
    return sp;
}

ZV_VM_HANDLER(DoPushImmediate) {
    (void)operand;
    (void)exec;
    sp -= 4;
    StackPut(sp, static_cast<int32_t>(VM_Immediate(word)));
    return sp;
}

ZV_VM_HANDLER(DoPop) {
    eVM_Type type1 = VM_Type1(word);
    eVM_Type type2 = VM_Type2(word);
    if (type1 == eVMT_Short) {
        // The swap form: the top entry changes places with the one of its size below it.
        int32_t offset = 4 * static_cast<int8_t>(word & 0xFF);
        int32_t width = StackWidth(type2);
        if (offset == width && width > 0) {
            unsigned char saved[16];
            memcpy(saved, sp, static_cast<size_t>(width));
            memmove(sp, sp + width, static_cast<size_t>(width));
            memcpy(sp + width, saved, static_cast<size_t>(width));
        }
        return sp + 4 * static_cast<int32_t>((word & 0xFFFF) >> 8);
    }
    if (type1 != eVMT_Variable && type1 != eVMT_Int) {
        VMError(exec, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    VarRef ref;
    RValue value = MakeValue(VALUE_UNSET, 0);
    if (type1 == eVMT_Int) {
        // The value-first form: the value on top, the reference's entries below it.
        unsigned char* at = sp;
        if (!PoppedValue(type2, at, value, true)) {
            VMError(exec, "Pop :: Execution Engine");
            return sp;
        }
        sp = DecodeReference(word, operand, at, ref);
    } else {
        sp = DecodeReference(word, operand, sp, ref);
        if (type2 == eVMT_Delete) return DeleteVariable(ref, sp, exec);
        if (type2 == eVMT_Undefined) {
            if (ref.selector == -12 && ref.number != 100000 && VM_Locals(exec) != nullptr) {
                RValue* cell = exec->pLocals->InternalGetZVVar(ref.number);
                FREE_RValue(cell);
                RValue_SetUndefined(cell);
            }
            ReleaseContainers(ref);
            return sp;
        }
        if (!PoppedValue(type2, sp, value, false)) {
            ReleaseContainers(ref);
            VMError(exec, "Pop :: Execution Engine");
            return sp;
        }
    }
    g_ArrayAccess.indexOutOfRange = false;
    ZVRValue held;
    static_cast<RValue&>(held) = value;  // released however the store ends
    bool stored = WriteVariable(ref, &held, exec);
    ReleaseContainers(ref);
    if (!stored) {
        if (g_ArrayAccess.indexOutOfRange) {
            VMError(exec, "Pop :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                    g_ArrayAccess.indexOutOfRange1, g_ArrayAccess.maxIndexRange1, ref.selector,
                    VariableName(ref.number), ref.number, ref.index);
        } else {
            VMError(exec, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                    VariableName(ref.number));
        }
    }
    if (g_VMOptions.debugTrace && ref.number > 0) {
        char* text = ZVValueToText(&held);
        dbg_csol->Output("%s == %s\n", VariableName(ref.number), text != nullptr ? text : "");
        ZVFree(text);
    }
    return sp;
}

ZV_VM_HANDLER(DoPopLocalVariable) {
    uint32_t bits = StackGet<uint32_t>(operand);
    (void)word;
    int32_t index = kNoIndex;
    if ((bits & (1u << 31)) == 0) {
        index = StackGet<int32_t>(sp);
        sp += 4;
    }
    if ((bits & (1u << 29)) == 0) sp += 4;
    ZVRValue value;
    static_cast<RValue&>(value) = StackValue(sp);
    sp += 16;
    int32_t number = static_cast<int32_t>(bits & 0x07FFFFFF);
    if (RValue* cell = LocalCell(exec, number, true)) {
        ZVContextScope holder(exec->pLocals);
        SET_RValue(cell, &value, exec->pLocals, index);
    }
    return sp;
}

ZV_VM_HANDLER(DoPopNull) {
    if ((word >> 24) == 0xFF)
        return DoBreak(word, static_cast<unsigned char>(word & 0xFF), sp, operand, exec, true);
    eVM_Type type = VM_Type1(word);
    if (type == eVMT_Variable) {
        RValue value = StackValue(sp);
        FREE_RValue(&value);
    } else if (type == eVMT_String || type == eVMT_DebugString) {
        RefString* holder = StackGet<RefString*>(sp);
        if (holder != nullptr) holder->dec();
        return sp + 8;
    }
    return sp + StackWidth(type);
}
