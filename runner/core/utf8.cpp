/*
 * Walks UTF-8 text by moving a cursor one character at a time. Comparison and forward search are
 * built on utf8_extract_char, which decodes and steps in one go and stays put on the zero byte, so
 * an ended text keeps giving 0. utf8_strlen counts by the same TrailCount steps without decoding,
 * which lets utf8_strstr pass its count to utf8_strncmp. No state is kept between calls.
 */
#include "runner/core/utf8.h"

#include <cstring>

#include "runner/core/unicode_text.h"

// Number of bytes that follow a lead byte.
static inline int TrailCount(uint32_t lead) {
    if (lead < 0x80) return 0;
    // Must come before the bit 5 test, because a lead such as 0xF0 has that bit set too.
    if ((lead & 0xF8) == 0xF0) return 3;
    if (lead & 0x20) return 2;
    return 1;
}

// The caller's buffer needs room for up to 4 bytes, and no zero byte is added. 0x20AC becomes E2
// 82 AC.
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
    // Testing for zero before taking a byte keeps the read inside the text. E2 82 and then the end
    // gives 0x82, shifted once more to 0x2080, and the cursor stops on the zero byte.
    for (; used <= trail && in[used] != 0; ++used) codepoint = (codepoint << 6) | (in[used] & 0x3F);
    // A character cut short by the end of the text reads its missing bytes as zero bits.
    for (int missing = used; missing <= trail; ++missing) codepoint <<= 6;
    *cursor += used;
    return codepoint;
}

uint32_t utf8_get_char(const char* text) {
    // The parameter is a copy, so the caller's pointer does not move.
    return utf8_extract_char(&text);
}

int utf8_char_size(uint32_t codepoint) {
    if (codepoint < 0x80) return 1;
    if (codepoint < 0x800) return 2;
    if (codepoint < 0x10000) return 3;
    return 4;
}

int utf8_char_length(const char* text) {
    const char* cursor = text;
    utf8_extract_char(&cursor);
    return static_cast<int>(cursor - text);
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

void utf8_strcpy(char* dst, const char* src) {
    memcpy(dst, src, strlen(src) + 1);
}

int utf8_strcmp(const char* a, const char* b) {
    for (;;) {
        uint32_t ca = utf8_extract_char(&a);
        uint32_t cb = utf8_extract_char(&b);
        // Decoded values are at most 0x1FFFFF, so the difference fits an int and keeps its sign.
        if (ca != cb) return static_cast<int>(ca - cb);
        if (ca == 0) return 0;
    }
}

int utf8_stricmp(const char* a, const char* b) {
    for (;;) {
        uint32_t ca = utf8_extract_char(&a);
        uint32_t cb = utf8_extract_char(&b);
        // The mapping only decides whether they differ: 'a' against 'B' gives 97 - 66 = 31.
        if (ca != cb && utf8_tolower(ca) != utf8_tolower(cb)) return static_cast<int>(ca - cb);
        if (ca == 0) return 0;
    }
}

int utf8_strncmp(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t ca = utf8_extract_char(&a);
        uint32_t cb = utf8_extract_char(&b);
        if (ca != cb) return static_cast<int>(ca - cb);
        if (ca == 0) return 0;  // both ended together
    }
    return 0;
}

const char* utf8_strstr(const char* hay, const char* needle) {
    int count = utf8_strlen(needle);
    for (const char* candidate = hay;;) {
        if (utf8_strncmp(candidate, needle, count) == 0) return candidate;
        // Tested after the match, so an empty needle is found even in an empty hay.
        if (*candidate == '\0') return nullptr;
        utf8_extract_char(&candidate);
    }
}

const char* utf8_strrchr(const char* text, uint32_t c1, uint32_t c2) {
    // Starting on the zero byte lets a c1 or c2 of 0 find the end.
    const char* p = text + strlen(text);
    for (;; --p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        bool continuation = byte >= 0x80 && byte < 0xC0;
        // Decoding from a continuation byte would start in the middle of a character.
        if (!continuation) {
            uint32_t codepoint = utf8_get_char(p);
            if (codepoint == c1 || codepoint == c2) return p;
        }
        if (p == text) return nullptr;
    }
}
