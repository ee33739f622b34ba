// Small text helpers of the console code.
#pragma once

#include <cstdint>

// The value in the base (2 to 36; any other base gives the empty text), with lower-case digits
// and a leading '-' for negative values; writes at most 34 bytes and returns the text.
char* _itoa(int32_t value, char* text, int32_t base);
// Turn the text's ASCII letters to lower or upper case in place; other bytes stay.
char* strlwr(char* text);
char* strupr(char* text);
// The C library's decimal conversion (leading blanks, a sign, digits) kept inside 32 bits:
// out-of-range values are clamped; a null text or one without digits gives 0.
int32_t DecimalToInt32(const char* text);
