#include "runner/core/utf8.h"

// Characters are sized by the lead byte alone; following bytes are not checked for the
// continuation pattern. A zero byte inside a character ends it early, so no routine here
// ever reads or steps past the end of the text.

// Number of bytes that follow a lead byte, and the payload bits the lead carries.
static inline int TrailCount(uint32_t lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xF8) == 0xF0) return 3;
    if (lead & 0x20) return 2;
    return 1;
}

void utf8_add_char(char** cursor, uint32_t codepoint) {
    unsigned char* out = reinterpret_cast<unsigned char*>(*cursor);
    if (codepoint < 0x80) {
        *out++ = static_cast<unsigned char>(codepoint);
    } else if (codepoint < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (codepoint >> 6));
        *out++ = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        *out++ = static_cast<unsigned char>(0xE0 | (codepoint >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((codepoint >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
    } else {
        // Code points above 0x10FFFF lose their high bits to the lead mask.
        *out++ = static_cast<unsigned char>(0xF0 | ((codepoint >> 18) & 0x7));
        *out++ = static_cast<unsigned char>(0x80 | ((codepoint >> 12) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | ((codepoint >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (codepoint & 0x3F));
    }
    *cursor = reinterpret_cast<char*>(out);
}

uint32_t utf8_extract_char(const char** cursor) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(*cursor);
    uint32_t lead = in[0];
    int trail = TrailCount(lead);
    if (trail == 0) {
        if (lead != 0) *cursor += 1;  // the terminator is never stepped over
        return lead;
    }
    static constexpr uint32_t kLeadBits[4] = {0x7F, 0x1F, 0x0F, 0x07};
    uint32_t codepoint = lead & kLeadBits[trail];
    int used = 1;
    for (; used <= trail && in[used] != 0; ++used) codepoint = (codepoint << 6) | (in[used] & 0x3F);
    // A character cut short by the end of the text reads its missing bytes as zero bits.
    for (int missing = used; missing <= trail; ++missing) codepoint <<= 6;
    *cursor += used;
    return codepoint;
}

int utf8_strlen(const char* text) {
    int count = 0;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    while (*in) {
        int trail = TrailCount(*in++);
        while (trail-- > 0 && *in) ++in;
        ++count;
    }
    return count;
}
