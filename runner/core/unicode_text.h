// Small Unicode routines: case mapping of one code point, radix digits, a UTF-8 code-point
// iterator and UTF-16 encoding.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t utf8_tolower(uint32_t codepoint);
uint32_t utf8_toupper(uint32_t codepoint);

int getRadixChar(int character, int radix);  // digit value, or -1
bool isValidRadixChar(int character, int radix);

class CCodepointIterator_UTF8 {
public:
    explicit CCodepointIterator_UTF8(const char* text);
    uint32_t GetNext();
    void Reset();

private:
    const unsigned char* m_start;
    const unsigned char* m_pos;
    size_t m_length;
};

int CodepointToUTF16(uint32_t codepoint, uint16_t* high, uint16_t* low);
