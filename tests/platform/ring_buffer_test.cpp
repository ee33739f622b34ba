/*
 * Drives the ring buffer through scripted sequences of writes and reads, and compares the returned
 * counts, the bytes and the fill level with a table. A ring of n bytes holds n - 1, which the
 * cases of size 8 and size 1 pin down. After each step the used and free lengths must add up to
 * that n - 1.
 */
#include "runner/platform/ring_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Step {
    char op;            // 'w' write, 'r' read
    std::string bytes;  // written, or expected read
    int count;          // requested count
    int result;         // expected count
};

struct WrapCase {
    const char* name;
    int size;
    std::vector<Step> steps;
};

TEST(RingBufferTest, WrapCases) {
    const WrapCase cases[] = {
        {"eight bytes hold seven", 8, {{'w', "abcdefgh", 8, 7}, {'r', "abcdefg", 8, 7}}},
        {"full ring refuses more", 8, {{'w', "abcdefg", 7, 7}, {'w', "x", 1, 0}, {'r', "abc", 3, 3}}},
        {"write wraps at the end",
         8,
         {{'w', "12345", 5, 5}, {'r', "12345", 5, 5}, {'w', "abcdef", 6, 6}, {'r', "abcdef", 6, 6}}},
        {"read wraps at the end",
         8,
         {{'w', "123456", 6, 6},
          {'r', "1234", 4, 4},
          {'w', "abcde", 5, 5},
          {'r', "56abc", 5, 5},
          {'r', "de", 8, 2}}},
        {"empty ring reads nothing", 8, {{'r', "", 4, 0}, {'w', "", 0, 0}, {'r', "", 4, 0}}},
        {"one byte ring holds nothing", 1, {{'w', "a", 1, 0}, {'r', "", 1, 0}}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZVRingBuffer ring(c.size);
        // Moved by the expected counts, not the returned ones, so one wrong count does not shift
        // what the later steps are compared with. In "read wraps at the end" it goes 6, 2, 7, 2,
        // 0.
        uint64_t held = 0;
        for (const Step& step : c.steps) {
            if (step.op == 'w') {
                EXPECT_EQ(ring.Write(step.bytes.data(), step.count), step.result);
                held += step.result;
            } else {
                std::string out(static_cast<size_t>(step.count), '?');
                EXPECT_EQ(ring.Read(out.data(), step.count), step.result);
                EXPECT_EQ(out.substr(0, step.result), step.bytes);
                EXPECT_EQ(out.substr(step.result),
                          std::string(static_cast<size_t>(step.count - step.result), '?'))
                    << "bytes beyond the count read stay untouched";
                held -= step.result;
            }
            EXPECT_EQ(ring.LengthUsed(), held);
            EXPECT_EQ(ring.LengthFree(), c.size - 1 - held);
        }
    }
}

}  // namespace
