// The apartment's busiest screen on the development data set, in a run started as a player starts
// one (seed 7, investigator 1, old god 4) and gone home:
// - a frame (step and draw) of the hub with every piece of furniture bought, its room drawn;
// - a frame of the hub with the storage board open over it;
// - a frame of the wardrobe (its nine slots, captions and the preview);
// against a frame of the bath (reference), the plainest of the apartment's rooms.
// The table after the usual output gives nanoseconds per frame and the ratios.
#include <benchmark/benchmark.h>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/apartment/apartment.h"
#include "tests/game/run_fixture.h"
#include "tests/support/play_harness.h"

namespace {
constexpr int kFurnitureLook = 1;  // each piece of furniture's first bought look

struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;

    Game() {
        play.DrawFrames();
        if (!player.StartRun(7, 1, 4)) return;
        for (const char* piece : {"house_hifi", "house_painting", "house_secondpaint", "house_statue",
                                  "house_table", "house_wall", "house_wardrobe"})
            play.SetGlobal(piece, ZVRValue(kFurnitureLook));
        ready = player.OpenApartment() != nullptr;
    }
    bool Ready() const { return ready && !play.GameEnded(); }
    // From the hub into a room by its button; false when it did not open.
    bool Enter(const char* button, int32_t room) {
        return player.PressButton(button) &&
               player.WaitFor([&] { return play.Find(room) != nullptr; }, button) && !play.GameEnded();
    }
    bool Home(const char* button) {
        return player.PressButton(button) &&
               player.WaitFor([&] { return play.Find(game_objects::card_home) != nullptr; }, "the hub");
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void Frames(benchmark::State& state, Game& game) {
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}

void BM_HubFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.Ready() || game.play.Find(game_objects::card_home) == nullptr)
        return BenchCannotRun(state, "the game did not reach the apartment");
    Frames(state, game);
}

void BM_HubWithBoardFrame(benchmark::State& state) {
    Game& game = TheGame();
    CInstance* hub = game.play.Find(game_objects::card_home);
    if (!game.Ready() || hub == nullptr) return BenchCannotRun(state, "the game did not reach the apartment");
    game.play.SetVar(hub, "tab", ZVRValue(1));
    game.play.Step(2);
    Frames(state, game);
    game.play.SetVar(hub, "tab", ZVRValue(0));
    game.play.Step(2);
}

void BM_WardrobeFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.Ready() || !game.Enter("clothes", game_objects::card_clothes))
        return BenchCannotRun(state, "the wardrobe did not open");
    Frames(state, game);
    if (!game.Home("back")) return BenchCannotRun(state, "the wardrobe did not close");
}

void BM_BathFrame(benchmark::State& state) {
    Game& game = TheGame();
    ZVGlobal(g_VAR_house)[0] = 0;  // a bath is due again: one a chapter
    if (!game.Ready() || !game.Enter("bath", game_objects::card_housebath))
        return BenchCannotRun(state, "the bath did not open");
    Frames(state, game);
    if (!game.Home("warm")) return BenchCannotRun(state, "the bath did not close");
}

BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HubWithBoardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WardrobeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BathFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"a frame of the bath"},
        {{"a frame of the furnished hub", "BM_HubFrame", {"BM_BathFrame"}},
         {"the hub with its storage board", "BM_HubWithBoardFrame", {"BM_BathFrame"}},
         {"a frame of the wardrobe", "BM_WardrobeFrame", {"BM_BathFrame"}}}};
    return table;
}
