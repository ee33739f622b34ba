// The comparison opcode DoSet: the right operand on top (type 1), the left below it (type 2); both
// are popped and a 32-bit 0 or 1 is pushed. Kinds 1 to 6 compare numbers within the epsilon,
// texts and references; kinds 7 to 15 are the JavaScript-like comparisons.
#include <cmath>
#include <cstring>
#include <string>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_errors.h"
#include "runner/core/js_object.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/zv_rvalue.h"
#include "runner/vm/vm_internal.h"

namespace {

// The values are taken from the mode bits of the instruction word, so a kind's number also decides
// which rules apply to it. DoSet splits the kinds at kJSLess: the lower ones are unboxed and go
// through ClassicCompare, mostly to one epsilon test in Answer, while the others go to
// ScriptCompare with boxed operands.
enum : uint32_t {
    kLess = 1,
    kLessEqual = 2,
    kEqual = 3,
    kNotEqual = 4,
    kGreaterEqual = 5,
    kGreater = 6,
    kJSLess = 7,
    kJSGreater = 8,
    kJSLessEqual = 9,
    kJSGreaterEqual = 10,
    kJSIn = 11,
    kJSEqual = 12,
    kJSNotEqual = 13,
    kJSStrictEqual = 14,
    kJSStrictNotEqual = 15,
};

// An operand of kinds 1 to 6, unboxed from its entry.
enum class Class { Double, Float, Int, Long, Bool, String, Reference, Undefined, Other };
// cls tells which of the other fields holds the operand. text and reference are borrowed from the
// stack entry, so they may be used only while DoSet's Release still holds the operands.
struct Unboxed {
    Class cls = Class::Other;
    double d = 0.0;
    int64_t l = 0;  // ints and longs
    const char* text = nullptr;
    const void* reference = nullptr;
    bool isArray = false;
    bool malformed = false;
};

Unboxed Unbox(eVM_Type type, const unsigned char* at) {
    Unboxed u;
    switch (type) {
        case eVMT_Double:
            u.cls = Class::Double;
            u.d = StackGet<double>(at);
            return u;
        case eVMT_Float:
            u.cls = Class::Float;
            u.d = StackGet<float>(at);
            return u;
        case eVMT_Int:
            u.cls = Class::Int;
            u.l = StackGet<int32_t>(at);
            return u;
        case eVMT_Bool:
            u.cls = Class::Bool;
            u.l = StackGet<int32_t>(at);
            // A bool fills d as well as l, because the numeric helpers read l for Int and Long
            // only and take d for the other classes.
            u.d = static_cast<double>(u.l);
            return u;
        case eVMT_Long:
            u.cls = Class::Long;
            u.l = StackGet<int64_t>(at);
            return u;
        case eVMT_String:
            u.cls = Class::String;
            u.text = RefString_Text(StackGet<RefString*>(at));
            return u;
        case eVMT_Variable:
            break;
        default:
            return u;
    }
    RValue value = StackValue(at);
    // Unbox has no exec to report an error with, so a bad kind only sets the flag; DoSet raises
    // the error after both operands are unboxed.
    if ((value.kind & KIND_MASK) > 15) {
        u.malformed = true;
        return u;
    }
    switch (value.Kind()) {
        case VALUE_NUMBER:
        // A boxed bool keeps its truth as a double in val. It therefore compares as a Double, not
        // as the Bool class that a typed bool entry gets.
        case VALUE_BOOL:
            u.cls = Class::Double;
            u.d = value.val;
            break;
        case VALUE_INT32:
        case VALUE_REF:
            u.cls = Class::Int;
            u.l = value.val32;
            break;
        case VALUE_INT64:
            u.cls = Class::Long;
            u.l = value.val64;
            break;
        case VALUE_STRING:
            u.cls = Class::String;
            u.text = RefString_Text(value.pRefString);
            break;
        case VALUE_ARRAY:
        case VALUE_PTR:
        // These three compare by address and not by content. isArray is kept apart because
        // ClassicCompare limits the orderings an array may take part in.
        case VALUE_STRUCT:
            u.cls = Class::Reference;
            u.reference = value.ptr;
            u.isArray = value.Kind() == VALUE_ARRAY;
            break;
        case VALUE_UNDEFINED:
            u.cls = Class::Undefined;
            break;
        default:
            u.malformed = true;
            break;
    }
    return u;
}

bool IsNumeric(Class c) {
    return c == Class::Double || c == Class::Float || c == Class::Int || c == Class::Long || c == Class::Bool;
}

// d is left minus right. With an epsilon of 0.001, a difference of 0.0005 is equal, and also
// less-or-equal and greater-or-equal, but neither less nor greater. A NaN difference fails each
// test except kNotEqual.
bool Answer(uint32_t kind, double d) {
    double e = g_MathEpsilon.VQLMathEpsilon;
    switch (kind) {
        case kLess:
            return d < -e;
        case kLessEqual:
            return d <= e;
        case kEqual:
            return d >= -e && d <= e;
        case kNotEqual:
            // The negation of equal: a NaN difference is unequal (it is neither less nor more).
            return !(d >= -e && d <= e);
        case kGreaterEqual:
            return d >= -e;
        default:
            return d > e;
    }
}

// The number of the pair's operands and their difference, for the pairs that compare as numbers;
// false for the others.
bool NumberDifference(const Unboxed& l, const Unboxed& r, double& d) {
    // Ints and longs become doubles before the subtraction, so 2147483647 minus -1 gives
    // 2147483648 and does not overflow.
    auto number = [](const Unboxed& u) {
        return u.cls == Class::Int || u.cls == Class::Long ? static_cast<double>(u.l) : u.d;
    };
    Class a = l.cls;
    Class b = r.cls;
    bool handled = false;
    switch (a) {
        case Class::Double:
            handled = b == Class::Double || b == Class::Int || b == Class::Long || b == Class::Bool;
            break;
        case Class::Int:
            handled = b == Class::Double || b == Class::Int || b == Class::Long || b == Class::Bool;
            break;
        case Class::Long:
            handled = b == Class::Double || b == Class::Int || b == Class::Long;
            break;
        case Class::Bool:
            handled = b == Class::Double || b == Class::Int || b == Class::Bool;
            break;
        default:
            break;
    }
    if (!handled) return false;
    d = number(l) - number(r);
    // Between a bool and a double the difference is reduced to a 32-bit whole number first, so a
    // fraction left over by the subtraction does not reach the epsilon test.
    if ((a == Class::Bool && b == Class::Double) || (a == Class::Double && b == Class::Bool)) {
        d = static_cast<double>(ZVTruncToInt32(d));
    } else if (a == Class::Double && b == Class::Double && std::isnan(d)) {
        // Infinities of the same sign subtract to NaN, which would make them unequal, so the
        // difference is set to 0. Opposite signs give an infinite difference, not NaN, and never
        // get here.
        if (std::isinf(l.d) && std::isinf(r.d)) {
            d = 0.0;
        } else if (std::isnan(l.d) && std::isnan(r.d)) {
            // Twice a positive epsilon lies just outside the equal band, so two NaNs count as
            // unequal. With only one NaN the difference stays NaN, and Answer then accepts nothing
            // but kNotEqual.
            d = 2.0 * g_MathEpsilon.VQLMathEpsilon;
        }
    }
    return true;
}

// A string against a number: the text read as the partner's kind of number.
bool StringAgainstNumber(uint32_t kind, const char* text, const Unboxed& number, bool stringLeft,
                         bool& answer) {
    // Only the ordering kinds report unreadable text. For equality it is an answer in itself:
    // "abc" is simply not equal to 5.
    bool ordering = kind != kEqual && kind != kNotEqual;
    // A missing text is read as an empty one, so the parsers and the error message get a valid
    // pointer.
    if (text == nullptr) text = "";
    double parsed = 0.0;
    bool read = true;
    const char* target = "float";
    if (number.cls == Class::Int || number.cls == Class::Long) {
        int64_t value = 0;
        read = tryParseInt64(text, &value);
        parsed = static_cast<double>(value);
        target = "int64";
    } else if (number.cls == Class::Bool) {
        bool value = false;
        read = tryParseBool(text, &value);
        parsed = value ? 1.0 : 0.0;
        target = "bool";
    } else {
        read = tryParseDouble(text, &parsed);
    }
    if (!read) {
        if (!ordering) {
            // Unreadable text ends the comparison here, with true for kNotEqual and false for
            // kEqual, and no error is raised.
            answer = kind == kNotEqual;
            return true;
        }
        // If ZVError returns, the text counts as 0 and the ordering still gets an answer.
        parsed = 0.0;
        ZVError("unable to convert string \"%s\" to %s", text, target);
    }
    double other =
        number.cls == Class::Int || number.cls == Class::Long ? static_cast<double>(number.l) : number.d;
    // The difference must stay left minus right whichever side the text is on. For 9 < "10" the
    // string is on the right, so d is 9 - 10 = -1, and kLess holds with any epsilon below 1.
    double d = stringLeft ? parsed - other : other - parsed;
    answer = Answer(kind, d);
    return true;
}

int CompareTexts(const char* a, const char* b) {
    bool emptyA = a == nullptr || *a == '\0';
    bool emptyB = b == nullptr || *b == '\0';
    if (a == nullptr || b == nullptr) {
        // A missing text equals an empty or missing one and is greater than any other.
        if (emptyA && emptyB) return 0;
        return a == nullptr ? 1 : -1;
    }
    // strcmp compares bytes, so case matters and "B" sorts before "a". Only the sign of the result
    // has a meaning.
    return strcmp(a, b);
}

bool ClassicCompare(uint32_t kind, const Unboxed& l, const Unboxed& r, VMExec* exec) {
    bool ordering = kind != kEqual && kind != kNotEqual;
    // Arrays are checked before any pair is compared. An ordering accepts two arrays, or an array
    // on the left of undefined; another mix with an array raises the error. Equality kinds skip
    // this check.
    if (ordering) {
        bool rightArray = r.cls == Class::Reference && r.isArray;
        bool leftArray = l.cls == Class::Reference && l.isArray;
        if ((rightArray && !leftArray) || (leftArray && !(rightArray || r.cls == Class::Undefined))) {
            VMError(exec, "illegal array use");
        }
    }
    double d = 0.0;
    if (NumberDifference(l, r, d)) return Answer(kind, d);
    bool answer = false;
    // The text rules come after NumberDifference has turned the pair down. StringAgainstNumber
    // returns true on each of its paths, so a string paired with a numeric class is always settled
    // here or in the mirrored test below.
    if (l.cls == Class::String && IsNumeric(r.cls) && StringAgainstNumber(kind, l.text, r, true, answer))
        return answer;
    if (r.cls == Class::String && IsNumeric(l.cls) && StringAgainstNumber(kind, r.text, l, false, answer))
        return answer;
    if (l.cls == Class::String && r.cls == Class::String) {
        int c = CompareTexts(l.text, r.text);
        // The sign is turned into -1, 0 or 1 so that texts can use the same epsilon test as
        // numbers; this relies on the epsilon being less than 1.
        return Answer(kind, c < 0 ? -1.0 : c > 0 ? 1.0 : 0.0);
    }
    if (l.cls == Class::Reference && r.cls == Class::Reference) {
        // The addresses are compared as integers because C++ does not specify the order of
        // pointers to unrelated objects. The same address gives 0 and so counts as equal.
        uintptr_t a = reinterpret_cast<uintptr_t>(l.reference);
        uintptr_t b = reinterpret_cast<uintptr_t>(r.reference);
        return Answer(kind, a < b ? -1.0 : a > b ? 1.0 : 0.0);
    }
    if (l.cls == Class::Undefined && r.cls == Class::Undefined) return Answer(kind, 0.0);
    // Any pair without a rule of its own, such as a reference against a string, is unequal, and
    // the ordering kinds answer false.
    return kind == kNotEqual;
}

// Kinds 7 to 15 on boxed operands; false with the operation stopped (an error thrown).
bool ScriptCompare(uint32_t kind, const RValue& l, const RValue& r, bool& answer) {
    bool unsetL = l.Kind() == VALUE_UNSET;
    bool unsetR = r.Kind() == VALUE_UNSET;
    switch (kind) {
        case kJSLess:
        case kJSGreater:
        case kJSLessEqual:
        case kJSGreaterEqual: {
            if (unsetL || unsetR) {
                JSThrowReferenceError("could not find lhs variable on assignment");
                return false;
            }
            ZVRValue out;
            // All four kinds are built from one "less than" test. Less and greater-or-equal ask l
            // < r, the other two ask r < l with the operands swapped. The last argument is false
            // for a swapped call, which tells the comparison that its first operand is really the
            // right one.
            bool leftFirst = kind == kJSLess || kind == kJSGreaterEqual;
            int status = leftFirst ? JS_Global_abstractRelationalComparison(&out, &l, &r, true)
                                   : JS_Global_abstractRelationalComparison(&out, &r, &l, false);
            if (status != JS_STATUS_DONE) return false;
            // Undefined means that the operands have no order, as with NaN. It has to be caught
            // before the negation below, or NaN >= 1 would come out true.
            if (out.Kind() == VALUE_UNDEFINED) {
                answer = false;
            } else {
                bool truth = out.val != 0.0;
                // The "or equal" kinds are the negation of the opposite test: 3 <= 5 asks 5 < 3,
                // gets false and answers true.
                answer = kind == kJSLess || kind == kJSGreater ? truth : !truth;
            }
            return true;
        }
        case kJSIn: {
            if (unsetL) {
                JSThrowReferenceError("could not find variable before 'in'");
                return false;
            }
            if (unsetR) {
                JSThrowReferenceError("could not find variable after 'in'");
                return false;
            }
            ZVRValue name;
            int status = F_JS_ToString(&name, &l);
            // Only a plain failure, or a result that is not a string, gets the TypeError. Any
            // other unfinished status stops the operation below without throwing a second error.
            if (status == JS_STATUS_FAILED || (status == JS_STATUS_DONE && name.Kind() != VALUE_STRING)) {
                JSThrowTypeError("could not convert left-hand side of in operator to a string");
                return false;
            }
            if (status != JS_STATUS_DONE) return false;
            if (r.Kind() != VALUE_STRUCT || r.pObj == nullptr) {
                JSThrowTypeError("right-hand side of in operator must be an object");
                return false;
            }
            ZVRValue property;
            // The kind is preset to unset as a marker for "not found". The answer looks at the
            // kind alone, so a property that comes back as undefined still counts as present.
            property.kind = VALUE_UNSET;
            JS_GetProperty(r.pObj, &property, RefString_Text(name.pRefString));
            answer = property.Kind() != VALUE_UNSET;
            return true;
        }
        case kJSEqual:
        case kJSNotEqual: {
            if (unsetL) {
                JSThrowReferenceError("could not find variable before comparison");
                return false;
            }
            if (unsetR) {
                JSThrowReferenceError("could not find variable after comparison");
                return false;
            }
            ZVRValue out;
            if (JS_Global_abstractEqualityComparison(&out, &l, &r) != JS_STATUS_DONE) return false;
            // Comparing the two truths inverts the result for kJSNotEqual: equal operands give
            // true == true for kJSEqual and true == false for the other.
            answer = (out.val != 0.0) == (kind == kJSEqual);
            return true;
        }
        default: {
            if (unsetL) {
                JSThrowReferenceError("could not find variable before '==='/'!=='");
                return false;
            }
            if (unsetR) {
                JSThrowReferenceError("could not find variable after '==='/'!=='");
                return false;
            }
            answer = JS_Global_abstractStrictEqualityComparison(&l, &r) == (kind == kJSStrictEqual);
            return true;
        }
    }
}

}  // namespace

ZV_VM_HANDLER(DoSet) {
    (void)operand;
    uint32_t kind = VM_Mode(word);
    eVM_Type rightType = VM_Type1(word);
    eVM_Type leftType = VM_Type2(word);
    if (kind >= kJSLess) {
        VMDynamicOperands ops(word, sp);
        bool answer = false;
        // When the operation stops, both operands are popped and no answer is pushed.
        if (!ScriptCompare(kind, ops.left, ops.right, answer)) return ops.base;
        StackPut(ops.base - 4, static_cast<int32_t>(answer ? 1 : 0));
        return ops.base - 4;
    }
    // The stack grows downward, so the left operand starts where the right one ends. For a 4-byte
    // int over a 16-byte variable, left is at sp + 4, base at sp + 20, and the answer goes to sp +
    // 16.
    unsigned char* leftAt = sp + StackWidth(rightType);
    unsigned char* base = leftAt + StackWidth(leftType);
    // The operands own what they hold until the answer is pushed, however the comparison ends.
    struct Release {
        // One slot for each operand is enough, since own adds at most one value per call.
        RValue values[2];
        int count = 0;
        ~Release() {
            for (int i = 0; i < count; ++i) FREE_RValue(&values[i]);
        }
    } release;
    auto own = [&](eVM_Type type, const unsigned char* at) {
        if (type == eVMT_Variable) {
            release.values[release.count++] = StackValue(at);
        } else if (type == eVMT_String) {
            // A string entry is a bare holder pointer, so it is wrapped in a value that
            // FREE_RValue can release. Number and bool entries own nothing and are passed over.
            RValue value = MakeValue(VALUE_STRING, 0);
            value.pRefString = StackGet<RefString*>(at);
            release.values[release.count++] = value;
        }
    };
    // Both operands must be registered before the first VMError below, or an error that leaves the
    // handler would not release them.
    own(rightType, sp);
    own(leftType, leftAt);
    Unboxed r = Unbox(rightType, sp);
    Unboxed l = Unbox(leftType, leftAt);
    if (r.malformed) VMError(exec, "DoSet :1: Malformed variable");
    if (l.malformed) VMError(exec, "DoSet :2: Malformed variable");
    bool answer = ClassicCompare(kind, l, r, exec);
    // The answer may overwrite part of an operand's entry. This does no harm to the release, which
    // works on its own copies of the values after the push.
    StackPut(base - 4, static_cast<int32_t>(answer ? 1 : 0));
    return base - 4;
}
