// The game played wide by a seeded player who presses what each screen offers (its buttons, a
// press anywhere, the keys the game reads), runs after runs, a fresh start of the game for each
// seed: no script error, no stuck screen, and no growth of the script's lists, grids and maps, of
// the instances or of the live objects from one visit of the title menu to the next. It prints what
// the play met. bench/wide_play runs the same player for as long as asked.
#include <cstdio>
#include <string>

#include "tests/game/wide_player.h"

namespace {

constexpr uint32_t kSeeds[] = {1, 2, 3};
constexpr int64_t kFrames = 4000;

TEST(WidePlayTest, APlayerPressingWhatTheScreensOfferMeetsNoFault) {
    for (uint32_t seed : kSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayHarness play;
        WidePlayer player(play, seed);
        ASSERT_TRUE(player.Boot());
        player.Play(kFrames);
        std::printf("%s", player.Report("wide play, seed " + std::to_string(seed) + ": ").c_str());
        for (const std::string& fault : player.Faults()) ADD_FAILURE() << fault;
    }
}

}  // namespace
