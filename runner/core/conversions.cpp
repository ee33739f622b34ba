// Type names and the general conversions of one value to a plain double, integer,
// address, boolean or hash.
#include "runner/core/conversions.h"

#include <cstdlib>

#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/platform/crc32.h"

// Every result is a string literal, so callers never free it. A struct is "method" only when its
// object is callable, and a null object is tested first and stays "struct". An unset value has no
// case here and comes out as "unknown".
const char* KindName(const RValue& value) {
    switch (value.Kind()) {
        case VALUE_NUMBER:
            return "number";
        case VALUE_STRING:
            return "string";
        case VALUE_ARRAY:
            return "array";
        case VALUE_PTR:
            return "ptr";
        case VALUE_VEC3:
            return "vec3";
        case VALUE_UNDEFINED:
            return "undefined";
        case VALUE_STRUCT:
            return value.pObj && JS_IsCallable_Object(value.pObj) ? "method" : "struct";
        case VALUE_INT32:
            return "int32";
        case VALUE_VEC4:
            return "vec4";
        case VALUE_VEC44:
            return "vec44";
        case VALUE_INT64:
            return "int64";
        case VALUE_ACCESSOR:
            return "accessor";
        case VALUE_NULL:
            return "null";
        case VALUE_BOOL:
            return "bool";
        case VALUE_ITERATOR:
            return "iterator";
        case VALUE_REF:
            return "ref";
        default:
            return "unknown";
    }
}

// A struct converts through the script-level number conversion into a value that starts
// unset. Answers false when that gave nothing: a script exception is unwinding (status 2;
// nothing more may be reported) or the struct has no primitive value (status 1; the
// caller then reports the struct as the kind it cannot convert).
static bool StructToNumber(const RValue* value, RValue* number, bool* unwinding) {
    // All fields are set before the call because the failure path below frees this value, and
    // freeing has to find a defined kind even if the conversion wrote nothing.
    number->val64 = 0;
    number->flags = 0;
    number->kind = VALUE_UNSET;
    int status = F_JS_ToNumber(number, value);
    *unwinding = status == JS_STATUS_THROWING;
    // Both callers convert the result by calling themselves again, so refusing a struct result
    // here limits that recursion to one level. After true the caller owns the number and must free
    // it; after false it has already been freed here.
    if (status == JS_STATUS_DONE && number->Kind() != VALUE_STRUCT) return true;  // never loops
    FREE_RValue(number);
    return false;
}

// Going through unsigned types keeps the lower half of the bit pattern without any signed
// overflow: 0x100000005 gives 5 and -1 gives 0xFFFFFFFF.
static uint32_t Low32(int64_t bits) {
    return static_cast<uint32_t>(static_cast<uint64_t>(bits));
}

// ZVError throws in the usual case, but it returns when errors are suppressed or when the error is
// shown directly. The 0.0 after each report is what the caller then gets, so those returns must
// stay. Pointers, arrays and undefined have no number here and reach the default case.
double REAL_RValue_Ex(const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            return value->val;
        case VALUE_STRING: {
            const char* text = RefString_Text(value->pRefString);
            // A string value without text counts as 0 and reports nothing, unlike text that fails
            // to parse.
            if (text == nullptr) return 0.0;
            double result = 0.0;
            if (!tryParseDouble(text, &result)) {
                ZVError("unable to convert string \"%s\" to number", text);
                return 0.0;
            }
            return result;
        }
        case VALUE_INT32:
        case VALUE_REF:
            return value->val32;
        case VALUE_INT64:
            // A double holds 53 significant bits, so large values are rounded: 9007199254740993
            // becomes 9007199254740992.
            return static_cast<double>(value->val64);
        case VALUE_STRUCT: {
            RValue number;
            bool unwinding = false;
            if (StructToNumber(value, &number, &unwinding)) {
                // The result is taken out as a plain double before the temporary value is freed.
                double result = REAL_RValue_Ex(&number);
                FREE_RValue(&number);
                return result;
            }
            if (!unwinding) ZVError("REAL argument incorrect type %s", KindName(*value));
            return 0.0;
        }
        // Unset has its own message because KindName would only call it "unknown".
        case VALUE_UNSET:
            ZVError("REAL argument is unset");
            return 0.0;
        default:
            ZVError("REAL argument incorrect type %s", KindName(*value));
            return 0.0;
    }
}

namespace {
// What the 32-bit and the 64-bit integer conversions say and do differently.
template <typename Int>
struct IntegerConversion;
template <>
struct IntegerConversion<int32_t> {
    // Doubles saturate to one value while wide integers wrap: the number 3000000000 gives
    // INT32_MIN here, but the int64 3000000000 gives -1294967296 through FromWide.
    static int32_t FromNumber(double value) { return ZVTruncToInt32(value); }
    static bool Parse(const char* text, int32_t* out) { return tryParseInt32(text, out); }
    static int32_t FromWide(int64_t value) { return static_cast<int32_t>(Low32(value)); }
    static constexpr const char* kTarget = "integer";  // in "unable to convert string ... to ..."
    static constexpr const char* kShort = "I32";       // in "... argument incorrect type ..."
    // The array message is stored whole because its prefix is not kShort in both versions: the
    // 64-bit one says INT64 where its other messages say I64.
    static constexpr const char* kArray = "I32 argument is array";
};
template <>
struct IntegerConversion<int64_t> {
    static int64_t FromNumber(double value) { return ZVTruncToInt64(value); }
    static bool Parse(const char* text, int64_t* out) { return tryParseInt64(text, out); }
    static int64_t FromWide(int64_t value) { return value; }
    static constexpr const char* kTarget = "int64";  // in "unable to convert string ... to ..."
    static constexpr const char* kShort = "I64";     // in "... argument incorrect type ..."
    static constexpr const char* kArray = "INT64 argument is array";
};

// One body serves both widths, and whatever depends on the width comes from IntegerConversion. In
// contrast to REAL_RValue_Ex, pointers are accepted, and undefined and array have messages of
// their own. As there, the zeros after ZVError are reached whenever it returns instead of
// throwing.
template <typename Int>
Int IntegerFromValue(const RValue* value) {
    using Conversion = IntegerConversion<Int>;
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            // A bool keeps its payload as a double, so it shares the truncation toward zero: 2.9
            // gives 2 and -2.9 gives -2.
            return Conversion::FromNumber(value->val);
        case VALUE_STRING: {
            const char* text = RefString_Text(value->pRefString);
            Int result = 0;
            if (!Conversion::Parse(text, &result)) {
                // The text was handed to the parser without a null check, so it can still be null
                // here; printing a null with %s is undefined, hence the empty text.
                ZVError("unable to convert string \"%s\" to %s", text ? text : "", Conversion::kTarget);
                return 0;
            }
            return result;
        }
        case VALUE_INT32:
        case VALUE_REF:
            // In the 64-bit version this widens with the sign, so -1 stays -1.
            return value->val32;
        case VALUE_INT64:
        case VALUE_PTR:
            // The 32-bit version keeps only the lower half of an address: 0x100000010 gives 16.
            return Conversion::FromWide(value->val64);
        case VALUE_STRUCT: {
            RValue number;
            bool unwinding = false;
            if (StructToNumber(value, &number, &unwinding)) {
                // The struct's primitive value passes through the same switch, so the same
                // truncation and range rules apply: 7.8 gives 7.
                Int result = IntegerFromValue<Int>(&number);
                FREE_RValue(&number);
                return result;
            }
            if (!unwinding)
                ZVError("%s argument incorrect type %d", Conversion::kShort, static_cast<int>(value->Kind()));
            return 0;
        }
        case VALUE_ARRAY:
            ZVError("%s", Conversion::kArray);
            return 0;
        case VALUE_UNDEFINED:
            ZVError("%s argument is undefined", Conversion::kShort);
            return 0;
        case VALUE_UNSET:
            ZVError("%s argument is unset", Conversion::kShort);
            return 0;
        default:
            ZVError("%s argument incorrect type %d", Conversion::kShort, static_cast<int>(value->Kind()));
            return 0;
    }
}
}  // namespace

int32_t INT32_RValue(const RValue* value) {
    return IntegerFromValue<int32_t>(value);
}

int64_t INT64_RValue(const RValue* value) {
    return IntegerFromValue<int64_t>(value);
}

// A struct gives the address of its object and is not asked for a primitive value, so no script
// conversion runs here, unlike in the number conversions.
intptr_t PTR_RValue(const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            return static_cast<intptr_t>(ZVTruncToInt64(value->val));
        case VALUE_STRING: {
            const char* text = RefString_Text(value->pRefString);
            // strtoull must not be given null, so a missing text returns 0 first. The base differs
            // from the integer conversions: "10" is 16 here.
            if (text == nullptr) return 0;
            // Hexadecimal, with or without "0x"; a text without digits gives 0.
            return static_cast<intptr_t>(strtoull(text, nullptr, 16));
        }
        case VALUE_INT32:
        case VALUE_REF:
            return value->val32;
        case VALUE_INT64:
            return static_cast<intptr_t>(value->val64);
        case VALUE_PTR:
        case VALUE_ARRAY:
        case VALUE_STRUCT:
            // No reference is taken, so the address is good only while something else keeps the
            // array or struct alive. A null payload gives 0.
            return reinterpret_cast<intptr_t>(value->ptr);
        case VALUE_UNDEFINED:
            ZVError("PTR argument is undefined");
            return 0;
        case VALUE_UNSET:
            ZVError("PTR argument is unset");
            return 0;
        default:
            ZVError("PTR argument incorrect type %d", static_cast<int>(value->Kind()));
            return 0;
    }
}

bool BOOL_RValue(const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            // The threshold is one half, not zero: 0.5 is false and 0.51 is true. Negative numbers
            // are false, and so is NaN, because the comparison fails.
            return value->val > 0.5;
        case VALUE_STRING: {
            const char* text = RefString_Text(value->pRefString);
            if (text == nullptr) return false;
            bool result = false;
            if (!tryParseBool(text, &result)) {
                ZVError("unable to convert string \"%s\" to bool", text);
                return false;
            }
            return result;
        }
        case VALUE_INT32:
        case VALUE_REF:
            // Negative integers are false, matching the rule for doubles, so -1 does not count as
            // true.
            return value->val32 > 0;
        case VALUE_INT64:
            return value->val64 > 0;
        case VALUE_PTR:
        case VALUE_STRUCT:
            // Only the presence of the address or object counts; a struct's contents are not
            // consulted.
            return value->ptr != nullptr;
        case VALUE_ARRAY:
            ZVError("bool argument is array");
            return false;
        // Undefined is quietly false, whereas the numeric and pointer conversions report it as an
        // error.
        case VALUE_UNDEFINED:
            return false;
        case VALUE_UNSET:
            ZVError("bool argument is unset");
            return false;
        default:
            ZVError("bool argument incorrect type %d", static_cast<int>(value->Kind()));
            return false;
    }
}

// Different values may share a hash, so equal hashes do not prove equal values. Numbers are
// truncated first: 3.2 and 3.9 both give 3.
uint32_t HASH_RValue(const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
            return static_cast<uint32_t>(ZVTruncToInt32(value->val));
        case VALUE_STRING:
            // The characters are hashed, not the address, so equal texts in separate blocks agree.
            return value->pRefString ? CalcCRC_string(value->pRefString->m_text) : 0;
        case VALUE_UNDEFINED:
            // A fixed result makes all undefined values agree whatever their payload holds.
            return 1;
        case VALUE_ARRAY: {
            const RefDynamicArrayOfRValue* array = value->pRefArray;
            // The hash comes from the address of the element block. Two arrays with equal elements
            // in separate blocks are therefore hashed by different addresses, and an array's hash
            // changes if its block moves.
            return array ? Low32(reinterpret_cast<intptr_t>(array->m_Array)) : 0;
        }
        case VALUE_UNSET:
            ZVError("HASH argument is unset");
            return Low32(value->val64);
        // Bool, int32, int64, pointer, ref, struct and the kinds without a rule of their own:
        // the low 32 bits of the payload.
        default:
            return Low32(value->val64);
    }
}
