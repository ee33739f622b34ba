// ZVRValue: the value class compiled game code works with. Its constructors, assignment,
// arithmetic, comparison, increment and indexing follow the script language's rules.
//
// The common cases (two numbers, an in-range element of an array) are inline; everything
// else goes to the out-of-line rules in value_operators.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runner/core/math_epsilon.h"
#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/core/value_compare.h"

struct ZVRValue : RValue {
    ZVRValue() {
        val = 0.0;  // payload 0
        flags = 0;
        kind = VALUE_UNDEFINED;
    }
    ZVRValue(int n) { SetNumber(n); }
    ZVRValue(long n) { SetNumber(static_cast<double>(n)); }
    ZVRValue(long long n) { SetNumber(static_cast<double>(n)); }
    ZVRValue(unsigned n) { SetNumber(n); }
    ZVRValue(double d) { SetNumber(d); }
    ZVRValue(float f) { SetNumber(f); }
    ZVRValue(bool b) {
        val = b ? 1.0 : 0.0;
        flags = 0;
        kind = VALUE_BOOL;
    }
    // A pointer is no value: without these a C string ("x") or an object pointer would convert to
    // the boolean true. A string is a literal (ZVLiteral) or made with ZVString.
    template <typename T>
    ZVRValue(T*) = delete;
    ZVRValue(std::nullptr_t) = delete;
    ZVRValue(const ZVRValue& other) { __localCopy(other); }
    explicit ZVRValue(const RValue& other) { __localCopy(other); }
    // A move takes the payload without counting; the source is left undefined.
    ZVRValue(ZVRValue&& other) noexcept {
        val = other.val;
        flags = other.flags;
        kind = other.kind;
        other.kind = VALUE_UNDEFINED;
    }
    ~ZVRValue() {
        if (KIND_IsCounted(kind)) [[unlikely]]
            RValue_ReleasePayload(*this);
    }

    // Copies kind, flags and payload into a destination assumed empty.
    void __localCopy(const RValue& src) {
        kind = src.kind;
        flags = src.flags;
        if (KIND_IsCounted(src.kind)) [[unlikely]] {
            val64 = RValue_CopyPayload(src);
        } else {
            val = src.val;  // bits copied through the double member (see Set)
        }
    }

    ZVRValue& operator=(const ZVRValue& other) {
        if (KIND_IsCounted(kind) || KIND_IsCounted(other.kind)) [[unlikely]]
            return AssignCounted(other);
        val = other.val;
        flags = other.flags;
        kind = other.kind;
        return *this;
    }
    // A value through a pointer. A template, so that the literal 0 (`result = 0;`) is never taken for
    // a null pointer: it converts to the number.
    template <typename P>
    requires std::is_same_v<P, ZVRValue> ZVRValue& operator=(const P* other) { return *this = *other; }
    // Takes the payload (the source is left undefined), then releases what this held. A moved
    // array or struct passes the write barrier with the context-stack top as its holder, as a
    // copy would.
    ZVRValue& operator=(ZVRValue&& other) noexcept {
        if (this == &other) return *this;
        RValue old = Bits(*this);
        val = other.val;
        flags = other.flags;
        kind = other.kind;
        other.kind = VALUE_UNDEFINED;
        if (KIND_IsCollected(kind)) [[unlikely]] {
            MovedCounted(old, Bits(*this));
        } else if (KIND_IsCounted(old.kind)) [[unlikely]] {
            RValue_ReleasePayload(old);  // a moved string needs no barrier: only the release
        }
        return *this;
    }

    // Compound arithmetic, in place.
    ZVRValue& operator+=(const ZVRValue& right) {
        if (kind == VALUE_NUMBER && right.kind == VALUE_NUMBER) [[likely]] {
            val += right.val;
            return *this;
        }
        return Set(AddSlow(Bits(*this), Bits(right)));
    }
    ZVRValue& operator+=(int n) {
        if (kind == VALUE_NUMBER) [[likely]] {
            val += n;
            return *this;
        }
        return Set(AddIntSlow(Bits(*this), n));
    }
    ZVRValue& operator+=(double x) {
        if (kind == VALUE_NUMBER) [[likely]] {
            val += x;
            return *this;
        }
        return Set(AddDoubleSlow(Bits(*this), x));
    }
    ZVRValue& operator+=(long long n) { return Set(AddInt64Slow(Bits(*this), n)); }
    ZVRValue& operator-=(const ZVRValue& right) {
        if (kind == VALUE_NUMBER && right.kind == VALUE_NUMBER) [[likely]] {
            val -= right.val;
            return *this;
        }
        return Set(SubSlow(Bits(*this), Bits(right)));
    }
    ZVRValue& operator*=(const ZVRValue& right) {
        if (kind == VALUE_NUMBER && right.kind == VALUE_NUMBER) [[likely]] {
            val *= right.val;
            return *this;
        }
        return Set(MulSlow(Bits(*this), Bits(right)));
    }
    ZVRValue& operator/=(const ZVRValue& right) {
        if (kind == VALUE_NUMBER && right.kind == VALUE_NUMBER) [[likely]] {
            val /= right.val;  // floating division: by zero gives an infinity or NaN, no error
            return *this;
        }
        return Set(DivSlow(Bits(*this), Bits(right)));
    }
    ZVRValue& operator%=(const ZVRValue& right) {
        if (kind == VALUE_NUMBER && right.kind == VALUE_NUMBER && right.val != 0.0) [[likely]] {
            val = zv_float::Mod(val, right.val);
            return *this;
        }
        return Set(ModSlow(Bits(*this), Bits(right)));
    }
    ZVRValue& operator++() {
        if (kind == VALUE_NUMBER) [[likely]] {
            val += 1.0;
            return *this;
        }
        return Set(IncSlow(Bits(*this)));
    }
    ZVRValue& operator--() {
        if (kind == VALUE_NUMBER) [[likely]] {
            val -= 1.0;
            return *this;
        }
        return Set(DecSlow(Bits(*this)));
    }

    // Element of an array value; raises a script error for a bad index or a non-array.
    const ZVRValue& operator[](int index) const {
        if (kind == VALUE_ARRAY && pRefArray != nullptr && pRefArray->m_Owner != 0 && index >= 0 &&
            index < pRefArray->length) [[likely]] {
            return static_cast<const ZVRValue&>(pRefArray->m_Array[index]);
        }
        const RValue* element = IndexSlow(Bits(*this), index);
        return element ? static_cast<const ZVRValue&>(*element) : *this;
    }

private:
    void SetNumber(double d) {
        val = d;
        flags = 0;
        kind = VALUE_NUMBER;
    }
    // A string over a string or an uncounted value, the common counted assignment, is counted
    // here (the new text before the old, which may be the same); the rest goes to AssignSlow.
    ZVRValue& AssignCounted(const ZVRValue& other) {
        if (other.kind == VALUE_STRING && (kind == VALUE_STRING || !KIND_IsCounted(kind))) {
            if (other.pRefString != nullptr) other.pRefString->inc();
            if (kind == VALUE_STRING && pRefString != nullptr) pRefString->dec();
            val = other.val;
            flags = other.flags;
            kind = other.kind;
            return *this;
        }
        return Set(AssignSlow(Bits(*this), Bits(other)));
    }
    // A copy made field by field, which lets the compiler keep the fields in registers.
    static RValue Bits(const RValue& value) {
        RValue copy;
        copy.val = value.val;
        copy.flags = value.flags;
        copy.kind = value.kind;
        return copy;
    }
    // Takes the cell the slow rules computed; they have already released what it replaces.
    // Payload bits are copied through the double member (moving a double never changes its
    // bits on this platform) so that the compiler keeps numbers in floating-point registers.
    ZVRValue& Set(const RValue& result) {
        val = result.val;
        flags = result.flags;
        kind = result.kind;
        return *this;
    }

    // The slow rules take and give values by copy (in registers), so that a value whose
    // operations all take the fast paths can stay out of memory. A rule that raises a script
    // error leaves the caller's value as it was.
    // The counted side of a move: the barrier for the moved payload, then the old one released.
    static void MovedCounted(RValue old, RValue moved);
    static RValue AssignSlow(RValue left, RValue right);
    static RValue AddSlow(RValue left, RValue right);
    static RValue AddIntSlow(RValue left, int n);
    static RValue AddDoubleSlow(RValue left, double x);
    static RValue AddInt64Slow(RValue left, long long n);
    static RValue SubSlow(RValue left, RValue right);
    static RValue MulSlow(RValue left, RValue right);
    static RValue DivSlow(RValue left, RValue right);
    static RValue ModSlow(RValue left, RValue right);
    static RValue IncSlow(RValue value);
    static RValue DecSlow(RValue value);
    // The element's cell, or null when the value itself is handed back (errors suppressed).
    static const RValue* IndexSlow(RValue value, int index);
};
static_assert(sizeof(ZVRValue) == 16, "ZVRValue has the layout of RValue");

// Raises "invalid type for <op> lhs=... rhs=..." naming both operands.
void ZVOpError(const char* op, const RValue& lhs, const RValue& rhs);

// Sets left to the text of right repeated INT32(left) times.
void ZVDuplicateMultiply(RValue* left, const RValue* right);

// Binary operators: a copy of the left operand combined with the right by the compound operator.
inline ZVRValue operator+(const ZVRValue& a, const ZVRValue& b) {
    ZVRValue result(a);
    result += b;
    return result;
}
inline ZVRValue operator+(const ZVRValue& a, int b) {
    ZVRValue result(a);
    result += b;
    return result;
}
inline ZVRValue operator+(const ZVRValue& a, double b) {
    ZVRValue result(a);
    result += b;
    return result;
}
inline ZVRValue operator+(const ZVRValue& a, float b) {
    ZVRValue result(a);
    result += static_cast<double>(b);
    return result;
}
inline ZVRValue operator+(int a, const ZVRValue& b) {
    ZVRValue result(a);
    result += b;
    return result;
}
inline ZVRValue operator+(double a, const ZVRValue& b) {
    ZVRValue result(a);
    result += b;
    return result;
}
inline ZVRValue operator-(const ZVRValue& a, const ZVRValue& b) {
    ZVRValue result(a);
    result -= b;
    return result;
}
inline ZVRValue operator-(const ZVRValue& a, int b) {
    ZVRValue result(a);
    result -= ZVRValue(b);
    return result;
}
inline ZVRValue operator-(const ZVRValue& a, double b) {
    ZVRValue result(a);
    result -= ZVRValue(b);
    return result;
}
inline ZVRValue operator-(int a, const ZVRValue& b) {
    ZVRValue result(a);
    result -= b;
    return result;
}
inline ZVRValue operator-(double a, const ZVRValue& b) {
    ZVRValue result(a);
    result -= b;
    return result;
}
inline ZVRValue operator*(const ZVRValue& a, const ZVRValue& b) {
    ZVRValue result(a);
    result *= b;
    return result;
}
inline ZVRValue operator*(const ZVRValue& a, int b) {
    ZVRValue result(a);
    result *= ZVRValue(b);
    return result;
}
inline ZVRValue operator*(const ZVRValue& a, double b) {
    ZVRValue result(a);
    result *= ZVRValue(b);
    return result;
}
inline ZVRValue operator*(int a, const ZVRValue& b) {
    ZVRValue result(a);
    result *= b;
    return result;
}
inline ZVRValue operator*(double a, const ZVRValue& b) {
    ZVRValue result(a);
    result *= b;
    return result;
}
inline ZVRValue operator/(const ZVRValue& a, const ZVRValue& b) {
    ZVRValue result(a);
    result /= b;
    return result;
}
inline ZVRValue operator/(const ZVRValue& a, double b) {
    ZVRValue result(a);
    result /= ZVRValue(b);
    return result;
}
inline ZVRValue operator%(const ZVRValue& a, const ZVRValue& b) {
    ZVRValue result(a);
    result %= b;
    return result;
}

// Comparisons through ZVCompareVal with the script math epsilon. Orderings against
// undefined are false; == is not an ordering, so arrays and bad texts are just unequal.

// ZVCompareVal with the script epsilon, taking the values by copy.
int ZVCompareSlow(RValue a, RValue b, bool ordering);
inline int ZVCompareForOperator(const ZVRValue& a, const ZVRValue& b, bool ordering) {
    if (a.kind == VALUE_NUMBER && b.kind == VALUE_NUMBER) [[likely]]
        return ZVCompareNumbers(a.val, b.val, g_MathEpsilon.VQLMathEpsilon);
    return ZVCompareSlow(a, b, ordering);
}
constexpr int kCompareUnordered = -2;  // ZVCompareVal: undefined against a value

// Equality of two string values from their holders alone: 1 equal, 0 different, -1 when a holder
// or its text is missing and the general comparison must decide. A holder's length is its
// text's strlen, so texts of different lengths differ.
inline int ZVStringHoldersEqual(const RefString* a, const RefString* b) {
    if (a == b) return 1;
    if (a == nullptr || b == nullptr || a->m_text == nullptr || b->m_text == nullptr) return -1;
    return a->Length() == b->Length() && memcmp(a->m_text, b->m_text, static_cast<size_t>(a->Length())) == 0;
}
inline bool operator==(const ZVRValue& a, const ZVRValue& b) {
    if (a.kind == VALUE_STRING && b.kind == VALUE_STRING) {
        int equal = ZVStringHoldersEqual(a.pRefString, b.pRefString);
        if (equal >= 0) return equal == 1;
    }
    return ZVCompareForOperator(a, b, false) == 0;
}
inline bool operator<(const ZVRValue& a, const ZVRValue& b) {
    int result = ZVCompareForOperator(a, b, true);
    return result < 0 && result != kCompareUnordered;
}
inline bool operator<=(const ZVRValue& a, const ZVRValue& b) {
    int result = ZVCompareForOperator(a, b, true);
    return result <= 0 && result != kCompareUnordered;
}
inline bool operator>(const ZVRValue& a, const ZVRValue& b) {
    return ZVCompareForOperator(a, b, true) > 0;
}
inline bool operator>=(const ZVRValue& a, const ZVRValue& b) {
    return ZVCompareForOperator(a, b, true) >= 0;
}
inline bool operator==(const ZVRValue& a, int b) {
    return a == ZVRValue(b);
}
inline bool operator==(const ZVRValue& a, double b) {
    return a == ZVRValue(b);
}
inline bool operator<(const ZVRValue& a, int b) {
    return a < ZVRValue(b);
}
inline bool operator<(const ZVRValue& a, double b) {
    return a < ZVRValue(b);
}
inline bool operator>(const ZVRValue& a, int b) {
    return a > ZVRValue(b);
}
inline bool operator>(const ZVRValue& a, double b) {
    return a > ZVRValue(b);
}
inline bool operator>=(const ZVRValue& a, int b) {
    return a >= ZVRValue(b);
}
inline bool operator<=(const ZVRValue& a, int b) {
    return a <= ZVRValue(b);
}
// Without these two a double operand would be truncated to the int overloads above.
inline bool operator>=(const ZVRValue& a, double b) {
    return a >= ZVRValue(b);
}
inline bool operator<=(const ZVRValue& a, double b) {
    return a <= ZVRValue(b);
}
inline bool operator!=(const ZVRValue& a, const ZVRValue& b) {
    return !(a == b);
}
inline bool operator!=(const ZVRValue& a, int b) {
    return !(a == b);
}
inline bool operator!=(const ZVRValue& a, double b) {
    return !(a == b);
}
