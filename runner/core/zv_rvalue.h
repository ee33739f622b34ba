// ZVRValue: the value class compiled game code works with. Its constructors, assignment,
// arithmetic, comparison, increment and indexing follow the script language's rules.
#pragma once

#include <cstdint>

#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"

struct ZVRValue : RValue {
    ZVRValue() { RValue_SetUndefined(this); }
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
    ZVRValue(const ZVRValue& other) { __localCopy(other); }
    explicit ZVRValue(const RValue& other) { __localCopy(other); }
    ~ZVRValue() { FREE_RValue(this); }

    // Copies kind, flags and payload into a destination assumed empty.
    void __localCopy(const RValue& src) {
        kind = src.kind;
        flags = src.flags;
        if (KIND_IsCounted(src.kind)) {
            COPY_RValue_do__Post(this, &src);
        } else {
            val64 = src.val64;
        }
    }

    ZVRValue& operator=(const ZVRValue& other);
    ZVRValue& operator=(const ZVRValue* other) { return *this = *other; }

    // Compound arithmetic, in place.
    ZVRValue& operator+=(const ZVRValue& right);
    ZVRValue& operator+=(int n);
    ZVRValue& operator+=(double x);
    ZVRValue& operator+=(long long n);
    ZVRValue& operator-=(const ZVRValue& right);
    ZVRValue& operator*=(const ZVRValue& right);
    ZVRValue& operator/=(const ZVRValue& right);
    ZVRValue& operator%=(const ZVRValue& right);
    ZVRValue& operator++();
    ZVRValue& operator--();

    // Element of an array value; raises a script error for a bad index or a non-array.
    const ZVRValue& operator[](int index) const;

private:
    void SetNumber(double d) {
        val = d;
        flags = 0;
        kind = VALUE_NUMBER;
    }
    ZVRValue& AddSlow(const ZVRValue& right);
};
static_assert(sizeof(ZVRValue) == 16, "ZVRValue has the layout of RValue");

inline ZVRValue& ZVRValue::operator+=(const ZVRValue& right) {
    if (kind == VALUE_NUMBER && right.kind == VALUE_NUMBER) {
        val += right.val;
        return *this;
    }
    return AddSlow(right);
}

// Raises "invalid type for <op> lhs=... rhs=..." naming both operands.
void ZVOpError(const char* op, const RValue& lhs, const RValue& rhs);

// Sets left to the text of right repeated INT32(left) times.
void ZVDuplicateMultiply(RValue* left, const RValue* right);

// Binary operators: a copy of the left operand combined with the right by the compound operator.
ZVRValue operator+(const ZVRValue& a, const ZVRValue& b);
ZVRValue operator+(const ZVRValue& a, int b);
ZVRValue operator+(const ZVRValue& a, double b);
ZVRValue operator+(const ZVRValue& a, float b);
ZVRValue operator+(int a, const ZVRValue& b);
ZVRValue operator+(double a, const ZVRValue& b);
ZVRValue operator-(const ZVRValue& a, const ZVRValue& b);
ZVRValue operator-(const ZVRValue& a, int b);
ZVRValue operator-(const ZVRValue& a, double b);
ZVRValue operator-(int a, const ZVRValue& b);
ZVRValue operator-(double a, const ZVRValue& b);
ZVRValue operator*(const ZVRValue& a, const ZVRValue& b);
ZVRValue operator*(const ZVRValue& a, int b);
ZVRValue operator*(const ZVRValue& a, double b);
ZVRValue operator*(int a, const ZVRValue& b);
ZVRValue operator*(double a, const ZVRValue& b);
ZVRValue operator/(const ZVRValue& a, const ZVRValue& b);
ZVRValue operator/(const ZVRValue& a, double b);
ZVRValue operator%(const ZVRValue& a, const ZVRValue& b);

// Comparisons through ZVCompareVal with the script math epsilon. Orderings against
// undefined are false; == is not an ordering, so arrays and bad texts are just unequal.
bool operator==(const ZVRValue& a, const ZVRValue& b);
bool operator==(const ZVRValue& a, int b);
bool operator==(const ZVRValue& a, double b);
bool operator<(const ZVRValue& a, const ZVRValue& b);
bool operator<(const ZVRValue& a, int b);
bool operator<(const ZVRValue& a, double b);
bool operator>(const ZVRValue& a, const ZVRValue& b);
bool operator>(const ZVRValue& a, int b);
bool operator>(const ZVRValue& a, double b);
bool operator>=(const ZVRValue& a, const ZVRValue& b);
bool operator>=(const ZVRValue& a, int b);
bool operator<=(const ZVRValue& a, const ZVRValue& b);
bool operator<=(const ZVRValue& a, int b);
inline bool operator!=(const ZVRValue& a, const ZVRValue& b) {
    return !(a == b);
}
inline bool operator!=(const ZVRValue& a, int b) {
    return !(a == b);
}
inline bool operator!=(const ZVRValue& a, double b) {
    return !(a == b);
}
