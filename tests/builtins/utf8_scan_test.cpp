// The walks over canonical UTF-8: the sixteen- and thirty-two-byte forms stop where the
// byte-wise walk stops and count the same characters, on long texts of canonical characters with
// malformed bytes placed anywhere (block edges included).
#include "runner/builtins/utf8_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The result of one walk: stop is the byte offset where the walk ended, count the number of
// characters it passed. Equality compares both, so one ASSERT_EQ catches a wrong stop as well as a
// wrong count.
struct Walked {
    size_t stop;
    int64_t count;
    bool operator==(const Walked& other) const { return stop == other.stop && count == other.count; }
};

using Walk = const unsigned char* (*)(const unsigned char*, const unsigned char*, int64_t*);

// Turns the returned pointer into an offset from the start of the text, so that results of
// different walks compare directly. The end handed to the walk is one past the last byte of the
// text, not past the closing NUL.
Walked WalkWith(Walk walk, const std::string& text) {
    const unsigned char* base = reinterpret_cast<const unsigned char*>(text.c_str());
    int64_t count = 0;
    const unsigned char* stop = walk(base, base + text.size(), &count);
    return {static_cast<size_t>(stop - base), count};
}

TEST(Utf8Scan, BlockWalksAgreeWithTheByteWiseWalk) {
    const std::vector<std::string> canonical = {"a",
                                                "word ",
                                                "\xC3\xA9",
                                                "\xE2\x82\xAC",
                                                "\xF0\x9F\x98\x80",
                                                "\xE0\xA0\x80",
                                                "\xF0\x90\x80\x80",
                                                "\xED\x9F\xBF",
                                                "\xF4\x8F\xBF\xBF"};
    const std::vector<std::string> malformed = {
        "\x80",     "\xBF",         "\xC0\x80",         "\xC1\xBF",         "\xC3",
        "\xE2\x82", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xF8\x88\x80\x80", "\xFF",
        "\xC3\xC3", "\xF0\x9F\x98"};
    std::vector<Walk> walks = {CanonicalWalkSse2, CanonicalWalk};
    // The AVX2 walk joins only where the processor has it, since its instructions would fault
    // elsewhere.
    if (CanonicalWalkHasAvx2()) walks.push_back(CanonicalWalkAvx2);
    // The seed is fixed, so a round number from a failure message leads to the same text again.
    std::mt19937 random(77);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        size_t length = random() % 300;
        while (text.size() < length) text += canonical[random() % canonical.size()];
        // Rounds 0, 4, 8 and so on keep the text whole, rounds 3, 7, 11 cut it, the others insert
        // a piece. The offset can fall inside a character, which then breaks at that point too.
        if (round % 4 != 0 && !text.empty()) {
            // One malformed piece somewhere, or a text cut inside a character.
            if (round % 4 == 3) {
                text.resize(random() % text.size());
            } else {
                text.insert(random() % text.size(), malformed[random() % malformed.size()]);
            }
        }
        Walked expected = WalkWith(CanonicalWalkScalar, text);
        for (Walk walk : walks) ASSERT_EQ(WalkWith(walk, text), expected) << "round " << round;
    }
}

TEST(Utf8Scan, StopsAtTheFirstCharacterThatIsNotCanonical) {
    // The stop counts bytes and the count counts characters: 33 + 2 + 30 bytes give stop 65, but
    // 33 + 1 + 30 characters give count 64.
    struct Case {
        std::string text;
        size_t stop;
        int64_t count;
    } cases[] = {
        {std::string(40, 'a'), 40, 40},
        {std::string(33, 'a') + "\xC3\xA9" + std::string(30, 'b'), 65, 64},
        {std::string(31, 'a') + "\xE2\x82\xAC", 34, 32},  // a character across the block edge
        {std::string(31, 'a') + "\xE2\x82", 31, 31},      // cut at the end
        {std::string(20, 'a') + "\xC1\x81" + std::string(20, 'a'), 20, 20},
        {std::string(35, 'a') + "\xE0\x80\x80", 35, 35},
        {"\x80" + std::string(40, 'a'), 0, 0},
    };
    for (const Case& c : cases) {
        Walked walked = WalkWith(CanonicalWalk, c.text);
        EXPECT_EQ(walked.stop, c.stop);
        EXPECT_EQ(walked.count, c.count);
    }
}

}  // namespace
