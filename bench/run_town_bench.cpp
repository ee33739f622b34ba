// The run's card draw and the town map's frame on the development data set, on the run screen of a
// run started as a player starts one:
// - 1,000 deals of `draw_card` from a built location deck, against reading the same entries with
//   `ds_list_find_value` and creating the same objects with `instance_create_depth` (reference);
// - a frame of the play room with the mystery map card open over the town, against the frame of the
//   same room emptied of its screens (reference).
// The table after the usual output gives nanoseconds per deal or per frame and the ratios.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/game.h"
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/play_harness.h"

namespace {
constexpr int kDeckSize = 1000;
constexpr int kDealsPerStep = 100;
// An object of the data set without events of its own (omenu_back).
constexpr int32_t kCard = 190;

ZVRValue Call(const char* builtin, std::vector<RValue> args) {
    return ZVRValue(CallBuiltin(builtin, args));
}

// The game on the mystery's map card in a run started as a player starts one, with a mystery step
// left.
struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;
    CInstance* run = nullptr;
    ZVRValue deck;

    Game() {
        play.DrawFrames();
        // Seed 7, investigator 1, old god 4, as the other run benchmarks start theirs.
        // The deals are measured where a player's are made: on the mystery's open map card.
        if (!player.StartRun(7, 1, 4) || player.OpenMap() == nullptr) return;
        run = play.Find(game_objects::overload);
        if (run == nullptr) return;
        play.SetVar(run, "event_teraz", ZVRValue(0));
        play.SetVar(run, "event_max", ZVRValue(5));
        deck = Call("ds_list_create", {});
        for (int i = 0; i < kDeckSize; ++i) Call("ds_list_add", {deck, ZVRValue(kCard)});
        play.SetVar(run, "downtown_deck", deck);
        play.SetVar(run, "currentcard_downtown", ZVRValue(0));
        play.SetVar(run, "maxcard_downtown", ZVRValue(kDeckSize - 1));
        play.SetVar(run, "howoften_downtown_enemies", ZVRValue(1e9));
        play.Step();
        ready = !play.GameEnded();
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

// Every kDealsPerStep deals: what they made (the cards dealt, and the extra cards, pop-ups and
// lines a deal may add) put away outside the measure, so the room stays as the benchmark found it,
// then a step of the game.
void PutAwayAndStep(benchmark::State& state, Game& game, const std::set<int32_t>& room) {
    state.PauseTiming();
    DestroyMadeSince(game.play, room);
    state.ResumeTiming();
    game.play.Step();
}

// One deal per card of the deck, from a caller that the deal leaves behind the new card. The run's
// doom, which each deal raises, and the caller's depth are given back after.
void BM_DrawCardDeals(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    const ZVRValue doom = game.play.Global("doom");
    CInstance* caller = game.play.Find(game_objects::o_newgod);
    const ZVRValue depth = ZVDepth(caller);
    ZVRValue downtown(1);
    ZVRValue* args[] = {&downtown};
    const std::set<int32_t> room = game.play.LiveIds();
    for (auto _ : state) {
        game.play.SetVar(game.run, "currentcard_downtown", ZVRValue(0));
        game.play.SetGlobal("doom", ZVRValue(0));
        for (int deal = 0; deal < kDeckSize; ++deal) {
            ZVRValue result;
            vql_Script_draw_card(caller, caller, result, 1, args);
            if ((deal + 1) % kDealsPerStep == 0) PutAwayAndStep(state, game, room);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDeckSize);
    ZVDepth(caller) = depth;
    game.play.SetGlobal("doom", doom);
    game.play.Step();
}
// The same entries read from the list and the same objects created, with no rules around them.
void BM_ListFindAndCreate(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    const std::set<int32_t> room = game.play.LiveIds();
    for (auto _ : state) {
        for (int deal = 0; deal < kDeckSize; ++deal) {
            ZVRValue entry = Call("ds_list_find_value", {game.deck, ZVRValue(deal)});
            Call("instance_create_depth", {ZVRValue(0), ZVRValue(0), ZVRValue(0), entry});
            if ((deal + 1) % kDealsPerStep == 0) PutAwayAndStep(state, game, room);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDeckSize);
}

// Frames of the play room with the map card open over the town, then of the room without screens.
void Frames(benchmark::State& state, bool screens) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    if (screens) {
        if (game.play.Instances(game_objects::o_card_map).empty())
            return BenchCannotRun(state, "the map card did not stay open");
    } else {
        for (int32_t object : {game_objects::o_card_map, game_objects::o_newgod, game_objects::mac_town}) {
            ZVRValue target(object);
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &target);
        }
    }
    game.play.Step(2);
    if (game.play.GameEnded()) return BenchCannotRun(state, game.play.EndReport().c_str());
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}
void BM_TownMapFrame(benchmark::State& state) {
    Frames(state, true);
}
void BM_EmptyRoomFrame(benchmark::State& state) {
    Frames(state, false);
}

BENCHMARK(BM_DrawCardDeals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListFindAndCreate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownMapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyRoomFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per deal or frame",
        {"reference"},
        {{"a deal of draw_card from a location deck (reference: list read and instance creation)",
          "BM_DrawCardDeals",
          {"BM_ListFindAndCreate"}},
         {"a frame of the town map card (reference: the emptied room's frame)",
          "BM_TownMapFrame",
          {"BM_EmptyRoomFrame"}}}};
    return table;
}
