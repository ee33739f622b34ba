/*
 * Checks the growing text buffer of an in-memory console: formatted pieces are appended in order,
 * the buffer is enlarged before it would fill, and one call adds a limited number of characters.
 * The tests write through Output and read back text, length and capacity.
 */
#include "runner/core/err_stream_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TErrStreamConsole, StartsEmptyWith102400Bytes) {
    TErrStreamConsole console;
    EXPECT_STREQ(console.Text(), "");
    EXPECT_EQ(console.Capacity(), 102400);
    console.Output("%s %d\n", "line", 1);
    console.Output("next");
    EXPECT_STREQ(console.Text(), "line 1\nnext");
    EXPECT_EQ(console.Length(), 11);
}

TEST(TErrStreamConsole, GrowsWhenTextPieceAndTwoBytesReachTheCapacity) {
    struct Case {
        const char* label;
        int lastPiece;
        int expectedCapacity;
    };
    // After 100000 bytes: 100000 + piece + 2 >= 102400 grows to piece + 102400 + 1024.
    const Case cases[] = {
        {"one byte short", 2397, 102400},
        {"reaches the capacity", 2398, 2398 + 102400 + 1024},
        {"well past it", 9000, 9000 + 102400 + 1024},
    };
    // Blocks of 10000 stay under the 16383 characters one Output can add, and ten of them need
    // 100002 bytes with the 2 spare, so the buffer has not grown before the last piece.
    const std::string block(10000, 'a');
    for (const Case& c : cases) {
        TErrStreamConsole console;
        for (int i = 0; i < 10; ++i) console.Output("%s", block.c_str());
        std::string piece(c.lastPiece, 'b');
        console.Output("%s", piece.c_str());
        EXPECT_EQ(console.Capacity(), c.expectedCapacity) << c.label;
        std::string text = console.Text();
        EXPECT_EQ(text.size(), 100000u + c.lastPiece) << c.label;
        EXPECT_EQ(text.substr(0, 10000), block) << c.label;
        EXPECT_EQ(text.substr(100000), piece) << c.label;
    }
}

TEST(TErrStreamConsole, GrowsRepeatedlyKeepingEverything) {
    TErrStreamConsole console;
    const std::string line(16000, 'z');
    for (int i = 0; i < 20; ++i) console.Output("%s\n", line.c_str());
    EXPECT_EQ(console.Length(), 20 * 16001);
    // The terminating zero has to fit behind the text as well.
    EXPECT_GT(console.Capacity(), console.Length() + 1);
    EXPECT_EQ(std::string(console.Text()).size(), 20u * 16001u);
}

TEST(TErrStreamConsole, OneOutputIsCutAt16383Characters) {
    TErrStreamConsole console;
    const std::string huge(20000, 'q');
    console.Output("%s", huge.c_str());
    EXPECT_EQ(console.Length(), 16383);
    EXPECT_EQ(std::string(console.Text()), std::string(16383, 'q'));
}

}  // namespace
