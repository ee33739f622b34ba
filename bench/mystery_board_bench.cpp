// The way into a mystery on the development data set, in a run started as a player starts one
// (seed 7, investigator 1, old god 4) and gone home to the mystery board:
// - the press on a board slot and the frame after it (the slot's mystery starts: its controller's
//   Create, the board gone, the curtains), against two frames of the open board (reference); the
//   counter cpu_us gives the processor time of the whole process a press takes.
// The table after the usual output gives nanoseconds per press or frame pair and the ratio.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/game.h"
#include "game/tables/card_objects.gen.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/platform/gl_dispatch.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/play_harness.h"

namespace {
// The mystery in slot 1: mystery 3 (board key 2), played on the map card.
constexpr int kSlotKey = 2;
constexpr int32_t kController = card_objects::o_quest_003_abnormal;

// The game on the mystery board of a started run, mystery 3 in slot 1 where a press finds it.
struct Game {
    PlayHarness play;
    RunPlayer player{play};
    CInstance* run = nullptr;
    std::optional<RunPlayer::Rect> slot;

    Game() {
        play.DrawFrames();
        if (!player.StartRun(7, 1, 4) || player.OpenBoard() == nullptr) return;
        run = play.Find(game_objects::overload);
        // The run's board list, read as the board opens.
        ZVRValue list = CallBuiltinKept("ds_list_create", {});
        for (int key : {kSlotKey, 0, 1, 3, 4}) CallBuiltinKept("ds_list_add", {list, ZVRValue(key)});
        play.SetVar(run, "mysteries", list);
        // Back to the apartment and to the board again, which reads the list.
        if (!player.PressButton("back") || player.BoardFromApartment() == nullptr) return;
        play.Step();
        slot = player.Button("mysterya");
    }
    bool Ready() const { return slot.has_value() && !play.GameEnded(); }
    // The board open again from the apartment, its slots live.
    bool Reopen() {
        ZVVQL_instance_create(0, 0, game_objects::card_home);
        if (player.BoardFromApartment() == nullptr) return false;
        play.Step();
        return player.Button("mysterya") == slot;
    }
    // What a start leaves: the controller, the curtains.
    void ClearStart() {
        for (int32_t object :
             {kController, game_objects::o_curtain, game_objects::o_curtain_big, game_objects::tentacle_up})
            DestroyAll(object);
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

// The press on slot 1's card and the frame of its release, from the open board.
void BM_BoardSlotPress(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.Ready()) return BenchCannotRun(state, "the game did not reach the mystery board");
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        game.player.PressAt(game.slot->CentreX(), game.slot->CentreY());
        g_GL.Finish();
        cpu += ProcessCpuSeconds() - before;
        state.PauseTiming();
        const bool started = game.play.Find(kController) != nullptr;
        game.ClearStart();
        if (!started || game.play.GameEnded()) return BenchCannotRun(state, "the press started no mystery");
        if (!game.Reopen()) return BenchCannotRun(state, "the board did not open again");
        state.ResumeTiming();
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}
// Two frames of the open board, no press.
void BM_BoardFrames(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.Ready()) return BenchCannotRun(state, "the game did not reach the mystery board");
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        StepAndFinish(game.play, 2);
        cpu += ProcessCpuSeconds() - before;
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_BoardSlotPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per iteration",
        {"two frames of the open board"},
        {{"a slot's press and the frame after it", "BM_BoardSlotPress", {"BM_BoardFrames"}}}};
    return table;
}
