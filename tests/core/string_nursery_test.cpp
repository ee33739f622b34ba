/*
 * Checks the nursery, an allocator whose blocks are given up together by a reset instead of one by
 * one. Blocks must be aligned to 16 bytes and stay where they are while it grows, and a reset must
 * keep enough room for the same load to fit in one run. The nursery is shared by the tests, so
 * each one resets it at both ends.
 */
#include "runner/core/string_nursery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Aligned16(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

TEST(StringNursery, BlocksStayInPlaceWhileTheNurseryGrows) {
    NurseryReset();
    // Sizes that overflow the first block many times over, some far larger than it.
    std::vector<std::pair<char*, std::string>> texts;
    for (size_t i = 0; i < 200; ++i) {
        // Every seventh length is large, from 5000 up to 24012 at i = 196; the rest run from 1 to
        // 37.
        size_t length = (i % 7 == 0) ? 5000 + i * 97 : 1 + i % 37;
        std::string text(length, static_cast<char>('a' + i % 26));
        char* block = static_cast<char*>(NurseryAlloc(length + 1));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(Aligned16(block)) << i;
        memcpy(block, text.c_str(), length + 1);
        texts.emplace_back(block, text);
    }
    // Compared only after the last allocation, so a block that was moved or overwritten by a later
    // one is noticed.
    for (const auto& [block, text] : texts) EXPECT_EQ(std::string(block), text);
    NurseryReset();
}

TEST(StringNursery, ResetKeepsOneBlockLargeEnoughForTheLastFrame) {
    NurseryReset();
    constexpr size_t kSize = 3000;
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) NurseryAlloc(kSize);
    NurseryReset();
    // The same frame again fits in the kept block: one contiguous run.
    char* first = static_cast<char*>(NurseryAlloc(kSize));
    for (int i = 1; i < kCount; ++i) {
        char* next = static_cast<char*>(NurseryAlloc(kSize));
        // 3000 is 187.5 units of 16, so each block takes 188 units, or 3008 bytes.
        EXPECT_EQ(next, first + i * 3008) << i;  // 3000 rounded up to 16
    }
    NurseryReset();
    EXPECT_EQ(NurseryAlloc(kSize), first) << "a reset starts again at the block's start";
    NurseryReset();
}

TEST(StringNursery, EmptyRequestsAndChecks) {
    NurseryReset();
    void* empty = NurseryAlloc(0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(NurseryAlloc(1), empty) << "an empty request reserves nothing";
    // The one-byte block before this request must not leave the next address unaligned.
    EXPECT_TRUE(Aligned16(NurseryAlloc(3)));
    NurseryCheck();
    NurseryReset();
}

}  // namespace
