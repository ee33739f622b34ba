// Small text helpers of the console code.
#pragma once

#include <cstdint>

// The value in the base (2 to 36; any other base gives the empty text), with lower-case digits
// and a leading '-' for negative values; writes at most 34 bytes and returns the text.
char* _itoa(int32_t value, char* text, int32_t base);
// Turn the text's ASCII letters to lower or upper case in place; other bytes stay.
char* strlwr(char* text);
char* strupr(char* text);
