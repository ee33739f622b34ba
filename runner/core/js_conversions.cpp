/*
 * Converts script values by JavaScript-like rules to booleans, numbers, text, primitives and
 * 32-bit integers, and names their type. Objects are reduced to a primitive by
 * F_JS_Object_DefaultValue, which calls their script methods; number and text conversion then run
 * again on that primitive. The integer conversions start from F_JS_ToNumber and cut its result
 * down. Because script code can run and throw on the way, a returned status must be checked before
 * the out value is used.
 */
#include "runner/core/js_conversions.h"

#include <utf8proc.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref_call.h"
#include "runner/core/utf8.h"
#include "runner/core/zv_rvalue.h"

// The NaN the text parser produces.
static constexpr uint64_t kParserNaNBits = 0x7FFFFFFFFFFFFFFFull;
// The bit_cast keeps this exact pattern, so the NaNs made here share the same bits. A NaN from
// arithmetic could carry others.
static double ParserNaN() {
    return std::bit_cast<double>(kParserNaNBits);
}

// Kinds that are primitive: number, string, undefined, int32, int64, null, bool, reference.
static constexpr uint32_t kPrimitiveKinds =
    (1u << VALUE_NUMBER) | (1u << VALUE_STRING) | (1u << VALUE_UNDEFINED) | (1u << VALUE_INT32) |
    (1u << VALUE_INT64) | (1u << VALUE_NULL) | (1u << VALUE_BOOL) | (1u << VALUE_REF);

// The range test keeps the shift within the 32-bit mask. Kinds above 15 count as not primitive, as
// do kinds missing from the mask, such as objects and arrays.
static inline bool IsPrimitiveKind(uint32_t kind) {
    return kind <= 15 && ((kPrimitiveKinds >> kind) & 1) != 0;
}

static inline const char* TextOf(const RValue* value) {
    return RefString_Text(value->pRefString);
}

// The old content is released before the payload is overwritten, so out must already hold a valid
// value. The number comes in by value and was therefore read before the release, which lets out be
// the very value being converted.
static inline void SetNumber(RValue* out, double number) {
    FREE_RValue(out);
    out->val = number;
    out->flags = 0;
    out->kind = VALUE_NUMBER;
}

static inline void SetInt64(RValue* out, int64_t number) {
    FREE_RValue(out);
    out->val64 = number;
    out->flags = 0;
    out->kind = VALUE_INT64;
}

// ---------------------------------------------------------------------------------------------
// ToBoolean

bool JS_ToBoolean(const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
            // Both zeros and NaN are false; every other number is true, infinities included.
            return !(value->val == 0.0 || std::isnan(value->val));
        case VALUE_INT32:
        case VALUE_REF:
            return value->val32 != 0;
        case VALUE_INT64:
            return value->val64 != 0;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return false;
        case VALUE_STRING: {
            const char* text = TextOf(value);
            // Only the length matters, not the meaning: "0" and "false" are both true. A string
            // without text is false, like an empty one.
            return text != nullptr && text[0] != '\0';
        }
        case VALUE_STRUCT:
            return true;
        case VALUE_BOOL:
            return value->val != 0.0;
        default:
            ZVError("unhandled type (%d) for JS_ToBoolean", static_cast<int>(value->Kind()));
            return false;
    }
}

// ---------------------------------------------------------------------------------------------
// ToNumber and its text grammar

static bool IsJSWhiteSpace(uint32_t codepoint) {
    // Code points below 161 are settled here without a table lookup: tab to carriage return, space
    // and no-break space. The control characters from 127 to 159 are therefore refused, although
    // their category is accepted further down.
    if (codepoint < 161) return (codepoint >= 9 && codepoint <= 13) || codepoint == 32 || codepoint == 160;
    if (codepoint == 8232) return true;
    // The accepted categories go beyond visible spaces. The format category, for example, takes in
    // U+FEFF, so a byte order mark in front of a number is skipped.
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codepoint))) {
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
        case UTF8PROC_CATEGORY_CC:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_MC:
            return true;
        default:
            return false;
    }
}

static const char* SkipJSWhiteSpace(const char* text) {
    for (;;) {
        // Decoding moves a copy of the pointer, so the first code point that is not white space
        // stays unread and the returned pointer still includes it. At the end of the text the
        // result points at the terminator.
        const char* next = text;
        uint32_t codepoint = utf8_extract_char(&next);
        if (codepoint == 0 || !IsJSWhiteSpace(codepoint)) return text;
        text = next;
    }
}

// Any other character gives -1, the terminating zero included, which is what ends the digit loop
// in TextToJSNumber at the end of the text.
static inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Converts text by the grammar of ToNumber into a number or (hexadecimal) int64.
static void TextToJSNumber(RValue* out, const char* text, bool forceInt64) {
    // Missing text is read as empty, and text that is empty or all white space converts to 0, not
    // NaN.
    const char* p = SkipJSWhiteSpace(text ? text : "");
    if (*p == '\0') {
        SetNumber(out, 0.0);
        return;
    }

    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        p += 2;
        // A prefix without a digit after it, as in "0x", is not a number.
        if (HexDigitValue(*p) < 0) {
            SetNumber(out, ParserNaN());
            return;
        }
        uint64_t accumulator = 0;  // wraps on overflow
        for (int digit; (digit = HexDigitValue(*p)) >= 0; ++p) accumulator = accumulator * 16 + digit;
        // The 64 bits are reinterpreted as signed. "0xFFFFFFFFFFFFFFFF" becomes -1, which fits in
        // int32 and so comes out as a plain number unless forceInt64 is set; "0xFFFFFFFF" is
        // 4294967295, too large for int32, and stays an int64.
        int64_t value = static_cast<int64_t>(accumulator);
        if (*SkipJSWhiteSpace(p) != '\0') {
            SetNumber(out, ParserNaN());
        } else if (!forceInt64 && value >= INT32_MIN && value <= INT32_MAX) {
            SetNumber(out, static_cast<double>(value));
        } else {
            SetInt64(out, value);
        }
        return;
    }

    static constexpr char kInfinity[] = "Infinity";
    static constexpr size_t kInfinityLength = sizeof kInfinity - 1;
    double number;
    const char* end;
    // Infinity is matched as a case-sensitive prefix before the general parser is tried. Whatever
    // follows it is judged at the end, so "Infinityx" still becomes NaN.
    if ((p[0] == '+' || p[0] == '-') && strncmp(p + 1, kInfinity, kInfinityLength) == 0) {
        number = p[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        end = p + 1 + kInfinityLength;
    } else if (strncmp(p, kInfinity, kInfinityLength) == 0) {
        number = HUGE_VAL;
        end = p + kInfinityLength;
    } else if (p[0] == '+' || p[0] == '-' || p[0] == '.' || (p[0] >= '0' && p[0] <= '9')) {
        char* parsedEnd;
        // Text gets here only if it begins with a sign, a point or a digit, so a bare word such as
        // "nan" never reaches the parser and takes the branch below.
        number = ZVStrtodC(p, &parsedEnd);
        end = parsedEnd;
    } else {
        SetNumber(out, ParserNaN());
        return;
    }
    // Only white space may follow the number: "12 " gives 12, while "12px" makes the whole text
    // NaN instead of keeping the 12.
    SetNumber(out, *SkipJSWhiteSpace(end) == '\0' ? number : ParserNaN());
}

// Gives a number, or an int64 for hexadecimal text that is wide or forced; forceInt64 has no
// effect on other input. JS_STATUS_DONE does not prove that out was written, because the default
// case leaves it alone. NumberResult and RelationalNumber check the kind for that reason.
int F_JS_ToNumber(RValue* out, const RValue* value, bool forceInt64) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            SetNumber(out, value->val);
            return JS_STATUS_DONE;
        case VALUE_INT32:
        case VALUE_REF:
            SetNumber(out, value->val32);
            return JS_STATUS_DONE;
        case VALUE_INT64:
            SetNumber(out, static_cast<double>(value->val64));
            return JS_STATUS_DONE;
        case VALUE_NULL:
        case VALUE_UNDEFINED:
            // Undefined converts to 0 like null, not to NaN, so arithmetic on an undefined value
            // goes on as if it were zero.
            SetNumber(out, 0.0);
            return JS_STATUS_DONE;
        case VALUE_STRING:
            TextToJSNumber(out, TextOf(value), forceInt64);
            return JS_STATUS_DONE;
        case VALUE_STRUCT: {
            ZVObjectBase* object = value->pObj;
            // An instance stands for its id, and no script method is called. Other objects go
            // through their default value.
            if (object && object->m_kind == OBJECT_KIND_INSTANCE) {
                SetNumber(out, object->InstanceId());
                return JS_STATUS_DONE;
            }
            ZVRValue primitive;
            int status = F_JS_Object_DefaultValue(object, &primitive, VALUE_NUMBER);
            if (status != JS_STATUS_DONE) return status;
            // The value passed on is a primitive, so this recursion is one level deep.
            return F_JS_ToNumber(out, &primitive, forceInt64);
        }
        default:
            // Arrays, pointers, vectors, accessors, iterators (and unset): no number, no failure.
            return JS_STATUS_DONE;
    }
}

// ---------------------------------------------------------------------------------------------
// ToString

// Writes the text of a number: shortest round-trip digits in this runtime's own layout.
static void JSNumberToText(double number, char* out) {
    if (std::isnan(number)) {
        strcpy(out, "NaN");
        return;
    }
    if (std::isinf(number)) {
        strcpy(out, number < 0 ? "-Infinity" : "Infinity");
        return;
    }
    if (number == 0.0) {
        strcpy(out, "0");
        return;
    }

    // Shortest digits in scientific form "d.ddde+XX": D is the digit string, the value is
    // 0.D x 10^e with e one above the scientific exponent.
    char scientific[40];
    // The sign is dropped here and written later, so the digit string never holds it. The shortest
    // digits of a double number at most 17, which fits both local buffers.
    char* sciEnd = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(number),
                                 std::chars_format::scientific)
                       .ptr;
    char digits[24];
    int n = 0;
    const char* s = scientific;
    // Removing the point leaves only digits: 123.45 is written as "1.2345e+02" and gives "12345"
    // with n = 5.
    for (; s < sciEnd && *s != 'e'; ++s) {
        if (*s != '.') digits[n++] = *s;
    }
    int exponent = 0;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over. For
    // "e+02" the exponent is 2 and e becomes 3, as 123.45 is 0.12345 x 10^3.
    std::from_chars(s + 1 + (s[1] == '+'), sciEnd, exponent);
    int e = exponent + 1;

    char* w = out;
    if (number < 0) *w++ = '-';
    // Very small and very large values use exponent form. 1e-6 has e = -5 and is written 0.000001,
    // while 1e-7 has e = -6 and becomes "1e-7". The upper bound grows with the digit count: 1e21
    // (n = 1, e = 22) becomes "1e+21", but 1.5e21 (n = 2, e = 22) is written out in full.
    if (e < -5 || e > n + 20) {
        *w++ = digits[0];
        if (n > 1) {
            *w++ = '.';
            memcpy(w, digits + 1, n - 1);
            w += n - 1;
        }
        *w++ = 'e';
        *w++ = e <= 0 ? '-' : '+';
        w = std::to_chars(w, w + 8, e <= 0 ? 1 - e : e - 1).ptr;
    } else if (e > 0) {
        // With more digits than integer places the point falls inside them: "12345" with e = 3
        // gives 123.45. Otherwise zeros fill up the integer: "15" with e = 4 gives 1500.
        if (n > e) {
            memcpy(w, digits, e);
            w += e;
            *w++ = '.';
            memcpy(w, digits + e, n - e);
            w += n - e;
        } else {
            memcpy(w, digits, n);
            w += n;
            memset(w, '0', e - n);
            w += e - n;
        }
    } else {
        *w++ = '0';
        *w++ = '.';
        // Here e runs from -5 to 0, and -e zeros go between the point and the digits: 0.05 has the
        // digit "5" and e = -1, so one zero is added.
        memset(w, '0', -e);
        w += -e;
        memcpy(w, digits, n);
        w += n;
    }
    *w = '\0';
}

int F_JS_ToString(RValue* out, const RValue* value) {
    char buffer[64];
    switch (value->Kind()) {
        case VALUE_NUMBER:
            JSNumberToText(value->val, buffer);
            break;
        case VALUE_INT32:
        case VALUE_REF:
            JSNumberToText(value->val32, buffer);
            break;
        case VALUE_INT64:
            // Going through double rounds integers beyond 2^53: 9007199254740993 is written as
            // 9007199254740992.
            JSNumberToText(static_cast<double>(value->val64), buffer);
            break;
        case VALUE_STRING:
            COPY_RValue(out, value);
            return JS_STATUS_DONE;
        case VALUE_UNDEFINED:
            ZVCreateString(out, "undefined");
            return JS_STATUS_DONE;
        case VALUE_NULL:
            ZVCreateString(out, "null");
            return JS_STATUS_DONE;
        case VALUE_BOOL:
            ZVCreateString(out, value->val == 0.0 ? "false" : "true");
            return JS_STATUS_DONE;
        case VALUE_STRUCT: {
            ZVRValue primitive;
            // The string hint tries toString before valueOf. A throw or failure is returned before
            // anything is written to out.
            int status = F_JS_Object_DefaultValue(value->pObj, &primitive, VALUE_STRING);
            if (status != JS_STATUS_DONE) return status;
            return F_JS_ToString(out, &primitive) == JS_STATUS_DONE ? JS_STATUS_DONE : JS_STATUS_FAILED;
        }
        default:
            ZVCreateString(out, "[[unknown]]");
            return JS_STATUS_DONE;
    }
    ZVCreateString(out, buffer);
    return JS_STATUS_DONE;
}

// ---------------------------------------------------------------------------------------------
// ToPrimitive and the default value of an object

bool F_JS_IsPrimitive(const RValue* value) {
    return IsPrimitiveKind(value->Kind());
}

// The hint counts only for objects; a primitive is copied as it is, so a number stays a number
// even under a string hint. Other kinds, such as arrays, raise a message and fail.
int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint) {
    uint32_t kind = value->Kind();
    if (IsPrimitiveKind(kind)) {
        COPY_RValue(out, value);
        return JS_STATUS_DONE;
    }
    if (kind == VALUE_STRUCT) return F_JS_Object_DefaultValue(value->pObj, out, hint);
    ZVError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(kind));
    return JS_STATUS_FAILED;
}

// Tries valueOf and toString in an order set by the hint and takes the first primitive that a call
// returns. A member that is not callable, or that returns an object, leads on to the other one. If
// neither helps, the result is JS_STATUS_FAILED and out keeps its content.
int F_JS_Object_DefaultValue(ZVObjectBase* object, RValue* out, int hint) {
    static constexpr const char* kValueOf = "valueOf";
    static constexpr const char* kToString = "toString";
    bool stringFirst;
    if (hint == VALUE_NUMBER || hint == VALUE_INT32 || hint == VALUE_INT64) {
        stringFirst = false;
    } else if (hint == VALUE_STRING) {
        stringFirst = true;
    } else {
        // Without a number or string hint, only objects of class "Date" prefer their text; the
        // rest start with valueOf. A missing object or class name counts as not a date.
        stringFirst = object && object->m_className && strcmp(object->m_className, "Date") == 0;
    }
    const char* order[2] = {stringFirst ? kToString : kValueOf, stringFirst ? kValueOf : kToString};

    for (const char* name : order) {
        ZVRValue member;
        F_JS_Object_Get(object, &member, name);
        if (!JS_IsCallable(&member)) continue;  // primitives and plain structs are skipped

        ZVRValue result;
        int status = Call_ScriptRef(object, object, &result, member.pObj, 0, nullptr);
        // A throw ends the search at once: toString must not run after valueOf has thrown, since
        // the pending exception belongs to the caller.
        if (status == JS_STATUS_THROWING) return JS_STATUS_THROWING;
        // A method that could not be run gives nothing; the next member is tried.
        if (status == JS_STATUS_DONE && F_JS_IsPrimitive(&result)) {
            FREE_RValue(out);
            *out = result;
            RValue_SetUndefined(&result);  // ownership moved to out
            return JS_STATUS_DONE;
        }
    }
    return JS_STATUS_FAILED;
}

// ---------------------------------------------------------------------------------------------
// ToInteger, ToInt32, ToUint32

// The double that ToNumber produced; NaN when it produced nothing.
static double NumberResult(const RValue& number) {
    switch (number.Kind()) {
        case VALUE_NUMBER:
            return number.val;
        case VALUE_INT64:
            return static_cast<double>(number.val64);
        default:
            return ParserNaN();
    }
}

double F_JS_ToInteger(const RValue* value) {
    ZVRValue number;
    // A failed or throwing conversion also returns 0, so the caller cannot tell it from a real
    // zero.
    if (F_JS_ToNumber(&number, value) != JS_STATUS_DONE) return 0.0;
    double d = NumberResult(number);
    if (std::isnan(d)) return 0.0;
    if (std::isinf(d) || d == 0.0) return d;
    // Rounding the magnitude down and restoring the sign truncates toward zero: -2.7 gives -2,
    // where a plain floor would give -3. Infinities and zeros were returned unchanged above.
    return std::copysign(std::floor(std::fabs(d)), d);
}

// Low 32 bits of the value truncated to a 64-bit integer; NaN, infinities and values of
// magnitude 2^63 or more give 0.
static uint32_t ToUint32Bits(const RValue& number) {
    // An int64 is cut directly, without a detour through double that could round away its low
    // bits: 0x100000001 gives 1.
    if (number.Kind() == VALUE_INT64) return static_cast<uint32_t>(number.val64);
    double d = NumberResult(number);
    if (!std::isfinite(d) || d == 0.0) return 0;
    return static_cast<uint32_t>(ZVTruncToInt64(d));  // out of range gives INT64_MIN, low bits 0
}

// Out is written only after the conversion has finished. The result is stored as a number from 0
// to 4294967295, so -1 gives 4294967295.
int F_JS_ToUint32(RValue* out, const RValue* value) {
    ZVRValue number;
    int status = F_JS_ToNumber(&number, value);
    if (status != JS_STATUS_DONE) return status;
    SetNumber(out, ToUint32Bits(number));
    return JS_STATUS_DONE;
}

int F_JS_ToInt32(RValue* out, const RValue* value) {
    ZVRValue number;
    int status = F_JS_ToNumber(&number, value);
    if (status != JS_STATUS_DONE) return status;
    // The same 32 bits are read as signed: 3000000000 becomes 3000000000 - 4294967296 =
    // -1294967296.
    SetNumber(out, static_cast<int32_t>(ToUint32Bits(number)));
    return JS_STATUS_DONE;
}

// ---------------------------------------------------------------------------------------------
// Kind tests and typeof

bool zvisinf(const RValue* value) {
    // Looks only at the exponent field, which is all ones for NaN as well as for the infinities,
    // so both answer true. The kind is not checked; the caller must know that the value holds a
    // double.
    return ((static_cast<uint64_t>(value->val64) >> 52) & 0x7FF) == 0x7FF;
}

bool JS_IsCallable_Object(const ZVObjectBase* object) {
    return object != nullptr && object->m_kind == OBJECT_KIND_SCRIPTREF;
}

// Primitives and unset values are quietly not callable, while kinds such as arrays also raise a
// message. F_JS_Object_DefaultValue uses this to pass over members it cannot call.
bool JS_IsCallable(const RValue* value) {
    uint32_t kind = value->Kind();
    if (kind == VALUE_STRUCT) return JS_IsCallable_Object(value->pObj);
    if (IsPrimitiveKind(kind) || kind == VALUE_UNSET) return false;
    ZVError("unhandled type for JS_IsCallable %d", static_cast<int>(kind));
    return false;
}

static const char* TypeofName(const RValue* value) {
    switch (value->Kind()) {
        case VALUE_NUMBER:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_REF:
            return "number";
        case VALUE_STRING:
            return "string";
        case VALUE_UNDEFINED:
        case VALUE_UNSET:
            return "undefined";
        case VALUE_STRUCT:
            // An object value with a null pointer is named "object", because JS_IsCallable_Object
            // accepts null and answers false.
            return JS_IsCallable_Object(value->pObj) ? "function" : "object";
        case VALUE_NULL:
            return "object";
        case VALUE_BOOL:
            return "boolean";
        default:
            return "[[unknown]]";
    }
}

void F_JSTypeof(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // A missing argument reads as undefined.
    ZVCreateString(&result, argc > 0 ? TypeofName(&args[0]) : "undefined");
}
