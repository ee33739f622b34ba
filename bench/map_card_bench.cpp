// A mystery's start and its map card on the development data set, in a run started as a player
// starts one, drawing its frames:
// - the frame of the board's press: the mystery's controller made as the board makes it (its
//   Create sets the mystery up) and its intro card drawn (the counter cpu_us gives the processor
//   time of the whole process it takes);
// - the frame of the intro card's "start" and the next one: the card draw opens the map card,
//   whose Create takes the step from the run, and the map card's first drawn page;
// - a frame with the map card open (its Step and Draw with the town map's page) against the frame
//   of the same room with no card open (reference).
// The table after the usual output gives nanoseconds per frame and the ratios.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"

namespace {

// The game on the run screen of a started run.
struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;
    Game() {
        play.DrawFrames();
        ready = player.StartRun(7, 1, 4);
    }
    void Destroy(int32_t object) {
        ZVRValue selector(object);
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &selector);
    }
    // No mystery screen, controller or curtain left from the last iteration.
    void Clear() {
        for (int32_t object : {game_objects::o_card_map, card_objects::o_quest_013_seaside,
                               game_objects::o_curtain_big, game_objects::o_curtain})
            Destroy(object);
        play.Step();
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

// The board's press: the mystery starts and its intro card is drawn, in one frame.
void BM_MysteryStartFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Clear();
        state.ResumeTiming();
        const double before = ProcessCpuSeconds();
        if (game.player.StartMystery(card_objects::o_quest_013_seaside) == nullptr)
            return BenchCannotRun(state, "the mystery did not start");
        cpu += ProcessCpuSeconds() - before;
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}

// "start" on the intro card, and the frame that draws the map card it opened.
void BM_FirstMapCardFrames(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    for (auto _ : state) {
        state.PauseTiming();
        game.Clear();
        game.player.StartMystery(card_objects::o_quest_013_seaside);
        game.play.Step(3);
        std::optional<RunPlayer::Rect> start = game.player.Button("start");
        if (!start) return BenchCannotRun(state, "no start button");
        game.play.PressMouseInRoom(1, static_cast<int32_t>(start->CentreX()),
                                   static_cast<int32_t>(start->CentreY()));
        state.ResumeTiming();
        game.play.Step();
        game.play.Step();
        state.PauseTiming();
        game.play.ReleaseMouse(1);
        if (game.play.Find(game_objects::o_card_map) == nullptr)
            return BenchCannotRun(state, "no map card opened");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// Frames with the map card open, and with nothing open.
void Frames(benchmark::State& state, bool card) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    game.Clear();
    if (card && (game.player.StartMystery(card_objects::o_quest_013_seaside) == nullptr ||
                 game.player.PassMysteryIntro() == nullptr))
        return BenchCannotRun(state, "no map card opened");
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        game.play.Step();
        cpu += ProcessCpuSeconds() - before;
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}
void BM_MapCardFrame(benchmark::State& state) {
    Frames(state, true);
}
void BM_RoomFrame(benchmark::State& state) {
    Frames(state, false);
}

BENCHMARK(BM_MysteryStartFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstMapCardFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapCardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"room frame"},
        {{"the board's press (mystery start)", "BM_MysteryStartFrame", {"BM_RoomFrame"}},
         {"start, and the first map card", "BM_FirstMapCardFrames", {"BM_RoomFrame"}},
         {"a map-card frame", "BM_MapCardFrame", {"BM_RoomFrame"}}}};
    return table;
}
