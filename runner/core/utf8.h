// UTF-8 routines of the runner: decode, encode, count, compare and search. Every routine sizes a
// character by its lead byte alone: below 0x80 one byte; 11110xxx four bytes; otherwise a lead
// with bit 5 (0x20) set three bytes, any other lead two bytes. Following bytes are taken without
// testing their continuation pattern, and a zero byte inside a character ends it early, so no
// routine reads or steps past the end of the text.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the code point as 1 to 4 bytes at *cursor and advances it.
void utf8_add_char(char** cursor, uint32_t codepoint);
// Reads the code point at *cursor (length from the lead byte) and advances past it.
uint32_t utf8_extract_char(const char** cursor);
// The code point at the text.
uint32_t utf8_get_char(const char* text);
// 1, 2, 3 or 4: the size utf8_add_char writes for the code point.
int utf8_char_size(uint32_t codepoint);
// The number of bytes the character at the text takes (0 at the zero byte).
int utf8_char_length(const char* text);
// Number of UTF-8 characters up to the zero byte.
int utf8_strlen(const char* text);
// Copies the bytes of src with its zero byte.
void utf8_strcpy(char* dst, const char* src);
// Compares code point by code point: the difference of the first differing code points (a's
// minus b's), 0 when the texts are equal.
int utf8_strcmp(const char* a, const char* b);
// As utf8_strcmp, comparing the lower-case mapping of each code point; on a difference it
// answers the difference of the unmapped code points.
int utf8_stricmp(const char* a, const char* b);
// Compares at most n characters: 0 when n characters matched or both texts ended together,
// otherwise the difference of the current code points (an ended text counts as 0). n of 0 (or
// less) gives 0.
int utf8_strncmp(const char* a, const char* b, int n);
// The first character position in hay where the needle's characters match, or null. An empty
// needle matches at the start.
const char* utf8_strstr(const char* hay, const char* needle);
// The last character start in the text (its zero byte included) that holds c1 or c2, or null.
const char* utf8_strrchr(const char* text, uint32_t c1, uint32_t c2);
