// The cards' costs, played on the development data set in the run room: granting every item card
// through newcard_item (the card made and read, a row made, a log line written, the card put away)
// against making the same instances without the grant (each card made with its whole Create, a row
// made and named for the card, the card destroyed: what the grant adds is its log line), and against as
// many plain instances made with instance_create_depth (an object without events: what making an
// instance costs at least); and a run-screen frame with eleven item rows
// drawn against the same room's frame without them. The table after the usual output gives the
// ratios.
#include <benchmark/benchmark.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/boot/boot.h"
#include "game/cards/cards.h"
#include "game/game.h"
#include "game/startup/startup.h"
#include "runner/core/global_objects.h"
#include "runner/object/object_definition.h"
#include "tests/support/play_harness.h"

namespace {
constexpr int32_t kPlainObject = game_objects::o_spell;  // an object without events
constexpr int kRows = 11;

ZVRValue Run(PFUNC_ZVC_SCRIPT script, std::initializer_list<ZVRValue> args) {
    std::vector<ZVRValue> values(args);
    std::vector<ZVRValue*> pointers;
    for (ZVRValue& value : values) pointers.push_back(&value);
    ZVRValue result;
    script(g_GlobalObjects.global, g_GlobalObjects.global, result, static_cast<int>(pointers.size()),
           pointers.data());
    return result;
}

// The game in its run room with the item table built, drawing its frames.
struct Game {
    PlayHarness play;
    bool ready = false;
    std::vector<int32_t> itemCards;
    CInstance* screen = nullptr;
    std::set<int32_t> room;  // the run room's instances once set up
    Game() {
        play.DrawFrames();
        if (!play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") ||
            play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) < 0)
            return;
        play.SetGlobal("seedcode", ZVRValue(0));
        play.SetGlobal("char_portrait", ZVRValue(307));
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, ZVRValue(4));
        if (play.StepUntil([&] { return play.RoomIndex() == 4; }, 10) < 0) return;
        for (const char* global : {"paxdemo", "stat_vary", "challenge", "oldgodactive", "item_eq_damage",
                                   "item_eq_time", "item_eq_basechance", "upgrade_yakuzacard"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("maxitems", ZVRValue(1000));
        // The counters of carried items, as the run's start leaves them.
        std::ifstream counters(ZV_ITEM_COUNTERS_TABLE);
        for (std::string line; std::getline(counters, line);) {
            if (line.rfind("trnsl_", 0) != 0) continue;
            size_t tab = line.find('\t');
            std::string counter = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
            play.SetGlobal(counter.c_str(), ZVRValue(0));
        }
        screen = play.Find(game_objects::o_newgod);
        play.SetVar(screen, "endscreen", ZVRValue(false));
        Run(vql_Script_instance_create, {ZVRValue(0), ZVRValue(0), ZVRValue(game_objects::dtb)});
        play.Step();
        // The item cards made by the common Create: the objects of the item cards' table.
        std::ifstream table(ZV_ITEM_CARDS_TABLE);
        std::string line;
        while (std::getline(table, line)) {
            std::string name = line.substr(0, line.find('\t'));
            if (name.rfind("itm_", 0) != 0) continue;
            for (int32_t object = 0; object < 898; ++object) {
                CObjectKF* data = Object_Data(object);
                if (data != nullptr && data->GetName() != nullptr && name == data->GetName())
                    itemCards.push_back(object);
            }
        }
        room = play.LiveIds();
        ready = itemCards.size() > 100 && !play.GameEnded();
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void BM_GrantEveryItemCard(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach its run room");
    // Once outside the measure: every card grants without a script error (which ends the game).
    for (int32_t card : game.itemCards) {
        try {
            Run(vql_Script_newcard_item, {ZVRValue(card)});
        } catch (...) {
            return BenchCannotRun(
                state,
                ("granting object " + std::to_string(card) + " ended the game: " + game.play.EndReport() +
                 game.play.Console().substr(
                     game.play.Console().size() > 600 ? game.play.Console().size() - 600 : 0))
                    .c_str());
        }
    }
    DestroyMadeSince(game.play, game.room);
    // Each iteration puts away all it made (the rows, the cards, the pop-ups and log lines), so the
    // next one grants into the same room.
    for (auto _ : state) {
        for (int32_t card : game.itemCards) Run(vql_Script_newcard_item, {ZVRValue(card)});
        state.PauseTiming();
        DestroyMadeSince(game.play, game.room);
        game.play.Step();  // the room lets go of the destroyed instances at the end of a step
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.itemCards.size()));
}
void BM_CreatePlainInstances(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach its run room");
    for (auto _ : state) {
        for (size_t i = 0; i < game.itemCards.size(); ++i) {
            ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_instance_create_depth,
                   ZVRValue(511), ZVRValue(0), ZVRValue(-10), ZVRValue(kPlainObject));
        }
        state.PauseTiming();
        DestroyMadeSince(game.play, game.room);
        game.play.Step();  // the room lets go of the destroyed instances at the end of a step
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.itemCards.size()));
}
// The instances a grant makes and destroys, without the grant's log line: each card (its Create),
// an item row (its Create) named for the card, the card destroyed (its Destroy).
void BM_CreateTheCardsAndRows(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach its run room");
    for (auto _ : state) {
        for (int32_t card : game.itemCards) {
            ZVRValue made = Run(vql_Script_instance_create, {ZVRValue(500), ZVRValue(500), ZVRValue(card)});
            ZVRValue row = Run(vql_Script_instance_create,
                               {ZVRValue(511), ZVRValue(0), ZVRValue(game_objects::o_item_small)});
            ZVAt(row, g_VAR_spell_name) = ZVAt(made, g_VAR_item_name);
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &made);
        }
        state.PauseTiming();
        DestroyMadeSince(game.play, game.room);
        game.play.Step();  // the room lets go of the destroyed instances at the end of a step
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.itemCards.size()));
}
BENCHMARK(BM_GrantEveryItemCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateTheCardsAndRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreatePlainInstances)->Unit(benchmark::kMicrosecond);

// With `rows` item rows in the list, settled, on the "ITEMS" tab.
void RunScreenFrames(benchmark::State& state, int rows) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach its run room");
    DestroyMadeSince(game.play, game.room);
    // The run screen keeps at most six items and sends the rest home; with every home storage
    // cell taken the rows over the limit stay in the list, so eleven rows can be shown.
    const ZVRValue taken = ZVString("stored item");
    game.play.SetGlobal(
        "storage", ZVArray({taken, taken, taken, taken, taken, taken, taken, taken, taken, taken, taken}));
    for (int i = 0; i < rows; ++i) {
        Run(vql_Script_newcard_item_fronname, {ZVString("Item row " + std::to_string(i))});
        game.play.Step();
    }
    game.play.Step(rows + 5);
    if (static_cast<int>(game.play.Instances(game_objects::o_item_small).size()) != rows)
        return BenchCannotRun(state, "the rows did not stay");
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}
void BM_RunScreenFrameElevenRows(benchmark::State& state) {
    RunScreenFrames(state, kRows);
}
void BM_RunScreenFrameNoRows(benchmark::State& state) {
    RunScreenFrames(state, 0);
}
BENCHMARK(BM_RunScreenFrameElevenRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunScreenFrameNoRows)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per iteration",
        {"the same instances made", "plain instances", "the room without rows"},
        {{"granting every item card",
          "BM_GrantEveryItemCard",
          {"BM_CreateTheCardsAndRows", "BM_CreatePlainInstances", ""}},
         {"a run-screen frame with eleven item rows",
          "BM_RunScreenFrameElevenRows",
          {"", "", "BM_RunScreenFrameNoRows"}}}};
    return table;
}
