// A screen left standing keeps its memory flat: the collector's own per-frame schedule (no
// explicit collection) frees what the screen's frames leave behind, so the live objects after
// 3,000 frames stay within a small margin of those after 300. The harness's clock stands still
// during a frame, so every collection takes no time, as on a fast machine: only the collector's
// counts decide when an older generation is collected.
#include <gtest/gtest.h>

#include <string>

#include "runner/core/garbage_collector.h"
#include "runner/core/gc_generations.h"
#include "runner/core/object_slots.h"
#include "tests/game/run_fixture.h"
#include "tests/game/title_menu.h"

namespace {

constexpr int kEarlyFrames = 300, kLateFrames = 3000;

// The live objects may move this much between the two counts: a screen's own objects come and go
// (its animations, the hover's texts), and each count may fall before or after a collection of an
// older generation (at the title menu they swing between about 2,680 and 2,870), which is not growth.
int32_t Margin(int32_t early) {
    return early / 10 + 100;
}

// Live objects and, for a failure, what the collector has done.
struct Census {
    int32_t live = 0;
    std::string collections;
};

Census Count() {
    Census census;
    census.live = g_slotObjects.Used();
    for (int32_t g = 0; g < GC_GENERATIONS; ++g) {
        census.collections += " gen " + std::to_string(g) + " last collected at frame " +
                              std::to_string(g_GCGens[g].m_lastCollectionFrame) + ";";
    }
    return census;
}

// Steps the standing screen to kEarlyFrames and then to kLateFrames, and compares the counts.
void ExpectFlat(PlayHarness& play) {
    play.Step(kEarlyFrames);
    Census early = Count();
    play.Step(kLateFrames - kEarlyFrames);
    Census late = Count();
    EXPECT_LE(late.live, early.live + Margin(early.live))
        << "after " << kEarlyFrames << " frames " << early.live << " live objects, after " << kLateFrames
        << " frames " << late.live << ";" << late.collections << "\n"
        << play.Console();
    EXPECT_GT(late.live, 0);
}

using IdleTitleMenuTest = TitleMenuTest;

TEST_F(IdleTitleMenuTest, TheLiveObjectsStayFlatAtTheTitleMenu) {
    BootWindowed();
    OpenMenu();
    ExpectFlat(play);
}

using IdleRunRoomTest = RunFixture;

TEST_F(IdleRunRoomTest, TheLiveObjectsStayFlatOnTheRunScreen) {
    ASSERT_TRUE(StartRun(7, 1, 2));
    ASSERT_NE(RunScreen(), nullptr);
    ExpectFlat(play);
}

}  // namespace
