// Equality, strict equality, relational comparison and SameValue with JavaScript-like rules.
#include <cmath>
#include <cstring>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/unicode_text.h"
#include "runner/core/zv_rvalue.h"

// Number, int32, int64, bool and reference: the kinds strict equality lets meet.
static constexpr uint32_t kNumericKinds =
    (1u << VALUE_NUMBER) | (1u << VALUE_INT32) | (1u << VALUE_INT64) | (1u << VALUE_BOOL) | (1u << VALUE_REF);

// Kinds above 15 are turned away before the shift, because shifting a 32-bit mask by 32 or more is
// undefined. Both tests are needed: a kind of 15 or less may still be outside the mask.
static inline bool IsNumericKind(uint32_t kind) {
    return kind <= 15 && ((kNumericKinds >> kind) & 1) != 0;
}

// A string without text compares as the empty text.
static inline const char* TextOrEmpty(const RValue* value) {
    const char* text = RefString_Text(value->pRefString);
    return text ? text : "";
}

static inline bool TextsEqual(const RValue* x, const RValue* y) {
    return strcmp(TextOrEmpty(x), TextOrEmpty(y)) == 0;
}

// Writes the payload alone and leaves the kind as it is. The relational comparison sets out->kind
// itself before calling this; the equality below does not touch it, so its caller should read
// out->val.
static inline void SetAnswer(RValue* out, bool answer) {
    out->val = answer ? 1.0 : 0.0;
}

// ToNumber for ==: status 1 raises the message, status 2 passes on silently.
static int EqualityToNumber(RValue* out, const RValue* value, const char* failure) {
    int status = F_JS_ToNumber(out, value);
    if (status == JS_STATUS_FAILED) ZVError("%s", failure);
    return status;
}

// Operands of different kinds are converted one at a time, and the comparison then calls itself on
// the result. With true and "1", the bool becomes 1, then the text becomes 1, and the third pass
// compares two numbers and answers 1.0. When a conversion does not finish, its status is returned
// and no answer is written.
int JS_Global_abstractEqualityComparison(RValue* out, const RValue* x, const RValue* y) {
    uint32_t kx = x->Kind();
    uint32_t ky = y->Kind();
    if (kx == ky) {
        bool equal;
        switch (kx) {
            case VALUE_NUMBER:
            case VALUE_BOOL:
                equal = x->val == y->val;  // false for NaN; +0 equals -0
                break;
            case VALUE_STRING:
                equal = TextsEqual(x, y);
                break;
            case VALUE_UNDEFINED:
            case VALUE_NULL:
                equal = true;
                break;
            case VALUE_STRUCT:
                equal = x->pObj == y->pObj;
                break;
            default:
                equal = false;  // int32, int64, reference and the non-primitive kinds
                break;
        }
        SetAnswer(out, equal);
        return JS_STATUS_DONE;
    }

    // Null and undefined equal each other without conversion. This pair has to be settled here,
    // since no rule further down would match it.
    if ((kx == VALUE_UNDEFINED && ky == VALUE_NULL) || (kx == VALUE_NULL && ky == VALUE_UNDEFINED)) {
        SetAnswer(out, true);
        return JS_STATUS_DONE;
    }

    static constexpr const char* kLeftNumber = "Failed to convert left-hand-side of == to a number.";
    static constexpr const char* kRightNumber = "Failed to convert right-hand-side of == to a number.";
    ZVRValue converted;
    int status;
    // A bool on the right is turned into a number whatever the left side is. An object compared
    // with true therefore becomes the object compared with 1, and the next pass asks the object
    // for its default value.
    if ((kx == VALUE_NUMBER && ky == VALUE_STRING) || (kx != VALUE_BOOL && ky == VALUE_BOOL)) {
        if ((status = EqualityToNumber(&converted, y, kRightNumber)) != JS_STATUS_DONE) return status;
        return JS_Global_abstractEqualityComparison(out, x, &converted);
    }
    if ((kx == VALUE_STRING && ky == VALUE_NUMBER) || kx == VALUE_BOOL) {
        if ((status = EqualityToNumber(&converted, x, kLeftNumber)) != JS_STATUS_DONE) return status;
        return JS_Global_abstractEqualityComparison(out, &converted, y);
    }
    // The number hint makes the object try valueOf before toString. A finished conversion yields a
    // primitive, so the nested call cannot come back to this rule with the same operand.
    if ((kx == VALUE_NUMBER || kx == VALUE_STRING) && ky == VALUE_STRUCT) {
        status = F_JS_Object_DefaultValue(y->pObj, &converted, VALUE_NUMBER);
        if (status == JS_STATUS_FAILED) ZVError("Failed to convert right-hand-side of == to a primitive.");
        if (status != JS_STATUS_DONE) return status;
        return JS_Global_abstractEqualityComparison(out, x, &converted);
    }
    if (kx == VALUE_STRUCT && (ky == VALUE_NUMBER || ky == VALUE_STRING)) {
        status = F_JS_Object_DefaultValue(x->pObj, &converted, VALUE_NUMBER);
        // A failed conversion of the left side is tried once more before it is reported.
        if (status == JS_STATUS_FAILED) status = F_JS_Object_DefaultValue(x->pObj, &converted, VALUE_NUMBER);
        if (status == JS_STATUS_FAILED) ZVError("Failed to convert left-hand-side of == to a primitive.");
        // JS_STATUS_THROWING goes back to the caller without a message, unlike a failure, which
        // has already been reported at this point.
        if (status != JS_STATUS_DONE) return status;
        return JS_Global_abstractEqualityComparison(out, &converted, y);
    }
    // Pairs that no rule converts are unequal: null against 0 ends here, although F_JS_ToNumber
    // would turn null into 0.
    SetAnswer(out, false);
    return JS_STATUS_DONE;
}

bool JS_Global_abstractStrictEqualityComparison(const RValue* x, const RValue* y) {
    uint32_t kx = x->Kind();
    uint32_t ky = y->Kind();
    // Beyond this gate the kinds are the same unless both are numeric. The text and object cases
    // below rely on that when they read the same payload field from both operands.
    if (kx != ky && !(IsNumericKind(kx) && IsNumericKind(ky))) return false;
    switch (kx) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            // So true === 1 holds. NaN never equals; +0 equals -0.
            return x->val == (ky == VALUE_NUMBER ? y->val : REAL_RValue_Ex(y));
        case VALUE_STRING:
            return TextsEqual(x, y);
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return true;
        case VALUE_STRUCT:
            return x->pObj == y->pObj;
        default:
            return false;
    }
}

// ToPrimitive for <: any failure is reported as a conversion failure of the comparison.
static int RelationalToPrimitive(RValue* out, const RValue* value) {
    // The number hint matters only for objects, whose valueOf is then tried before toString. A
    // throwing conversion is passed on without the message.
    int status = F_JS_ToPrimitive(out, value, VALUE_NUMBER);
    if (status == JS_STATUS_FAILED) ZVError("Comparison failed to convert left argument to primitive value.");
    return status;
}

// The double ToNumber gives for a primitive; NaN when it gives nothing.
static double RelationalNumber(const RValue* value, int* status) {
    // Hexadecimal text outside the int32 range arrives as an int64, so that kind has to be read as
    // well: "0x100000000" gives 4294967296. The caller must check the status before it trusts the
    // double.
    ZVRValue number;
    *status = F_JS_ToNumber(&number, value);
    if (number.Kind() == VALUE_NUMBER) return number.val;
    if (number.Kind() == VALUE_INT64) return static_cast<double>(number.val64);
    return std::nan("");
}

// x < y on texts: prefixes first, then code point order.
static int TextLess(const char* x, const char* y, bool* less) {
    size_t lx = strlen(x);
    size_t ly = strlen(y);
    // If y is a prefix of x, or the two are equal, x is not less: "abc" < "ab" is false. The
    // opposite case, "ab" < "abc", is true and is handled next.
    if (ly <= lx && memcmp(x, y, ly) == 0) {
        *less = false;
        return JS_STATUS_DONE;
    }
    if (lx < ly && memcmp(x, y, lx) == 0) {
        *less = true;
        return JS_STATUS_DONE;
    }
    // Neither text is a prefix of the other now, so their bytes differ somewhere before the
    // shorter one ends, and the walk stops at the first code points that differ.
    CCodepointIterator_UTF8 ix(x);
    CCodepointIterator_UTF8 iy(y);
    for (;;) {
        uint32_t cx = ix.GetNext();
        uint32_t cy = iy.GetNext();
        if (cx != cy) {
            *less = cx < cy;
            return JS_STATUS_DONE;
        }
        if (cx == 0) {
            // Only malformed UTF-8 decodes two different texts to the same code points.
            ZVError("I don't think we should get here...");
            *less = false;
            return JS_STATUS_FAILED;
        }
    }
}

// The out value may be one of the operands: it is written only after both were read.
int JS_Global_abstractRelationalComparison(RValue* out, const RValue* x, const RValue* y, bool leftFirst) {
    ZVRValue px;
    ZVRValue py;
    int status;
    // Converting an object can run its script methods, so leftFirst decides which operand's side
    // effects come first. If the first conversion does not finish, the second is not started.
    if (leftFirst) {
        if ((status = RelationalToPrimitive(&px, x)) == JS_STATUS_DONE)
            status = RelationalToPrimitive(&py, y);
    } else {
        if ((status = RelationalToPrimitive(&py, y)) == JS_STATUS_DONE)
            status = RelationalToPrimitive(&px, x);
    }
    if (status != JS_STATUS_DONE) {
        // Only the kind is set here. The payload is not an answer, and the status must be checked
        // first.
        out->kind = VALUE_NUMBER;
        return status;
    }

    bool less = false;
    // Text order applies only when both sides are strings after conversion. "10" < "9" is true
    // because '1' sorts before '9', while "10" < 9 compares 10 with 9 and is false.
    if (px.Kind() == VALUE_STRING && py.Kind() == VALUE_STRING) {
        status = TextLess(TextOrEmpty(&px), TextOrEmpty(&py), &less);
        out->kind = VALUE_NUMBER;
        if (status == JS_STATUS_DONE) SetAnswer(out, less);
        return status;
    }

    double nx = RelationalNumber(&px, &status);
    if (status == JS_STATUS_DONE) {
        double ny = RelationalNumber(&py, &status);
        if (status == JS_STATUS_DONE) {
            // Unordered operands give undefined rather than false, so a caller can tell the two
            // apart. "abc" < 1 takes this path because "abc" converts to NaN. Read the kind of out
            // before its payload.
            if (std::isnan(nx) || std::isnan(ny)) {
                out->kind = VALUE_UNDEFINED;
                return JS_STATUS_DONE;
            }
            out->kind = VALUE_NUMBER;
            SetAnswer(out, nx < ny);
            return JS_STATUS_DONE;
        }
    }
    out->kind = VALUE_NUMBER;
    return status;
}

// Nothing is converted and the kinds must be identical, which is stricter than the strict equality
// above: an int32 3 and an int64 3 are different here. Objects match by identity, texts by
// content.
bool JS_SameValue(const RValue* x, const RValue* y) {
    uint32_t kind = x->Kind();
    if (kind != y->Kind()) return false;
    switch (kind) {
        case VALUE_NUMBER:
            return x->val == y->val;
        case VALUE_INT32:
        case VALUE_REF:
            return x->val32 == y->val32;
        case VALUE_INT64:
            return x->val64 == y->val64;
        case VALUE_STRING:
            return TextsEqual(x, y);
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return true;
        case VALUE_STRUCT:
            return x->pObj == y->pObj;
        default:
            return false;
    }
}

// Answers true when the kinds differ and are not both numeric. Number and bool give false, number
// and string give true. The range test on b sends kinds above 15 to the final true.
bool IsNotCompatibleKind(uint32_t a, uint32_t b) {
    if (a == b) return false;
    if (IsNumericKind(a) && b <= 15) return !IsNumericKind(b);
    return true;
}
