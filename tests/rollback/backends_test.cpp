// The session front end on an empty session, the single-player back end, the time sync's
// recommendation and the sync-test back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/rollback/backend_single_player.h"
#include "runner/rollback/session.h"
#include "runner/rollback/time_sync.h"
#include "tests/rollback/rollback_test_game.h"

namespace {

using namespace Rollback;
using rollback_test::TestGame;

TEST(RollbackSessionTest, AnEmptySessionAnswersNoSession) {
    Session session;
    int handle = 0;
    Player player;
    uint8_t bytes[4] = {};
    int flags = 0;
    NetworkStats stats;
    // The elements of a braced list are evaluated left to right, so the calls run in the order
    // written and close() comes last.
    const int32_t results[] = {
        session.add_player(player, handle),
        session.add_local_input(0, bytes, 1),
        session.synchronize_input(bytes, 1, flags),
        session.advance_frame(),
        session.disconnect_player(0),
        session.get_network_stats(0, stats),
        session.set_frame_delay(2),
        session.sync_on_frame(true),
        session.start_game(),
        session.send_chat_message("hi", -1),
        session.idle(),
        session.close(),
    };
    for (int32_t result : results) EXPECT_EQ(result, RESULT_NO_SESSION);
    EXPECT_EQ(session.get_last_confirmed_frame(), -1);
}

class SinglePlayerTest : public ::testing::Test {
protected:
    // The game gets its session pointer before start() receives the game, so a callback made
    // during start would find it set. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Start(bool manual_start = false, bool use_player_prefs = false) {
        game.session = &session;
        ASSERT_EQ(session.start(&game, "game", 1, 1, 0, 0, manual_start, use_player_prefs), RESULT_OK);
        ASSERT_NE(dynamic_cast<SinglePlayerBackend*>(session.backend()), nullptr);
    }
    // Members are destroyed in reverse order, so the session goes first, while the game it was
    // given still exists.
    TestGame game{1, 1};
    Session session;
};

TEST_F(SinglePlayerTest, InputsOfOneFrameCombineAndTheNextFrameStartsBlank) {
    Start();
    // The two bytes set different bits, so 0x05 needs both inputs; a lost one would leave 0x01 or
    // 0x04.
    uint8_t one = 0x01, four = 0x04;
    EXPECT_EQ(session.add_local_input(0, &one, 1), RESULT_NOT_SYNCHRONIZED) << "before the game runs";
    EXPECT_EQ(session.idle(), RESULT_OK);
    EXPECT_TRUE(game.Saw(EVENT_GAME_RUNNING));
    EXPECT_EQ(session.get_last_confirmed_frame(), -1);
    session.add_local_input(0, &one, 1);
    session.add_local_input(0, &four, 1);
    uint8_t input = 0;
    // Starting at -1 makes the later check for 0 prove that synchronize_input wrote the flags.
    int flags = -1;
    session.synchronize_input(&input, 1, flags);
    EXPECT_EQ(input, 0x05);
    EXPECT_EQ(flags, 0);
    session.advance_frame();
    // The variable still holds 0x05 from the first read, so a 0 here must have been written by
    // this call.
    session.synchronize_input(&input, 1, flags);
    EXPECT_EQ(input, 0);
    EXPECT_EQ(session.get_last_confirmed_frame(), 0);
    EXPECT_EQ(game.saves, 0) << "a single player is never saved";
}

TEST_F(SinglePlayerTest, TheStartGatesHoldUntilTheGameStartsIt) {
    Start(true, true);
    session.idle();
    EXPECT_FALSE(game.Saw(EVENT_GAME_RUNNING));
    EXPECT_EQ(session.start_game(), RESULT_INVALID_REQUEST) << "preferences first";
    // One buffer of 801 bytes serves both sides of the limit: 801 is refused and 800 is accepted.
    std::vector<char> prefs(801, 'p');
    EXPECT_EQ(session.set_player_prefs(prefs.data(), 801), RESULT_PREFS_TOO_LARGE);
    EXPECT_EQ(session.set_player_prefs(prefs.data(), 800), RESULT_OK);
    EXPECT_TRUE(game.Saw(EVENT_PLAYER_PREFS));
    EXPECT_EQ(session.start_game(), RESULT_OK);
    session.idle();
    EXPECT_TRUE(game.Saw(EVENT_GAME_RUNNING));
    EXPECT_EQ(session.set_player_prefs(prefs.data(), 10), RESULT_INVALID_REQUEST) << "once running";
    // The explicit third argument of 0 changes the answer although the game is running in both
    // calls, so this refusal takes precedence over the one for a running game.
    EXPECT_EQ(session.set_player_prefs(prefs.data(), 10, 0), RESULT_UNSUPPORTED);
}

TEST(RollbackTimeSyncTest, TheWaitFollowsTheAverageAdvantage) {
    struct Case {
        int low_samples;  // samples at `low`, the rest at `high`
        int low, high;
        int wait;
    };
    // An average of 2 asks for no wait, 5 is returned as it is and 20 is held to 9. In the last
    // case 15 samples of 0 and 25 of 4 average 100 / 40 = 2.5, which gives 3.
    const Case cases[] = {{40, 2, 2, 0}, {40, 5, 5, 5}, {40, 20, 20, 9}, {15, 0, 4, 3}};
    for (const Case& c : cases) {
        TimeSync sync;
        for (int frame = 0; frame < 40; ++frame) {
            GameInput input;
            input.init(nullptr, 1);
            // Set after init(), which resets the frame to -1.
            input.frame = frame;
            sync.add_local_frames_ahead(input, frame < c.low_samples ? c.low : c.high);
        }
        EXPECT_EQ(sync.recommend_frame_wait_duration(false), c.wait) << c.low << "/" << c.high;
    }
}

class SyncTestBackendTest : public ::testing::Test {
protected:
    void Start(bool read_clock) {
        game.read_clock = read_clock;
        game.session = &session;
        session.start_synctest(&game, "game", 2, 1, false, false);
        // Player numbers count from 1 and handles from 0, so players 1 and 2 get handles 0 and 1.
        for (int player = 1; player <= 2; ++player) {
            Player p;
            p.player_num = player;
            int handle = -1;
            ASSERT_EQ(session.add_player(p, handle), RESULT_OK);
            EXPECT_EQ(handle, player - 1);
        }
        session.idle();
    }
    std::string RunFrames(int frames) {
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < frames; ++frame) {
            // The input cycles through 0, 1, 2, 3, so neighbouring frames differ. Only handle 0 is
            // given any input.
            uint8_t input = static_cast<uint8_t>(frame & 3);
            session.add_local_input(0, &input, 1);
            game.RunFrame();
            session.idle();
        }
        return testing::internal::GetCapturedStderr();
    }
    TestGame game{2, 1};
    Session session;
};

TEST_F(SyncTestBackendTest, ADeterministicGamePassesEveryFrameTwice) {
    Start(false);
    EXPECT_EQ(RunFrames(30), "");
    EXPECT_EQ(game.advances, 30) << "each frame runs a second time through the listener";
    EXPECT_TRUE(game.logged.empty());
    EXPECT_EQ(session.get_last_confirmed_frame(), 29);
}

TEST_F(SyncTestBackendTest, AGameThatReadsTheClockIsCaught) {
    Start(true);
    const std::string report = RunFrames(3);
    EXPECT_NE(report.find("Checksum for frame 1 does not match saved ("), std::string::npos) << report;
    // An ASSERT, because the lines below index the first three entries and must not run on a
    // shorter list.
    ASSERT_GE(game.logged.size(), 3u);
    EXPECT_EQ(game.logged[0], "state-original.log");
    EXPECT_EQ(game.logged[1], "state-rollback.log");
    EXPECT_EQ(game.logged[2], "diff");
}

}  // namespace
