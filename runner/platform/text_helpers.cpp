/*
 * Converts between integers and text and changes ASCII case in place, without using the locale for
 * letters. The functions share no state, and the caller supplies the buffers.
 */
#include "runner/platform/text_helpers.h"

#include <climits>
#include <cstdlib>

namespace {
// Digit of remainder r at position r + 35, so negative remainders give the same digit.
constexpr const char kDigits[] = "zyxwvutsrqponmlkjihgfedcba9876543210123456789abcdefghijklmnopqrstuvwxyz";
}  // namespace

char* _itoa(int32_t value, char* text, int32_t base) {
    if (base < 2 || base > 36) {
        text[0] = 0;
        return text;
    }
    char* end = text;
    int32_t rest = value;
    do {
        // Division truncates toward zero, so the remainder keeps the value's sign and INT32_MIN
        // needs no negation. For -26 in base 16 the remainders are -10 and -1, giving "a1", then
        // "a1-", reversed to "-1a".
        int32_t quotient = rest / base;
        *end++ = kDigits[35 + (rest - quotient * base)];
        rest = quotient;
    } while (rest != 0);
    if (value < 0) *end++ = '-';
    *end = 0;
    for (char *left = text, *right = end - 1; left < right; ++left, --right) {
        char swap = *left;
        *left = *right;
        *right = swap;
    }
    return text;
}

char* strlwr(char* text) {
    for (char* p = text; *p != 0; ++p) {
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
    return text;
}

char* strupr(char* text) {
    for (char* p = text; *p != 0; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
    return text;
}

int32_t DecimalToInt32(const char* text) {
    if (text == nullptr) return 0;
    // strtoll saturates at the 64-bit limits, so even longer digit runs reach the clamps below.
    long long value = strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}
