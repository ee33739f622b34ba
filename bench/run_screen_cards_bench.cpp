// A run-screen frame with a full hand of cards, played on the development data set in a run
// started from the title as a player starts one: eleven item rows, twenty status panels, five ally panels and
// an item card open (its face and action menu drawn), against the same room's frame with none of them. The
// game's Step and Draw run on the main thread inside one harness step; the GL finish adds the frame's
// drawing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/boot/boot.h"
#include "game/cards/cards.h"
#include "game/game.h"
#include "game/standins/standins.h"
#include "game/startup/startup.h"
#include "game/tables/card_objects.gen.h"
#include "runner/core/global_objects.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr int kItems = 11, kStatuses = 20, kAllies = 5;

ZVRValue Run(PFUNC_ZVC_SCRIPT script, std::initializer_list<ZVRValue> args) {
    std::vector<ZVRValue> values(args);
    std::vector<ZVRValue*> pointers;
    for (ZVRValue& value : values) pointers.push_back(&value);
    ZVRValue result;
    script(g_GlobalObjects.global, g_GlobalObjects.global, result, static_cast<int>(pointers.size()),
           pointers.data());
    return result;
}

// A run started as a player starts one (the run fixture's way through the title and the
// selection screens), on its run screen, drawing its frames.
struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;
    CInstance* screen = nullptr;
    Game() {
        play.DrawFrames();
        if (!player.StartRun(7, 1, 4)) return;
        // Room for the whole hand: the run's limit of carried items lifted.
        play.SetGlobal("maxitems", ZVRValue(1000));
        screen = play.Find(game_objects::o_newgod);
        play.Step();
        ready = screen != nullptr && !play.GameEnded();
    }
    // The text of element `k` of the record `name` on the text holder.
    ZVRValue Text(const char* name, int k) const {
        return play.Var(play.Find(game_objects::_transl), name)[k];
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void Clear() {
    for (int32_t object : {game_objects::o_item_small, game_objects::o_status_small,
                           game_objects::o_perk_small, game_objects::o_popup, game_objects::o_item})
        DestroyAll(object);
}

bool FillHand(Game& game, bool full);

void Frames(benchmark::State& state, bool full) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    try {
        if (!FillHand(game, full))
            return BenchCannotRun(state, ("the hand did not stay: " + game.play.EndReport()).c_str());
    } catch (...) {
        return BenchCannotRun(state, ("the set-up ended the game: " + game.play.EndReport()).c_str());
    }
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}
// The hand filled (with `full`), settled, and a card open.
bool FillHand(Game& game, bool full) {
    Clear();
    game.play.Step(2);
    if (full) {
        // The run screen holds the hand to its limit and sends the rest home; with every home storage
        // entry taken the rows over the limit stay in the list.
        const ZVRValue taken = ZVString("stored item");
        game.play.SetGlobal("storage", ZVArray({taken, taken, taken, taken, taken, taken, taken, taken, taken,
                                                taken, taken}));
        const char* items[kItems] = {"trnsl_steakknife", "trnsl_camera",      "trnsl_nicering",
                                     "trnsl_cigarettes", "trnsl_smallcandle", "trnsl_flashlight",
                                     "trnsl_winebottle", "trnsl_bottlemilk",  "trnsl_painkiller",
                                     "trnsl_grimoire",   "trnsl_salt"};
        for (const char* item : items) {
            Run(vql_Script_newcard_item_fronname, {game.Text(item, 0)});
            game.play.Step();
        }
        const int32_t statuses[kStatuses] = {
            card_objects::stat_001_hangover,      card_objects::stat_002_concussion,
            card_objects::stat_004_holes,         card_objects::stat_006_hunger,
            card_objects::stat_007_brokenbone,    card_objects::stat_008_badlybleeding,
            card_objects::stat_009_tornmuscle,    card_objects::stat_010_leeches,
            card_objects::stat_011_frostbite,     card_objects::stat_012_bite,
            card_objects::stat_013_infectedwound, card_objects::stat_014_coughingblood,
            card_objects::stat_015_slitmouth,     card_objects::stat_016_stalker,
            card_objects::stat_017_branded,       card_objects::stat_018_paranoia,
            card_objects::stat_019_tinycuts,      card_objects::stat_021_bloated,
            card_objects::stat_022_burn,          card_objects::stat_023_fracturedribs};
        for (int32_t status : statuses) {
            Run(vql_Script_newcard_status, {ZVRValue(status)});
            game.play.Step();
        }
        // Allies as the game gives them, from their cards (the ally card objects fol_001_junko,
        // fol_002_kazumi, fol_003_iwa, fol_004_asato and fol_006_yoichi).
        const int32_t allies[kAllies] = {509, 510, 511, 512, 514};
        for (int32_t ally : allies) {
            ZVRValue object(ally);
            ZVRValue* args[] = {&object};
            ZVRValue result;
            vql_Script_newcard_ally_ext(game.screen, game.screen, result, 1, args);
            game.play.Step();
        }
        game.play.Step(kItems + 5);
        std::vector<CInstance*> rows = game.play.Instances(game_objects::o_item_small);
        if (rows.empty()) return false;
        ZVRValue result;
        vql_Script_itemsmall_show(rows.front(), rows.front(), result, 0, nullptr);
        game.play.Step(12);
        if (static_cast<int>(game.play.Instances(game_objects::o_item_small).size()) != kItems) return false;
        if (static_cast<int>(game.play.Instances(game_objects::o_status_small).size()) != kStatuses)
            return false;
        if (static_cast<int>(game.play.Instances(game_objects::o_perk_small).size()) < kAllies) return false;
    }
    if (game.play.GameEnded()) return false;
    return true;
}

void BM_RunScreenFrameFullHand(benchmark::State& state) {
    Frames(state, true);
}
void BM_RunScreenFrameEmpty(benchmark::State& state) {
    Frames(state, false);
}
// The empty room first: the full hand stays when its benchmark ends.
BENCHMARK(BM_RunScreenFrameEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunScreenFrameFullHand)->Unit(benchmark::kMicrosecond);
}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per frame",
                                       {"the room without cards"},
                                       {{"a run-screen frame: 11 items, 20 statuses, 5 allies, an open card",
                                         "BM_RunScreenFrameFullHand",
                                         {"BM_RunScreenFrameEmpty"}}}};
    return table;
}
