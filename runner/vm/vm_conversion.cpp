// The conversion opcode: DoConv changes the type of the top entry from type 1 to type 2 (or, in its
// dynamic forms, to a bool or a number by the JavaScript-like rules); DoConvIntToVariable is its
// fast form for an int becoming a whole value.
#include <strings.h>

#include <cstdio>
#include <string>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/value_text.h"
#include "runner/core/zv_rvalue.h"
#include "runner/vm/vm_internal.h"

namespace {

// A number formatted into a new string holder.
template <typename T>
RefString* Formatted(const char* format, T value) {
    // The formats in use (%g, %d, %lld) need far fewer than 64 characters; the longest, a negative
    // 64-bit integer, takes 20.
    char text[64];
    int length = snprintf(text, sizeof(text), format, value);
    if (length < 0) length = 0;
    // snprintf returns the length the full text would have had, not what it wrote, so the length
    // is capped at the 63 characters that fit beside the terminator. A failed format gives an
    // empty string.
    return VM_NewString(text, static_cast<size_t>(length < 64 ? length : 63));
}
RefString* BoolText(bool value) {
    return value ? VM_NewString("true", 4) : VM_NewString("false", 5);
}

// The source of a conversion, resolved as DoConv resolves a variable.
struct Source {
    // type says which of the fields below is filled. For a variable, DoConv replaces it with the
    // type of the value inside, so Convert sees the same cases for boxed and plain entries.
    eVM_Type type;  // effective
    double d = 0.0;
    float f = 0.0f;
    int32_t i = 0;
    int64_t l = 0;
    // This is the stack entry's own reference, not an extra one. DoConv either moves it into the
    // result or releases it.
    RefString* s = nullptr;
    RValue variable{};  // the value of a refused variable
};

// The value a string reads as: strtod for reals, strtoll for integers, the bool rule for bools.
// Unreadable text raises its conversion error and reads as 0.
double StringToDouble(const char* text) {
    double number = 0.0;
    if (tryParseDouble(text, &number)) return number;
    ZVError("unable to convert string \"%s\" to float", text);
    return 0.0;
}
int64_t StringToLong(const char* text) {
    int64_t number = 0;
    if (tryParseInt64(text, &number)) return number;
    ZVError("unable to convert string \"%s\" to int64", text);
    return 0;
}
bool StringToBool(const char* text) {
    // Numbers are tried before the words, with the same limit Convert uses for reals: "0.5" is
    // false and "0.6" is true. The words match in any case, so "TRUE" works as well.
    double number = 0.0;
    if (tryParseDouble(text, &number)) return number > 0.5;
    if (strcasecmp(text, "true") == 0) return true;
    if (strcasecmp(text, "false") == 0) return false;
    ZVError("unable to convert string \"%s\" to bool", text);
    return false;
}

// Converts a source that is not a string or a refused variable.
VMResult Convert(const Source& src, eVM_Type target, bool& accepted) {
    // The flag is cleared in one place only, at the end. Each inner default breaks out to that
    // point, so a pair without a rule returns an empty result that must not be stored.
    accepted = true;
    switch (src.type) {
        case eVMT_Double:
            switch (target) {
                case eVMT_Double:
                case eVMT_Variable:
                    return VMResult::Real(src.d);
                case eVMT_Float: {
                    VMResult r;
                    r.type = eVMT_Float;
                    // The float's bits are copied unchanged into the integer field, because Store
                    // writes floats, ints and bools alike from result.i. So 1.0f travels as
                    // 0x3F800000 and not as the integer 1.
                    float f = static_cast<float>(src.d);
                    memcpy(&r.i, &f, sizeof(f));
                    return r;
                }
                case eVMT_Int:
                    return VMResult::Int(ZVTruncToInt32(src.d));
                case eVMT_Long:
                    return VMResult::Long(ZVTruncToInt64(src.d));
                case eVMT_Bool:
                    // The limit is above one half, not "other than zero": 0.5 and -1 both become
                    // false, 0.6 becomes true.
                    return VMResult::Bool(src.d > 0.5);
                case eVMT_String:
                    // %g keeps six significant digits, so 1234567 becomes "1.23457e+06" while 0.1
                    // stays "0.1".
                    return VMResult::String(Formatted("%g", src.d));
                default:
                    break;
            }
            break;
        case eVMT_Float:
            switch (target) {
                case eVMT_Double:
                    return VMResult::Real(static_cast<double>(ZVTruncToInt32(src.f)));
                case eVMT_Variable:
                    return VMResult::Real(static_cast<double>(src.f));
                case eVMT_Float: {
                    VMResult r;
                    r.type = eVMT_Float;
                    memcpy(&r.i, &src.f, sizeof(src.f));
                    return r;
                }
                case eVMT_Int:
                    return VMResult::Int(ZVTruncToInt32(src.f));
                case eVMT_Long:
                    return VMResult::Long(ZVTruncToInt64(src.f));
                case eVMT_Bool:
                    return VMResult::Bool(src.f > 0.5f);
                case eVMT_String:
                    return VMResult::String(Formatted("%g", static_cast<double>(src.f)));
                default:
                    break;
            }
            break;
        case eVMT_Int:
        case eVMT_Long:
        case eVMT_Bool: {
            // The three integer types share one path by widening to 64 bits. A bool is then
            // reduced to 0 or 1, so any nonzero entry converts as 1.
            int64_t n = src.type == eVMT_Long ? src.l : src.i;
            if (src.type == eVMT_Bool) n = n != 0 ? 1 : 0;
            switch (target) {
                case eVMT_Double:
                    return VMResult::Real(static_cast<double>(n));
                case eVMT_Float: {
                    VMResult r;
                    r.type = eVMT_Float;
                    float f = static_cast<float>(n);
                    memcpy(&r.i, &f, sizeof(f));
                    return r;
                }
                case eVMT_Int:
                    // Only the low 32 bits are kept: 4294967301 becomes 5.
                    return VMResult::Int(static_cast<int32_t>(static_cast<uint64_t>(n)));
                case eVMT_Long:
                    return VMResult::Long(n);
                case eVMT_Bool:
                    // Negative integers convert to false, since the test is for greater than zero.
                    return VMResult::Bool(n > 0);
                case eVMT_Variable:
                    // Inside a variable a long and a bool keep their type, but an int turns into a
                    // real number, as it does in DoConvIntToVariable.
                    if (src.type == eVMT_Long) return VMResult::Long(n);
                    if (src.type == eVMT_Bool) return VMResult::Bool(n != 0);
                    return VMResult::Real(static_cast<double>(n));
                case eVMT_String:
                    // An int is printed from src.i because %d expects an int argument; n is 64
                    // bits wide and needs %lld.
                    if (src.type == eVMT_Int) return VMResult::String(Formatted("%d", src.i));
                    if (src.type == eVMT_Long)
                        return VMResult::String(Formatted("%lld", static_cast<long long>(n)));
                    return VMResult::String(BoolText(n != 0));
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    accepted = false;
    return VMResult();
}

// Stores the result as an entry of the target type at `top`.
void Store(unsigned char* top, const VMResult& result, eVM_Type target) {
    switch (target) {
        case eVMT_Double:
            StackPut(top, result.d);
            return;
        case eVMT_Long:
            StackPut(top, result.l);
            return;
        case eVMT_String:
            // The entry takes over the reference of the new string, so nothing is released here.
            StackPut(top, result.s);
            return;
        case eVMT_Float:
        case eVMT_Int:
        case eVMT_Bool:
            // For a float target, result.i already holds the bits of the float, so one 4-byte
            // write serves all three types.
            StackPut(top, result.i);
            return;
        case eVMT_Variable:
            // A bool becomes a whole bool value; everything else goes by its result type.
            if (result.type == eVMT_Bool) {
                // The bool is first stored as a number so that its payload is the double 0.0 or
                // 1.0, and then only the kind is changed. Readers of a boxed bool, such as DoConv
                // itself, take it from val.
                StackPut(top, MakeNumber(result.i));
                RValue value = StackValue(top);
                value.kind = VALUE_BOOL;
                StackPut(top, value);
                return;
            }
            // The address passed is the upper end of the 16-byte entry, because the stack grows
            // downward and the value has to end up at top.
            VM_StoreResult(top + 16, result, true);
            return;
        default:
            return;
    }
}

unsigned char* DynamicConversion(uint32_t word, unsigned char* sp, bool toBool) {
    RValue boxed = MakeValue(VALUE_UNSET, 0);
    // boxType turns the entry into a whole value and gives back the stack position with the entry
    // popped. The results below are pushed from that base.
    unsigned char* base = boxType(boxed, VM_Type1(word), sp);
    ZVRValue held;
    // The fields are copied by plain RValue assignment. held then stays in scope through each
    // return, so it outlasts the conversions that read boxed.
    static_cast<RValue&>(held) = boxed;
    if (boxed.Kind() == VALUE_UNSET) {
        JSThrowReferenceError("could not find lhs variable on conv");
        return base;
    }
    if (toBool) {
        // The bool form pushes a 4-byte entry and the number form a whole 16-byte value. Type 2 of
        // the instruction word plays no part in either.
        StackPut(base - 4, static_cast<int32_t>(JS_ToBoolean(&boxed) ? 1 : 0));
        return base - 4;
    }
    ZVRValue number;
    // On any status but done, the operand stays popped and no result is pushed.
    if (VM_Convert(&number, boxed, VM_ToNumber, "DoConv - could not convert expr to a number") !=
        JS_STATUS_DONE)
        return base;
    StackPut(base - 16, MakeNumber(number.val));
    return base - 16;
}

}  // namespace

ZV_VM_HANDLER(DoConv) {
    (void)operand;
    uint32_t mode = VM_Mode(word);
    // The lowest bit is tested first, so a mode with both bits set converts to a bool.
    if ((mode & 1) != 0) return DynamicConversion(word, sp, true);
    if ((mode & 2) != 0) return DynamicConversion(word, sp, false);

    eVM_Type from = VM_Type1(word);
    eVM_Type target = VM_Type2(word);
    int32_t sourceWidth = StackWidth(from);
    // The old and the new entry share their upper end. An int becoming a variable gives sp + 4 -
    // 16 = sp - 12, and a variable becoming an int gives sp + 12. The two overlap, so the source
    // must be read in full before anything is written at top.
    unsigned char* top = sp + sourceWidth - StackWidth(target);
    Source src;
    src.type = from;
    bool refused = false;
    switch (from) {
        case eVMT_Double:
            src.d = StackGet<double>(sp);
            break;
        case eVMT_Float:
            src.f = StackGet<float>(sp);
            break;
        case eVMT_Int:
        case eVMT_Bool:
            src.i = StackGet<int32_t>(sp);
            break;
        case eVMT_Long:
            src.l = StackGet<int64_t>(sp);
            break;
        case eVMT_String:
            src.s = StackGet<RefString*>(sp);
            break;
        case eVMT_Variable: {
            RValue value = StackValue(sp);
            switch (value.Kind()) {
                case VALUE_NUMBER:
                case VALUE_BOOL:
                    src.type = eVMT_Double;
                    src.d = value.val;
                    break;
                case VALUE_STRING:
                    src.type = eVMT_String;
                    src.s = value.pRefString;
                    break;
                case VALUE_INT32:
                case VALUE_REF:
                    src.type = eVMT_Int;
                    src.i = value.val32;
                    break;
                case VALUE_INT64:
                case VALUE_PTR:
                case VALUE_STRUCT:
                    // Pointers and structs convert through their 64-bit payload, so a number made
                    // from one is its address.
                    src.type = eVMT_Long;
                    src.l = value.val64;
                    break;
                case VALUE_UNDEFINED:
                case VALUE_NULL:
                    // A bool target is the only one that takes undefined or null without an error.
                    if (target == eVMT_Bool) {
                        src.type = eVMT_Bool;
                        src.i = value.val32 != 0 ? 1 : 0;
                        break;
                    }
                    refused = true;
                    // The value is kept before the error is raised. If VMError returns, the
                    // refused branch below still produces a result and releases it.
                    src.variable = value;
                    VMError(exec, "DoConv :1: illegal undefined/null use");
                    break;
                case VALUE_ARRAY:
                    refused = true;
                    src.variable = value;
                    VMError(exec, "DoConv :1: illegal array use");
                    break;
                case VALUE_UNSET:
                    VMError(exec, "DoConv :1: Could not find variable");
                    // An unset variable is not converted at all: the entry stays in place and the
                    // stack pointer does not move.
                    return sp;
                default:
                    refused = true;
                    src.variable = value;
                    VMError(exec, "DoConv :1: Malformed variable");
                    break;
            }
            break;
        }
        default:
            break;
    }

    if (refused) {
        // Read by the general conversions, then released; the result overlaps the old place.
        VMResult result;
        bool accepted = true;
        switch (target) {
            case eVMT_Double:
                result = VMResult::Real(ZVGetReal(&src.variable, 0));
                break;
            case eVMT_Float: {
                float f = ZVGetFloat(&src.variable, 0);
                result.type = eVMT_Float;
                memcpy(&result.i, &f, sizeof(f));
                break;
            }
            case eVMT_Int:
                result = VMResult::Int(ZVGetInt32(&src.variable, 0));
                break;
            case eVMT_Long:
                result = VMResult::Long(ZVGetInt64(&src.variable, 0));
                break;
            case eVMT_Bool:
                result = VMResult::Bool(ZVGetBool(&src.variable, 0));
                break;
            case eVMT_String: {
                char* text = ZVValueToText(&src.variable);
                // The string is made before the text is freed. A null text becomes an empty
                // string.
                result = VMResult::String(
                    VM_NewString(text != nullptr ? text : "", text != nullptr ? strlen(text) : 0));
                ZVFree(text);
                break;
            }
            default:
                // A refused value has no conversion to a whole variable, so that target ends in
                // the execution error.
                accepted = false;
                break;
        }
        FREE_RValue(&src.variable);
        // The released value must not remain on the stack, above all when the error below leaves
        // the handler. This write has to come before Store, whose result may lie inside these same
        // 16 bytes.
        StackPut(sp, UndefinedValue());
        if (!accepted) {
            VMError(exec, "DoConv :: Execution Error");
            return sp;
        }
        Store(top, result, target);
        return top;
    }

    if (src.type == eVMT_String) {
        RefString* holder = src.s;
        if (target == eVMT_String) {
            StackPut(top, holder);  // the entry copied; the reference moves
            return top;
        }
        if (target == eVMT_Variable) {
            RValue value = MakeValue(VALUE_STRING, 0);
            // The holder moves from the entry into the value, so its count stays as it was.
            value.pRefString = holder;
            StackPut(top, value);
            return top;
        }
        // An unknown target is turned down before the text is released, so the entry is still
        // intact when sp is returned.
        if (target > eVMT_Variable) {
            VMError(exec, "DoConv :: Execution Error");
            return sp;
        }
        // The text is read from a copy: the errors leave the handler when they raise, and the
        // source's reference is released first.
        std::string text = VM_Text(holder);
        if (holder != nullptr) holder->dec();
        Source parsed;
        switch (target) {
            case eVMT_Double:
            case eVMT_Float:
                parsed.type = eVMT_Double;
                parsed.d = StringToDouble(text.c_str());
                if (target == eVMT_Float) {
                    parsed.type = eVMT_Float;
                    parsed.f = static_cast<float>(parsed.d);
                    target = eVMT_Float;
                }
                break;
            case eVMT_Int:
            case eVMT_Long:
                parsed.type = eVMT_Long;
                // Int targets are also parsed as 64-bit, and Convert then keeps the low 32 bits:
                // "4294967301" read as an int gives 5.
                parsed.l = StringToLong(text.c_str());
                break;
            default:  // bool
                parsed.type = eVMT_Bool;
                parsed.i = StringToBool(text.c_str()) ? 1 : 0;
                break;
        }
        bool accepted;
        VMResult result = Convert(parsed, target, accepted);
        Store(top, result, target);
        return top;
    }

    bool accepted;
    // Plain entries and accepted variables arrive here with the source already copied out, so
    // Store may overwrite it. A refused pair leaves the entry and sp unchanged.
    VMResult result = Convert(src, target, accepted);
    if (!accepted) {
        VMError(exec, "DoConv :: Execution Error");
        return sp;
    }
    Store(top, result, target);
    return top;
}

ZV_VM_HANDLER(DoConvIntToVariable) {
    (void)word, (void)operand, (void)exec;
    RValue value;
    // A double holds every 32-bit integer exactly. The int is read first because its 4 bytes
    // become the last 4 of the new value.
    value.val = StackGet<int32_t>(sp);
    value.flags = 0;
    value.kind = VALUE_NUMBER;
    // The 16-byte value replaces the 4-byte int, so the stack grows by 12 bytes, the same place
    // DoConv works out from the two widths.
    StackPut(sp - 12, value);
    return sp - 12;
}
