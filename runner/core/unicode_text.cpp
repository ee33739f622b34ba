#include "runner/core/unicode_text.h"

#include <utf8proc.h>

#include <cstring>

// Code points past the Unicode range have no case mapping.
static constexpr uint32_t kFirstInvalidCodepoint = 0x110000;

uint32_t utf8_tolower(uint32_t codepoint) {
    if (codepoint >= kFirstInvalidCodepoint) return codepoint;
    return static_cast<uint32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codepoint)));
}

uint32_t utf8_toupper(uint32_t codepoint) {
    if (codepoint >= kFirstInvalidCodepoint) return codepoint;
    return static_cast<uint32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codepoint)));
}

static constexpr char kRadixLower[] = "0123456789abcdefghijklmnopqrstuvwxyz";
static constexpr char kRadixUpper[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
static constexpr int kMaxRadix = 36;

int getRadixChar(int character, int radix) {
    if (radix > kMaxRadix) radix = kMaxRadix;
    for (int i = 0; i < radix; ++i) {
        if (kRadixLower[i] == character || kRadixUpper[i] == character) return i;
    }
    return -1;
}

bool isValidRadixChar(int character, int radix) {
    return getRadixChar(character, radix) >= 0;
}

CCodepointIterator_UTF8::CCodepointIterator_UTF8(const char* text)
    : m_start(reinterpret_cast<const unsigned char*>(text)), m_pos(m_start), m_length(strlen(text)) {}

uint32_t CCodepointIterator_UTF8::GetNext() {
    const unsigned char* end = m_start + m_length;
    if (m_pos >= end) return 0;  // stays on the terminator
    uint32_t lead = *m_pos;
    int trail;
    uint32_t codepoint;
    if (lead < 0x80) {
        trail = 0;
        codepoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        trail = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        trail = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        trail = 3;
        codepoint = lead & 0x07;
    } else {
        // A stray continuation byte or an invalid lead stands for itself, one byte long.
        trail = 0;
        codepoint = lead;
    }
    ++m_pos;
    // Continuation bytes are taken as they are; a character cut short by the end of the text
    // reads its missing bytes as zero bits.
    for (int i = 0; i < trail; ++i) {
        codepoint <<= 6;
        if (m_pos < end) codepoint |= *m_pos++ & 0x3F;
    }
    return codepoint;
}

void CCodepointIterator_UTF8::Reset() {
    m_pos = m_start;
}

int CodepointToUTF16(uint32_t codepoint, uint16_t* high, uint16_t* low) {
    if (codepoint > 0xFFFF) {
        *high = static_cast<uint16_t>(0xD800 | (((codepoint - 0x10000) >> 10) & 0x3FF));
        *low = static_cast<uint16_t>(0xDC00 | (codepoint & 0x3FF));
        return 2;
    }
    *high = static_cast<uint16_t>(codepoint);
    return 1;
}
