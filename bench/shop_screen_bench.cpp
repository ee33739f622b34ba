// The busiest shop screen on the development data set, in a run started as a player starts one
// (seed 7, investigator 1, old god 4): the dog shop's shelf with five offers, the shop dog, the
// locked perk row and the pointer resting on an offer, so that every frame draws its details.
// - a frame of the open shop (its Step and Draw with the run screen under it), against a frame of
//   the run screen alone (reference);
// - the main thread's CPU time of one shop frame, as a counter.
// The table after the usual output gives nanoseconds a frame and the ratio.
#include <benchmark/benchmark.h>

#include <time.h>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/game.h"
#include "game/shops/shops.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/global_objects.h"
#include "tests/game/run_fixture.h"
#include "tests/support/play_harness.h"

namespace {
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool started = false;

    Game() {
        play.DrawFrames();
        started = player.StartRun(7, 1, 4);
        if (!started) return;
        // Timeline 1 and doom 60: the dog always sits in the shop.
        play.SetGlobal("timeline", ZVRValue(1));
        play.SetGlobal("doom", ZVRValue(60));
        play.SetGlobal("upgrade_yakuzacard", ZVRValue(0));
    }
    bool Ready() const { return started && !play.GameEnded(); }
    // The dog shop open, its curtain gone, the pointer on the second offer.
    bool OpenShop() {
        ZVVQL_instance_create(0, 0, shops::kDogShop);
        play.Step(60);
        DestroyAll(game_objects::o_curtain_white);
        DestroyAll(game_objects::o_curtain_big);
        play.MoveMouseInRoom(60, 120);
        play.Step();
        return play.Find(shops::kDogShop) != nullptr;
    }
    void CloseShop() { DestroyAll(shops::kDogShop); }
};
Game& TheGame() {
    static Game game;
    return game;
}

void BM_ShopFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.Ready() || !game.OpenShop()) return BenchCannotRun(state, "the dog shop did not open");
    double cpu = 0;
    for (auto _ : state) {
        const double before = ThreadCpuMicroseconds();
        StepAndFinish(game.play);
        cpu += ThreadCpuMicroseconds() - before;
    }
    state.counters["cpu_us_per_frame"] = cpu / static_cast<double>(state.iterations());
    game.CloseShop();
    game.play.Step();
}
void BM_RunScreenFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.Ready()) return BenchCannotRun(state, "the run did not start");
    game.CloseShop();
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}

BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunScreenFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"a frame of the run screen alone"},
        {{"a frame of the open dog shop", "BM_ShopFrame", {"BM_RunScreenFrame"}}}};
    return table;
}
