// UTF-8 helpers of the string builtins.
#pragma once

#include <cstdint>

// Writes the code point as 1 to 4 bytes at *cursor and advances it.
void utf8_add_char(char** cursor, uint32_t codepoint);
// Reads the code point at *cursor (length from the lead byte) and advances past it.
uint32_t utf8_extract_char(const char** cursor);
// Number of UTF-8 characters up to the zero byte.
int utf8_strlen(const char* text);
