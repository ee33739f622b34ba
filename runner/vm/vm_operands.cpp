// The operand machinery the operator handlers share.
#include <cstdio>
#include <string>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/vm/vm_internal.h"

namespace {

// The texts of a refused variable kind.
const char* RefusalText(uint32_t kind, bool right, RefusalStyle style) {
    if (style == RefusalStyle::Mul && !right) {
        if (kind == VALUE_PTR) return "illegal pointer use";
        if (kind == VALUE_UNDEFINED) return "undefined value";
        return "Variable is malformed";
    }
    switch (kind) {
        case VALUE_ARRAY:
            return "illegal array use";
        case VALUE_PTR:
            return "illegal pointer use";
        case VALUE_UNDEFINED:
            return "undefined value";
        default:
            return style == RefusalStyle::Mul ? "Variable is malformed" : "Malformed variable";
    }
}

}  // namespace

void VM_ReadOperand(VMOperand& op, const unsigned char* at, eVM_Type written) {
    op.written = written;
    op.type = written;
    op.width = StackWidth(written);
    op.holdsString = false;
    op.refused = false;
    switch (written) {
        case eVMT_Double:
            op.d = StackGet<double>(at);
            return;
        case eVMT_Float:
            op.f = StackGet<float>(at);
            return;
        case eVMT_Int:
        case eVMT_Bool:
            op.i = StackGet<int32_t>(at);
            return;
        case eVMT_Long:
            op.l = StackGet<int64_t>(at);
            return;
        case eVMT_String:
            op.s = StackGet<RefString*>(at);
            op.holdsString = true;
            return;
        case eVMT_Variable:
            break;
        default:
            return;
    }
    RValue value = StackValue(at);
    op.kind = value.Kind();
    switch (op.kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            op.type = eVMT_Double;
            op.d = value.val;
            return;
        case VALUE_STRING:
            op.type = eVMT_String;
            op.s = value.pRefString;
            op.holdsString = true;
            return;
        case VALUE_INT32:
            op.type = eVMT_Int;
            op.i = value.val32;
            return;
        case VALUE_INT64:
            op.type = eVMT_Long;
            op.l = value.val64;
            return;
        default:
            op.refused = true;
            return;
    }
}

void VM_ReportRefusal(const VMOperand& op, const char* name, bool right, RefusalStyle style, VMExec* exec) {
    if (!op.refused) return;
    const char* text = RefusalText(op.kind, right, style);
    if (style == RefusalStyle::Mul) {
        VMError(exec, "%s", text);
    } else if (style == RefusalStyle::ShlRight && right) {
        VMError(exec, "%s :: %s", name, text);
    } else {
        VMError(exec, "%s %s %s", name, right ? ":1:" : ":2:", text);
    }
}

void VM_ParseStringOperand(VMOperand& op, const char* name, const char* separator, VMExec* exec) {
    if (op.type != eVMT_String) return;
    double number = 0.0;
    if (!tryParseDouble(VM_Text(op.s), &number)) {
        // The operand is released before the errors, which leave the handler when they raise.
        std::string text = VM_Text(op.s);
        VM_ReleaseOperand(op);
        number = 0.0;
        ZVError("unable to convert string \"%s\" to float", text.c_str());
        VMError(exec, "%s %s Execution Engine - Cannot operate on string type", name, separator);
    }
    VM_ReleaseOperand(op);
    op.type = eVMT_Double;
    op.d = number;
}

void VM_ReleaseOperand(VMOperand& op) {
    if (!op.holdsString) return;
    op.holdsString = false;
    if (op.s != nullptr) op.s->dec();
}

unsigned char* VM_StoreResult(unsigned char* base, const VMResult& result, bool whole) {
    if (whole) {
        RValue value;
        value.flags = 0;
        switch (result.type) {
            case eVMT_Double:
                value.val = result.d;
                value.kind = VALUE_NUMBER;
                break;
            case eVMT_Int:
                value.val64 = 0;
                value.val32 = result.i;
                value.kind = VALUE_INT32;
                break;
            case eVMT_Long:
                value.val64 = result.l;
                value.kind = VALUE_INT64;
                break;
            case eVMT_String:
                value.pRefString = result.s;
                value.kind = VALUE_STRING;
                break;
            case eVMT_Bool:
                value.val = result.i;
                value.kind = VALUE_BOOL;
                break;
            default:
                value = UndefinedValue();
                break;
        }
        StackPut(base - 16, value);
        return base - 16;
    }
    switch (result.type) {
        case eVMT_Double:
            StackPut(base - 8, result.d);
            return base - 8;
        case eVMT_Long:
            StackPut(base - 8, result.l);
            return base - 8;
        case eVMT_String:
            StackPut(base - 8, result.s);
            return base - 8;
        case eVMT_Int:
        case eVMT_Bool:
            StackPut(base - 4, result.i);
            return base - 4;
        default:
            return base;
    }
}

unsigned char* boxType(RValue& out, eVM_Type type, unsigned char* entry) {
    switch (type) {
        case eVMT_Double:
            out = MakeNumber(StackGet<double>(entry));
            return entry + 8;
        case eVMT_Float:
            out = MakeNumber(StackGet<float>(entry));
            return entry + 4;
        case eVMT_Int:
            out = MakeNumber(StackGet<int32_t>(entry));
            return entry + 4;
        case eVMT_Long:
            out = MakeNumber(static_cast<double>(StackGet<int64_t>(entry)));
            return entry + 8;
        case eVMT_Bool:
            out = MakeNumber(StackGet<int32_t>(entry));
            out.kind = VALUE_BOOL;
            return entry + 4;
        case eVMT_Variable:
            out = StackValue(entry);
            return entry + 16;
        case eVMT_String:
            out = MakeValue(VALUE_STRING, 0);
            out.pRefString = StackGet<RefString*>(entry);
            return entry + 8;
        case eVMT_Undefined:
            out = UndefinedValue();
            return entry;
        default:
            return entry;
    }
}

RefDynamicArrayOfRValue* NewOwnedArray() {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    return array;
}

RefString* VM_NewString(const char* text, size_t length) {
    return ZVNewStringHolder(text, length);
}

VMBinaryOperands::VMBinaryOperands(uint32_t word, unsigned char* sp, const char* name, RefusalStyle style,
                                   VMExec* exec) {
    VM_ReadOperand(right, sp, VM_Type1(word));
    VM_ReadOperand(left, sp + right.width, VM_Type2(word));
    base = sp + right.width + left.width;
    whole = right.written == eVMT_Variable || left.written == eVMT_Variable;
    VM_ReportRefusal(right, name, true, style, exec);
    VM_ReportRefusal(left, name, false, style, exec);
}

VMBinaryOperands::~VMBinaryOperands() {
    VM_ReleaseOperand(right);
    VM_ReleaseOperand(left);
}

void VMBinaryOperands::ParseStrings(const char* name, bool divisionStyle, VMExec* exec) {
    const char* separator = divisionStyle && right.written == eVMT_Variable ? ":1:" : "::";
    VM_ParseStringOperand(right, name, separator, exec);
    VM_ParseStringOperand(left, name, separator, exec);
}

VMDynamicOperands::VMDynamicOperands(uint32_t word, unsigned char* sp) {
    right = MakeValue(VALUE_UNSET, 0);
    left = MakeValue(VALUE_UNSET, 0);
    unsigned char* next = boxType(right, VM_Type1(word), sp);
    base = boxType(left, VM_Type2(word), next);
}

VMDynamicOperands::~VMDynamicOperands() {
    FREE_RValue(&right);
    FREE_RValue(&left);
}

bool VMDynamicOperands::CheckSet(const char* notSetLeft, const char* notSetRight) const {
    if (left.Kind() == VALUE_UNSET) {
        JSThrowReferenceError(notSetLeft);
        return false;
    }
    if (right.Kind() == VALUE_UNSET) {
        JSThrowReferenceError(notSetRight);
        return false;
    }
    return true;
}

int VM_ToNumber(RValue* out, const RValue* value) {
    return F_JS_ToNumber(out, value);
}

int VM_Convert(RValue* out, const RValue& value, VMConversion convert, const char* failText) {
    int status = convert(out, &value);
    if (status == JS_STATUS_FAILED) JSThrowTypeError(failText);
    return status;
}
