// The playback modes: a head that moved is clamped (once), wrapped (loop) or reflected
// (ping-pong), with the finish and wrap it reports; and the nesting paths' hash.
#include <gtest/gtest.h>

#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_chunks.h"
#include "tests/support/sequence_runtime.h"

namespace wrapping_test {
namespace {

using WrappingTest = SequenceRuntimeTest;

// Moves a playback head past the ends of one sequence of length 100 and checks where each playback
// mode puts it. HandleSequenceWrapping takes the head, direction and both flags by reference and
// changes them in place, so each case starts from fresh copies. A second test pins down the hash
// of nesting paths.
TEST_F(WrappingTest, EachModeKeepsTheHeadInTheSequence) {
    struct Case {
        const char* what;
        int32_t mode;
        float head, direction;
        float wrappedHead, newDirection;
        bool finished, wrapped;
    };
    // Loop adds or subtracts the length: 101 becomes 1. Ping-pong reflects: 101 becomes 99 moving
    // back, while 201 reflects at both ends, to -1 and then 1, so the direction is forward again.
    const Case cases[] = {
        {"once: past the end moving forward", ePlayback_Once, 100.5f, 1, 100, 1, true, true},
        {"once: before the start moving back", ePlayback_Once, -0.8f, -1, 0, -1, true, true},
        {"once: at the end just reversed", ePlayback_Once, 100, -1, 100, -1, false, false},
        {"once: inside", ePlayback_Once, 50, 1, 50, 1, false, false},
        {"loop: past the end", ePlayback_Loop, 101, 1, 1, 1, false, true},
        {"loop: before the start", ePlayback_Loop, -1, -1, 99, -1, false, true},
        {"ping-pong: past the end turns back", ePlayback_PingPong, 101, 1, 99, -1, false, true},
        {"ping-pong: before the start turns forward", ePlayback_PingPong, -2, -1, 2, 1, false, true},
        {"ping-pong: two lengths on", ePlayback_PingPong, 201, 1, 1, 1, false, true},
        {"another mode leaves it", 5, 300, 1, 300, 1, false, false},
    };
    CSequence* sequence = g_SequenceManager.GetNewSequence();
    sequence->m_length = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sequence->m_playbackMode = c.mode;
        float head = c.head, direction = c.direction;
        // Finished starts as true, so the call has to clear it where playback goes on.
        bool finished = true, wrapped = false;
        HandleSequenceWrapping(sequence, head, direction, finished, wrapped);
        EXPECT_FLOAT_EQ(head, c.wrappedHead);
        EXPECT_EQ(direction, c.newDirection);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(wrapped, c.wrapped);
    }
}

TEST_F(WrappingTest, ASnapshotOfOneEntryHashesItsLowBitsShifted) {
    // The address is made up and is hashed as a number, not followed.
    const void* entry = reinterpret_cast<const void*>(uintptr_t{0x12345678});
    uint32_t c = 0x12345678u;
    // The shifts add up to 31, not 32, so this is no plain rotation: here it gives 0x782468AC.
    EXPECT_EQ(SeqStackHash(&entry, 1), (c >> 7) | (c << 24));
    EXPECT_EQ(SeqStackHash(nullptr, 0), 0u);
}

}  // namespace
}  // namespace wrapping_test
