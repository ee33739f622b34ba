/*
 * Exercises the UTF-8 helpers for encoding, decoding, counting, comparing and searching. The
 * decoder picks the length from the lead byte and takes six bits from each following byte without
 * checking its pattern, so malformed input still yields a number and a size. Comparison and search
 * work on the decoded code points, which is why an overlong form matches its plain letter. Text
 * that ends early is held at the terminator.
 */
#include "runner/core/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(Utf8, EncodesAndDecodesByTheLeadByte) {
    struct Case {
        uint32_t codepoint;
        const char* bytes;
    } cases[] = {
        {0x24, "$"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xA2, "\xC2\xA2"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10348, "\xF0\x90\x8D\x88"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xF4\x90\x80\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codepoint);
        char buffer[8] = {};
        char* cursor = buffer;
        utf8_add_char(&cursor, c.codepoint);
        size_t length = strlen(c.bytes);
        EXPECT_EQ(static_cast<size_t>(cursor - buffer), length);
        // Built from the cursor range, so the check does not depend on a terminator after the
        // bytes.
        EXPECT_EQ(std::string(buffer, cursor), c.bytes);

        // Decoding uses a second pointer because utf8_extract_char advances the one it is given.
        const char* in = c.bytes;
        EXPECT_EQ(utf8_extract_char(&in), c.codepoint);
        EXPECT_EQ(in, c.bytes + length);
    }

    // Above 0x1FFFFF the lead mask drops the high bits.
    char buffer[8] = {};
    char* cursor = buffer;
    // 0x200000 >> 18 is 8, and the lead has room for three bits, so 8 & 7 leaves 0.
    utf8_add_char(&cursor, 0x200000);
    EXPECT_EQ(std::string(buffer, cursor), "\xF0\x80\x80\x80");
}

TEST(Utf8, DecodesMalformedLeadsByTheirBits) {
    struct Case {
        const char* bytes;
        uint32_t codepoint;
        int size;
    } cases[] = {
        {"\x80\x80", 0x0, 2},         // 0x80-0x9F: two-byte leads
        {"\x9F\xBF", 0x7FF, 2},       // five low bits of the lead, then six
        {"\xA0\x80\x80", 0x0, 3},     // 0xA0-0xBF: three-byte leads
        {"\xF8\x80\x80", 0x8000, 3},  // 0xF8-0xFF: three-byte leads
        {"\xC3\xC0", 0xC0, 2},        // continuation pattern not checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const char* in = c.bytes;
        // In the second row \x9F gives 0x1F << 6 and \xBF gives 0x3F, together 0x7FF. \xF8 keeps
        // four bits, and 8 << 12 is 0x8000.
        EXPECT_EQ(utf8_extract_char(&in), c.codepoint);
        EXPECT_EQ(in - c.bytes, c.size);
    }
}

TEST(Utf8, NeverStepsOverTheTerminator) {
    struct Case {
        const char* bytes;
        uint32_t codepoint;
        int size;
        int characters;
    } cases[] = {
        {"\xE2\x82", 0x2080, 2, 1},   // cut after two of three bytes
        {"\xF0\x9F", 0x1F000, 2, 1},  // cut after two of four bytes
        {"\xC3", 0xC0, 1, 1},        {"a\xF0", 0x61, 1, 2}, {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // An exact-size heap copy, so any read past the terminator is caught.
        size_t size = strlen(c.bytes) + 1;
        std::unique_ptr<char[]> copy(new char[size]);
        memcpy(copy.get(), c.bytes, size);
        const char* in = copy.get();
        // A cut character keeps the shifts of its full length: for "\xF0\x9F", 0x1F << 12 is
        // 0x1F000, while the pointer moves by the two bytes present.
        EXPECT_EQ(utf8_extract_char(&in), c.codepoint);
        EXPECT_EQ(in - copy.get(), c.size);
        EXPECT_EQ(utf8_strlen(copy.get()), c.characters);
        while (*in) utf8_extract_char(&in);
        // At the terminator the call returns 0 and leaves the pointer there, so a loop that calls
        // once too often stays inside the text.
        EXPECT_EQ(utf8_extract_char(&in), 0u);
        EXPECT_EQ(in, copy.get() + size - 1);
    }
}

TEST(Utf8, CountsCharacters) {
    struct Case {
        const char* text;
        int characters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
        {"\xE2\x82\xAC\xE2\x82\xAC", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_strlen(c.text), c.characters) << c.text;
}

TEST(Utf8, ComparesByCodePoint) {
    struct Case {
        const char* a;
        const char* b;
        int n;     // characters for utf8_strncmp
        int cmp;   // sign of utf8_strcmp
        int ncmp;  // sign of utf8_strncmp
        int icmp;  // sign of utf8_stricmp
    } cases[] = {
        {"abc", "abc", 3, 0, 0, 0},
        {"abc", "abd", 3, -1, -1, -1},
        {"abc", "abd", 2, -1, 0, -1},
        {"ab", "abc", 3, -1, -1, -1},  // an ended text counts as 0
        {"ab", "abc", 2, -1, 0, -1},
        {"\xC3\xA9", "e", 1, 1, 1, 1},                             // 0xE9 against 0x65
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 3, -1, -1, 0},  // ÉTÉ and été
        {"\xC1\x81", "A", 1, 0, 0, 0},  // an overlong form decodes to the same code point
        {"x", "y", 0, -1, 0, -1},       // n of 0 always gives 0
        {"", "", 5, 0, 0, 0},
    };
    // The functions return a code point difference, such as 0x84 for é against e, so the table
    // holds just the sign.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sign(utf8_strcmp(c.a, c.b)), c.cmp);
        // With n of 2, "ab" and "abc" match because the third place, where one text has ended, is
        // not reached.
        EXPECT_EQ(sign(utf8_strncmp(c.a, c.b, c.n)), c.ncmp);
        EXPECT_EQ(sign(utf8_stricmp(c.a, c.b)), c.icmp);
    }
    // The answer is the difference of the code points (of the unmapped ones for stricmp).
    EXPECT_EQ(utf8_strcmp("\xC3\xA9", "e"), 0xE9 - 'e');
    // Case mapping decides whether the letters match, but the result uses the text as written:
    // 0xE9 - 0x46, not the difference of two upper or two lower forms.
    EXPECT_EQ(utf8_stricmp("\xC3\xA9", "F"), 0xE9 - 'F');
}

TEST(Utf8, SearchesAndSizes) {
    const char* text =
        "a\xC3\xA9"
        "b\xC3\xA9/c";
    EXPECT_EQ(utf8_strstr(text,
                          "\xC3\xA9"
                          "b"),
              text + 1);
    EXPECT_EQ(utf8_strstr(text, ""), text);
    EXPECT_EQ(utf8_strstr(text, "zz"), nullptr);
    // \xC1\x81 decodes to 1 << 6 | 1, which is 0x41, so the search for A finds it.
    EXPECT_STREQ(utf8_strstr("x\xC1\x81", "A"), "\xC1\x81");
    // The last place holding either code point wins: the slash at byte 6 lies after the second é
    // at byte 4.
    EXPECT_EQ(utf8_strrchr(text, 0xE9, '/'), text + 6);
    EXPECT_EQ(utf8_strrchr(text, 0xE9, 0xE9), text + 4);
    EXPECT_EQ(utf8_strrchr(text, 0, 0), text + strlen(text)) << "the zero byte is itself tested";
    EXPECT_EQ(utf8_strrchr(text, 'q', 'r'), nullptr);
    EXPECT_EQ(utf8_get_char("\xE2\x82\xAC!"), 0x20ACu);
    EXPECT_EQ(utf8_char_length("\xE2\x82\xAC!"), 3);
    // An empty text has length 0, while utf8_char_size gives 1 for code point 0, the byte it takes
    // to store it.
    EXPECT_EQ(utf8_char_length(""), 0);
    struct SizeCase {
        uint32_t codepoint;
        int size;
    } sizes[] = {{0, 1},     {0x7F, 1},   {0x80, 2},    {0x7FF, 2},
                 {0x800, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}};
    for (const SizeCase& c : sizes) EXPECT_EQ(utf8_char_size(c.codepoint), c.size) << c.codepoint;
    char copy[16];
    utf8_strcpy(copy, text);
    EXPECT_STREQ(copy, text);
}

}  // namespace
