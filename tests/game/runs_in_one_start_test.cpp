// Runs after runs in one start of the game: what a run makes (its decks, pools and tables) and
// what a start makes (the language tables, the custom mysteries' order) is freed when the game
// restarts or the next run starts, so that the tenth run leaves the script's lists, grids and maps
// where the first left them.
#include <sys/resource.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "runner/data/ds_registry.h"
#include "tests/game/run_fixture.h"

namespace {

constexpr int kRuns = 10;
constexpr uint32_t kFirstSeed = 3;

struct Structures {
    int32_t lists = 0, grids = 0, maps = 0;
    bool operator==(const Structures&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Structures& s) {
        return out << s.lists << " lists, " << s.grids << " grids, " << s.maps << " maps";
    }
};

Structures Live() {
    int32_t highest = 0;
    return {g_DataStructures.lists.CountLive(&highest), g_DataStructures.grids.CountLive(&highest),
            g_DataStructures.maps.CountLive(&highest)};
}

// The process's resident memory at its highest so far, in kilobytes.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

using RunsInOneStartTest = RunFixture;

// Each run saved at home and ended by the summary's "continue", which restarts the game; the
// next run starts from the restarted title. At the title, and once the next run is built, the
// structures stand where they stood after the first run.
TEST_F(RunsInOneStartTest, SavedRunsEndedByTheRestartLeaveTheStructuresWhereTheFirstLeftThem) {
    ASSERT_TRUE(QuickRun(kFirstSeed));
    Structures firstAtTitle, firstBuilt;
    long firstKb = 0;
    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Saving at home takes a solved mystery; the save's own screens are the player's.
        play.SetGlobal("mystery_completed", ZVRValue(true));
        ASSERT_NE(OpenApartment(), nullptr);
        ASSERT_TRUE(PressButton("saveprogress"));
        ASSERT_TRUE(PressButton("confirmsave"));
        play.Step(2);
        PressSummaryContinue();
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 20), 0) << "the game restarts";
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
        const Structures atTitle = Live();
        ASSERT_TRUE(QuickRunFromMenu(kFirstSeed + static_cast<uint32_t>(run)));
        const Structures built = Live();
        if (run == 1) {
            firstAtTitle = atTitle;
            firstBuilt = built;
            firstKb = PeakResidentKb();
            continue;
        }
        EXPECT_EQ(atTitle, firstAtTitle) << "at the title";
        EXPECT_EQ(built, firstBuilt) << "the next run built";
    }
    std::printf(
        "%d runs: at the title %d lists, %d grids, %d maps; peak resident memory %ld kB after "
        "the first, %ld kB after the last\n",
        kRuns, firstAtTitle.lists, firstAtTitle.grids, firstAtTitle.maps, firstKb, PeakResidentKb());
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
