// Frame synchronisation: the checksum, the prediction barrier, a rollback and its re-simulation,
// generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runner/rollback/sync.h"
#include "tests/rollback/rollback_test_game.h"

namespace {

using Rollback::GameInput;
using Rollback::Sync;

TEST(RollbackSyncTest, Fletcher32) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t sum;
    };
    const Case cases[] = {
        {{}, 0xFFFFFFFF}, {{'a', 'b', 'c'}, 0xC52562C4}, {{0xFF, 0xFF}, 0xFFFEFFFE},  // the word counts as -1
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(Rollback::fletcher32_checksum(c.bytes.data(), c.bytes.size())),
                  c.sum);
}

// The sum taken eight words at a time must equal word-by-word summing, folded every 360 words, for
// every length around the groups and blocks and for words at both ends of their range (sums that
// run past 32 bits within a block wrap as 32-bit sums do).
TEST(RollbackSyncTest, Fletcher32OfLongStatesMatchesWordByWordSumming) {
    auto wordByWord = [](const std::vector<uint8_t>& bytes) {
        auto fold = [](uint32_t sum) {
            return static_cast<uint32_t>(static_cast<int32_t>(sum & 0xFFFF) +
                                         (static_cast<int32_t>(sum) >> 16));
        };
        uint32_t sum1 = 0xFFFF, sum2 = 0xFFFF;
        size_t i = 0;
        for (size_t words = bytes.size() / 2; words > 0;) {
            const size_t block = std::min<size_t>(words, 360);
            words -= block;
            for (size_t w = 0; w < block; ++w, i += 2) {
                sum1 += static_cast<uint32_t>(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
                sum2 += sum1;
            }
            sum1 = fold(sum1);
            sum2 = fold(sum2);
        }
        if (bytes.size() % 2 != 0) {
            sum1 += bytes.back();
            sum2 += sum1;
        }
        return (fold(sum2) & 0xFFFF) << 16 | fold(sum1);
    };
    std::mt19937 random(11);
    const std::vector<std::pair<const char*, std::function<uint8_t(size_t)>>> fills = {
        {"random", [&random](size_t) { return static_cast<uint8_t>(random()); }},
        {"largest words", [](size_t i) { return static_cast<uint8_t>(i % 2 == 0 ? 0xFF : 0x7F); }},
        {"smallest words", [](size_t i) { return static_cast<uint8_t>(i % 2 == 0 ? 0x00 : 0x80); }},
        {"minus one", [](size_t) { return uint8_t{0xFF}; }},
    };
    for (const auto& [name, fill] : fills) {
        for (size_t length :
             {1u, 2u, 15u, 16u, 17u, 18u, 718u, 719u, 720u, 721u, 722u, 736u, 1441u, 65536u, 90001u}) {
            std::vector<uint8_t> bytes(length);
            for (size_t i = 0; i < length; ++i) bytes[i] = fill(i);
            EXPECT_EQ(static_cast<uint32_t>(Rollback::fletcher32_checksum(bytes.data(), bytes.size())),
                      wordByWord(bytes))
                << name << ", " << length << " bytes";
        }
    }
}

// Two players, one byte each: player 0 is local (queue 0), player 1 remote (queue 1). The game
// advances through the frame synchronisation itself, as the peer back end would.
class SyncTest : public ::testing::Test, public rollback_test::TestGame {
protected:
    SyncTest() : TestGame(2, 1), sync(status) {
        Sync::Config config;
        config.callbacks = this;
        config.num_prediction_frames = 8;
        config.num_players = 2;
        config.input_size = 1;
        sync.Init(config);
    }

    void advance_frame() override {
        ++advances;
        std::vector<uint8_t> inputs(2);
        sync.SynchronizeInputs(inputs.data(), 2);
        Step(inputs);
        sync.IncrementFrame();
    }

    int32_t Local(uint8_t byte) {
        GameInput input;
        input.init(reinterpret_cast<const char*>(&byte), 1);
        std::vector<GameInput> stored;
        return sync.AddLocalInput(0, input, {true, true}, stored);
    }
    void Remote(int generation, int frame, uint8_t byte) {
        GameInput input;
        input.init(reinterpret_cast<const char*>(&byte), 1);
        input.generation = generation;
        input.frame = frame;
        sync.AddRemoteInput(1, input);
    }
    // One frame: the local input, then the frame.
    void Frame(uint8_t local = 0) {
        ASSERT_EQ(Local(local), Rollback::RESULT_OK);
        advance_frame();
    }

    Rollback::ConnectStatus status[4];
    Sync sync;
};

TEST_F(SyncTest, LocalInputTooFarAheadOfTheConfirmedFramesIsRefused) {
    for (int frame = 0; frame <= 3; ++frame) Remote(0, frame, 0);
    while (sync.GetFrameCount() < 10) Frame();
    EXPECT_EQ(Local(0), Rollback::RESULT_OK) << "10 - 3 = 7 frames ahead";
    advance_frame();
    EXPECT_EQ(Local(0), Rollback::RESULT_PREDICTION_BARRIER) << "11 - 3 = 8 frames ahead";
    EXPECT_EQ(sync.GetRejectedInputs(), 1);
}

// A player whose first input has not arrived holds the game at the barrier too: otherwise a late
// first input would ask for a rollback to a frame the ring of saved states no longer holds.
TEST_F(SyncTest, APlayerWithoutAnyInputYetHoldsTheGameAtTheBarrier) {
    while (sync.GetFrameCount() < 8) Frame();
    EXPECT_EQ(Local(0), Rollback::RESULT_PREDICTION_BARRIER);
    Remote(0, 0, 3);
    EXPECT_EQ(Local(0), Rollback::RESULT_PREDICTION_BARRIER) << "8 - 0 frames ahead";
    Remote(0, 1, 3);
    EXPECT_EQ(Local(0), Rollback::RESULT_OK) << "8 - 1 frames ahead";
}

TEST_F(SyncTest, AWrongPredictionRollsBackAndSimulatesTheFramesAgain) {
    for (int frame = 0; frame <= 11; ++frame) Remote(0, frame, 0);
    while (sync.GetFrameCount() < 15) Frame(1);
    const int advanced = advances;
    Remote(0, 12, 2);  // the prediction (0) was wrong
    sync.CheckSimulation();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(advances - advanced, 3) << "frames 12, 13 and 14 again";
    EXPECT_EQ(sync.GetRollbackFrames(), 3);
    EXPECT_EQ(sync.GetFrameCount(), 15);
    // The state is as if the input had been known all along.
    rollback_test::TestGame replay(2, 1);
    for (int frame = 0; frame < 15; ++frame) replay.Step({1, static_cast<uint8_t>(frame >= 12 ? 2 : 0)});
    EXPECT_EQ(Checksum(), replay.Checksum());
}

TEST_F(SyncTest, SyncOnFrameStartsAGenerationAndDropsOlderInputs) {
    for (int frame = 0; frame <= 40; ++frame) Remote(0, frame, 0);
    while (sync.GetFrameCount() < 40) Frame();
    // As the runner does: frame 40's inputs and update, then the request, then the advance.
    ASSERT_EQ(Local(0), Rollback::RESULT_OK);
    std::vector<uint8_t> inputs(2);
    sync.SynchronizeInputs(inputs.data(), 2);
    Step(inputs);
    ASSERT_TRUE(sync.SyncOnFrame(true, {true, true})) << "every input of frame 40 is there";
    EXPECT_EQ(sync.GetCurrentGeneration(), 41);
    sync.IncrementFrame();
    const std::vector<bool> active{true, true};
    Remote(0, 41, 9);  // of generation 0, which has ended: dropped
    EXPECT_EQ(sync.GetMinFrameWithAllInputs(active), 40);
    Remote(41, 41, 9);
    ASSERT_EQ(Local(0), Rollback::RESULT_OK);
    EXPECT_EQ(sync.GetMinFrameWithAllInputs(active), 41) << "the new generation's inputs count";
}

TEST_F(SyncTest, SyncOnFrameWaitsForMissingInputsAndRunsTheFrameAgain) {
    for (int frame = 0; frame <= 8; ++frame) Remote(0, frame, 0);
    while (sync.GetFrameCount() < 10) Frame();
    EXPECT_FALSE(sync.SyncOnFrame(true, {true, true})) << "player 1's frame 9 is missing";
    int seek = -1;
    EXPECT_FALSE(sync.CheckSimulationConsistency(&seek));
    EXPECT_EQ(seek, 10) << "the frame runs again although every prediction was right";
}

}  // namespace
