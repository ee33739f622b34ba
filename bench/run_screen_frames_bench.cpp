// The run screen's frame on the software renderer (SDL's offscreen driver, Mesa's llvmpipe), on the
// development data set in a run started as a player starts one, against the town map's frame over
// the same room (the mystery's map card open): the town hub's Draw draws the day's picture in two
// or three wavy layers as tall as the picture, the map card covers it with its own.
// Each in the game's window (the settings' "ful" off, scale 1) and full screen ("ful" on); the run
// screen also with the wavy-pictures setting off, its pictures drawn plainly.
// Each screen is timed once it has settled, as a player who stays on it sees it: the map's opening
// curtains, the pop-ups and the map's tentacle have gone by some ninety frames after the screen
// came up; frames during them draw more, and a count of iterations that reached into them made the
// town map's figure swing from run to run.
// A frame is the harness's step and the wait for the renderer to finish it; its time is the
// processor time the whole process spent on it (all threads, getrusage: the rasteriser's threads
// draw most of it), so that a loaded machine's waiting does not count. The table after the usual
// output gives nanoseconds of processor time a frame and the run screen / town map ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "tests/game/run_fixture.h"

namespace {

// The frames a screen is stepped before it is timed (a few in brief: the run only shows that each
// benchmark runs).
constexpr int kSettleFrames = 120;
constexpr int kBriefSettleFrames = 10;

// One game at a time: the screen asked for last, brought up on a fresh game.
struct Screen {
    std::string name;
    std::unique_ptr<PlayHarness> play;
    bool ready = false;
};
Screen& Bring(const std::string& name, bool fullScreen, bool map, bool wavy = true) {
    static Screen screen;
    if (screen.name == name) return screen;
    if (screen.name.empty()) BenchAtEnd([] { screen.play.reset(); });
    screen.play.reset();
    screen.name = name;
    screen.play = std::make_unique<PlayHarness>();
    PlayHarness& play = *screen.play;
    PlayHarness::WriteSave(play.SaveFolder(), {{"options",
                                                {{"ful", fullScreen ? "1.000000" : "0.000000"},
                                                 {"scale", "1.000000"},
                                                 {"wavy", wavy ? "1.000000" : "0.000000"}}}});
    play.DrawFrames();
    RunPlayer player(play);
    // Seed 7, investigator 0, old god 4, as the standing screens start theirs.
    screen.ready = player.StartRun(7, 0, 4) && (!map || player.OpenMap() != nullptr);
    if (screen.ready) StepAndFinish(play, BenchBrief() ? kBriefSettleFrames : kSettleFrames);
    screen.ready = screen.ready && !play.GameEnded();
    return screen;
}

void Frames(benchmark::State& state, const char* name, bool fullScreen, bool map, bool wavy = true) {
    Screen& screen = Bring(name, fullScreen, map, wavy);
    if (!screen.ready) return BenchCannotRun(state, "the screen could not be brought up");
    FramesInProcessTime(state, *screen.play);
    if (screen.play->GameEnded()) BenchCannotRun(state, screen.play->EndReport().c_str());
}

void BM_RunScreenWindow(benchmark::State& state) {
    Frames(state, "run screen, window", false, false);
}
void BM_RunScreenWindowWavyOff(benchmark::State& state) {
    Frames(state, "run screen, window, wavy pictures off", false, false, false);
}
void BM_TownMapWindow(benchmark::State& state) {
    Frames(state, "town map, window", false, true);
}
void BM_RunScreenFullScreen(benchmark::State& state) {
    Frames(state, "run screen, full screen", true, false);
}
void BM_TownMapFullScreen(benchmark::State& state) {
    Frames(state, "town map, full screen", true, true);
}

BENCHMARK(BM_RunScreenWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScreenWindowWavyOff)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownMapWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScreenFullScreen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownMapFullScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns of processor time a frame",
        {"town map"},
        {{"run screen, its window", "BM_RunScreenWindow/manual_time", {"BM_TownMapWindow/manual_time"}},
         {"run screen, its window, wavy pictures off",
          "BM_RunScreenWindowWavyOff/manual_time",
          {"BM_TownMapWindow/manual_time"}},
         {"run screen, full screen",
          "BM_RunScreenFullScreen/manual_time",
          {"BM_TownMapFullScreen/manual_time"}}}};
    return table;
}
