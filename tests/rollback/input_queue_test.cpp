// One player's input queue: the delay and its padding, dropped late inputs, predictions and the
// first wrong one, the ring's slots.
#include <gtest/gtest.h>

#include <vector>

#include "runner/rollback/input_queue.h"

namespace {

using Rollback::GameInput;
using Rollback::InputQueue;

// Builds a one-byte input. The generation and frame are set after init(), which leaves both at -1.
GameInput Input(int generation, int frame, uint8_t byte) {
    GameInput input;
    input.init(reinterpret_cast<const char*>(&byte), 1);
    input.generation = generation;
    input.frame = frame;
    return input;
}

// Reduces the inputs to their frame numbers, so that one comparison checks the count, the order
// and the places.
std::vector<int> FramesOf(const std::vector<GameInput>& inputs) {
    std::vector<int> frames;
    for (const GameInput& input : inputs) frames.push_back(input.frame);
    return frames;
}

TEST(RollbackInputQueueTest, TheDelayPadsWithBlankFramesThenStoresTheInputLater) {
    InputQueue queue;
    queue.Init(0, 1);
    queue.SetFrameDelay(3);
    // AddInput rewrites the frame of the object it is given, so the input is a named variable that
    // can be read afterwards. With a delay of 3, frame 0 goes to 3 and frames 0 to 2 are filled
    // in.
    GameInput first = Input(0, 0, 0x07);
    std::vector<GameInput> stored = queue.AddInput(first);
    EXPECT_EQ(FramesOf(stored), (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stored[static_cast<size_t>(i)].bits[0], 0) << "padding frame " << i;
    EXPECT_EQ(stored[3].bits[0], 0x07);
    EXPECT_EQ(first.frame, 3) << "the input learns where it went";
    EXPECT_EQ(queue.GetLastConfirmedFrame(), 3);
    // A fresh input is needed because the frame in `first` is now 3. The queue has taken frame 0
    // and expects frame 1 next.
    GameInput duplicate = Input(0, 0, 0x07);
    EXPECT_TRUE(queue.AddInput(duplicate).empty()) << "a frame behind the expected one is dropped";
    EXPECT_EQ(queue.GetLastConfirmedFrame(), 3);
}

// Frames 0 to 10 arrive with a delay of 2 (frame 10 is stored at 12); then the delay changes.
TEST(RollbackInputQueueTest, ChangingTheDelayPadsWithTheLastInputOrDropsInputs) {
    struct Case {
        int delay;
        std::vector<int> stored;  // where frame 11 lands, padding first
    };
    // The last stored frame is 12. With a delay of 4, frame 11 goes to 15, so 13 and 14 must be
    // padded. With a delay of 1 it would go to 12, which is taken, so nothing is stored.
    const Case cases[] = {{4, {13, 14, 15}}, {1, {}}};
    for (const Case& c : cases) {
        InputQueue queue;
        queue.Init(0, 1);
        queue.SetFrameDelay(2);
        for (int frame = 0; frame <= 10; ++frame) {
            // The byte equals the frame number, so a padded frame shows which input it repeats.
            GameInput input = Input(0, frame, static_cast<uint8_t>(frame));
            queue.AddInput(input);
        }
        queue.SetFrameDelay(c.delay);
        GameInput eleven = Input(0, 11, 0x11);
        std::vector<GameInput> stored = queue.AddInput(eleven);
        EXPECT_EQ(FramesOf(stored), c.stored) << "delay " << c.delay;
        // The dropped case returns an empty vector, which must not be indexed.
        if (c.delay == 4) {
            EXPECT_EQ(stored[0].bits[0], 10) << "padding repeats frame 12, which holds frame 10's input";
            EXPECT_EQ(stored[1].bits[0], 10);
            EXPECT_EQ(stored[2].bits[0], 0x11);
        }
    }
}

TEST(RollbackInputQueueTest, DelaysAreClampedAndChangedGradually) {
    struct Case {
        int from;
        int to;
        bool gradual;
        int result;
    };
    // Set directly, -3 becomes 5, 0 becomes 1 and 50 becomes 20. Adjusted gradually, 2 to 12 stops
    // halfway at 7, and 10 to 1 gives 11 / 2 = 5 in whole numbers. A step from 2 to 4 is too small
    // to move the delay at all.
    const Case cases[] = {
        {0, -3, false, 5}, {2, 0, false, 1}, {2, 50, false, 20},
        {2, 4, true, 2},   {2, 12, true, 7}, {10, 1, true, 5},
    };
    for (const Case& c : cases) {
        InputQueue queue;
        queue.Init(0, 1);
        queue.SetFrameDelay(c.from);
        if (c.gradual) {
            queue.AdjustFrameDelay(c.to);
        } else {
            queue.SetFrameDelay(c.to);
        }
        EXPECT_EQ(queue.GetFrameDelay(), c.result) << c.from << " -> " << c.to;
    }
}

TEST(RollbackInputQueueTest, MissingFramesArePredictedAndAWrongPredictionIsKept) {
    InputQueue queue;
    queue.Init(0, 1);
    for (int frame = 0; frame <= 2; ++frame) {
        GameInput input = Input(0, frame, 0x01);
        queue.AddInput(input);
    }
    GameInput out;
    EXPECT_TRUE(queue.GetInput(0, 2, &out));
    EXPECT_FALSE(queue.GetInput(0, 3, &out)) << "frame 3 has not arrived";
    EXPECT_EQ(out.frame, 3);
    EXPECT_EQ(out.bits[0], 0x01) << "the last input, repeated";
    // Frames 3 and 4 are both asked for before their inputs arrive, so both are predicted as 0x01.
    // The input for 3 then agrees with its prediction, and the 0x02 for 4 does not.
    EXPECT_FALSE(queue.GetInput(0, 4, &out));
    GameInput right = Input(0, 3, 0x01);
    queue.AddInput(right);
    EXPECT_EQ(queue.GetFirstIncorrectFrame(), -1);
    GameInput wrong = Input(0, 4, 0x02);
    queue.AddInput(wrong);
    EXPECT_EQ(queue.GetFirstIncorrectFrame(), 4);
    queue.ResetPredictionAfter(4);
    EXPECT_EQ(queue.GetFirstIncorrectFrame(), -1);
    // After the reset, the same frame that was predicted before returns true with the input that
    // really arrived.
    EXPECT_TRUE(queue.GetInput(0, 4, &out));
    EXPECT_EQ(out.bits[0], 0x02);
}

TEST(RollbackInputQueueTest, FramesOneRingApartShareASlot) {
    InputQueue queue;
    queue.Init(0, 1);
    // Frames 2 and 130 are 128 apart and fall into the same slot, so the later one overwrites the
    // earlier. A lookup must compare the stored frame number, or frame 2 would return the input of
    // frame 130.
    for (int frame = 0; frame <= 130; ++frame) {
        GameInput input = Input(0, frame, static_cast<uint8_t>(frame));
        queue.AddInput(input);
    }
    GameInput out;
    EXPECT_FALSE(queue.GetConfirmedInput(2, &out)) << "slot 2 holds frame 130";
    EXPECT_TRUE(queue.GetConfirmedInput(130, &out));
    EXPECT_EQ(out.bits[0], 130);
}

}  // namespace
