/*
 * Checks case mapping, radix digits, UTF-8 iteration and UTF-16 encoding against tables of inputs
 * and expected results. The iterator keeps its own position, so what GetNext returns depends on
 * the calls before it until Reset goes back to the start. Input that is cut short or out of range
 * has a fixed answer instead of an error.
 */
#include "runner/core/unicode_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(UnicodeText, CaseMapping) {
    struct Case {
        uint32_t codepoint;
        uint32_t lower;
        uint32_t upper;
    } cases[] = {
        {0x61, 0x61, 0x41},           // a
        {0x41, 0x61, 0x41},           // A
        {0x31, 0x31, 0x31},           // 1
        {0xC9, 0xE9, 0xC9},           // É
        {0xE9, 0xE9, 0xC9},           // é
        {0x3A3, 0x3C3, 0x3A3},        // Σ
        {0x3C3, 0x3C3, 0x3A3},        // σ
        {0x10428, 0x10428, 0x10400},  // Deseret small long i
        {0x20AC, 0x20AC, 0x20AC},     // € has no case
        {0x10FFFF, 0x10FFFF, 0x10FFFF},
        {0x110000, 0x110000, 0x110000},  // past Unicode: no mapping
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        // Both directions run on the same input, so a letter already in the wanted case must come
        // back unchanged.
        EXPECT_EQ(utf8_tolower(c.codepoint), c.lower) << std::hex << c.codepoint;
        EXPECT_EQ(utf8_toupper(c.codepoint), c.upper) << std::hex << c.codepoint;
    }
}

TEST(UnicodeText, RadixDigits) {
    struct Case {
        int character;
        int radix;
        int value;
    } cases[] = {
        {'0', 10, 0},  {'9', 10, 9},  {'a', 10, -1}, {'a', 16, 10}, {'F', 16, 15}, {'g', 16, -1},
        {'7', 8, 7},   {'8', 8, -1},  {'1', 2, 1},   {'2', 2, -1},  {'z', 36, 35}, {'Z', 36, 35},
        {'!', 36, -1}, {'z', 99, 35}, {'0', 0, -1},  {'0', -5, -1}, {0, 36, -1},   {0xE9, 36, -1},
    };
    for (const Case& c : cases) {
        // A radix of 99 still reads 'z' as 35, and a radix of 0 or below has no digits, so even
        // '0' gives -1.
        EXPECT_EQ(getRadixChar(c.character, c.radix), c.value) << c.character << " radix " << c.radix;
        EXPECT_EQ(isValidRadixChar(c.character, c.radix), c.value >= 0)
            << c.character << " radix " << c.radix;
    }
}

TEST(UnicodeText, CodepointIteratorDecodesAndResets) {
    CCodepointIterator_UTF8 it("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    // The two zeros at the end show that GetNext stays on the terminator when called again.
    const uint32_t expected[] = {0x61, 0xE9, 0x20AC, 0x1F600, 0x7A, 0, 0};
    for (uint32_t codepoint : expected) EXPECT_EQ(it.GetNext(), codepoint);
    it.Reset();
    EXPECT_EQ(it.GetNext(), 0x61u);
    EXPECT_EQ(it.GetNext(), 0xE9u);
}

TEST(UnicodeText, CodepointIteratorStaysInsideTheText) {
    // Exact-size heap copies, so a read past the terminator would be caught.
    struct Case {
        const char* text;
        uint32_t first;
    } cases[] = {
        {"\xE2\x82", 0x2080},  // three-byte character cut after two bytes
        {"\xF0", 0},           // four-byte lead alone
        {"\xC3", 0xC0},        // two-byte lead alone
        {"\x80", 0x80},        // stray continuation byte: itself
        {"\xC3\xC0", 0xC0},    // continuation pattern not checked
        {"\xF8\x41", 0xF8},    // invalid lead: itself
    };
    // For "\xE2\x82" the lead gives 2 << 12, the next byte 2 << 6, and the missing third byte adds
    // nothing: 0x2080.
    for (const Case& c : cases) {
        size_t size = strlen(c.text) + 1;
        std::unique_ptr<char[]> copy(new char[size]);
        memcpy(copy.get(), c.text, size);
        CCodepointIterator_UTF8 it(copy.get());
        EXPECT_EQ(it.GetNext(), c.first) << c.text;
        // Extra calls use up whatever the first one left behind, such as 0x41 after 0xF8.
        for (int i = 0; i < 4; ++i) it.GetNext();
        EXPECT_EQ(it.GetNext(), 0u) << c.text;
    }
}

TEST(UnicodeText, CodepointToUTF16) {
    struct Case {
        uint32_t codepoint;
        int count;
        uint16_t high;
        uint16_t low;
    } cases[] = {
        {0x41, 1, 0x41, 0},           {0xFFFF, 1, 0xFFFF, 0},       {0xD800, 1, 0xD800, 0},
        {0x10000, 2, 0xD800, 0xDC00}, {0x1F600, 2, 0xD83D, 0xDE00}, {0x10FFFF, 2, 0xDBFF, 0xDFFF},
    };
    for (const Case& c : cases) {
        uint16_t high = 0;
        uint16_t low = 0;
        // Above 0xFFFF, 0x10000 is taken off and the rest is split into ten-bit halves: 0x1F600
        // leaves 0xF600, giving 0xD800 + 0x3D and 0xDC00 + 0x200. A lone surrogate such as 0xD800
        // passes through as one unit.
        EXPECT_EQ(CodepointToUTF16(c.codepoint, &high, &low), c.count) << std::hex << c.codepoint;
        EXPECT_EQ(high, c.high) << std::hex << c.codepoint;
        if (c.count == 2) {
            EXPECT_EQ(low, c.low) << std::hex << c.codepoint;
        }
    }
}

}  // namespace
