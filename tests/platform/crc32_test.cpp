/*
 * Compares the engine's CRC with zlib's over the same bytes, then checks fixed values, seeds and
 * the look-up table. CalcCRC starts from 0xFFFFFFFF and leaves out the complement zlib applies at
 * the end, so the two results are each other's complement. This is also why a result can be passed
 * on as the seed for the next piece of data.
 */
#include "runner/platform/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

namespace {

TEST(Crc32Test, IsTheComplementOfZlibsCrc32) {
    std::string bytes;
    // 7919 is odd, so the low byte runs through all 256 values, zero among them, every 256 steps.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>((i * 7919) & 0xFF);
    const std::string inputs[] = {
        "",
        "a",
        "abc",
        "123456789",
        "The quick brown fox jumps over the lazy dog",
        std::string("\0\0\0\0", 4),
        std::string("\xFF\xFE\x80\x01", 4),
        bytes,
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        uLong zlib = crc32(0L, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size()));
        EXPECT_EQ(CalcCRC(input.data(), static_cast<int32_t>(input.size())), ~static_cast<uint32_t>(zlib));
        // The calls without a length stop at the first zero byte, so such inputs can't be
        // compared.
        if (input.find('\0') == std::string::npos) {
            EXPECT_EQ(CalcCRC(input.c_str()), ~static_cast<uint32_t>(zlib));
            EXPECT_EQ(CalcCRC_string(input.c_str()), ~static_cast<uint32_t>(zlib));
        }
    }
}

TEST(Crc32Test, KnownValuesAndEdges) {
    EXPECT_EQ(CalcCRC("abc"), 0xCADBBE3Du);
    EXPECT_EQ(CalcCRC("abc", 3), 0xCADBBE3Du);
    EXPECT_EQ(CalcCRC("", 0), 0xFFFFFFFFu);
    EXPECT_EQ(CalcCRC("abc", -1), 0xFFFFFFFFu);
    EXPECT_EQ(CalcCRC("abc", 0, 0x1234u), 0x1234u) << "no bytes: the seed";
    EXPECT_EQ(CalcCRC_string(nullptr), 0xFFFFFFFFu);
    const unsigned char one[4] = {1, 0, 0, 0};
    // An integer counts as its bytes, lowest first: 1 is 01 00 00 00.
    EXPECT_EQ(CalcCRC(int32_t{1}), 0x66074786u);
    EXPECT_EQ(CalcCRC(one, 4), 0x66074786u);
    const unsigned char wide[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(CalcCRC(uint64_t{0x0102030405060708ull}), CalcCRC(wide, 8));
}

TEST(Crc32Test, ASeedContinuesOverConcatenatedData) {
    const char* text = "hello, world";
    uint32_t whole = CalcCRC(text, 12);
    EXPECT_EQ(CalcCRC(text + 5, 7, CalcCRC(text, 5)), whole);
    // The second argument here is the seed, not a length.
    EXPECT_EQ(CalcCRC(text + 5, CalcCRC("hello", 5)), whole);
}

TEST(Crc32Test, TheTableIsRightBeforeAndAfterStartUp) {
    EXPECT_TRUE(CheckFastCRC());
    InitFastCRC();
    EXPECT_TRUE(g_Crc32.crcTableInitialised);
    EXPECT_TRUE(CheckFastCRC());
    EXPECT_EQ(g_crcTable.entries[1], 0x77073096u);
    EXPECT_EQ(g_crcTable.entries[255], 0x2D02EF8Du);
}

}  // namespace
