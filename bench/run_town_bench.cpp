// The run's card draw and the town map's frame on the development data set, in the play room after
// a run reset:
// - 1,000 deals of `draw_card` from a built location deck, against reading the same entries with
//   `ds_list_find_value` and creating the same objects with `instance_create_depth` (reference);
// - a frame of the play room with the mystery map card open over the town, against the frame of the
//   same room emptied of its screens (reference).
// The table after the usual output gives nanoseconds per deal or per frame and the ratios.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/boot/boot.h"
#include "game/game.h"
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/startup/startup.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "runner/platform/gl_dispatch.h"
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

// The game in the play room after a run reset, with the globals the new-run screens leave.
struct Game {
    PlayHarness play;
    bool ready = false;
    CInstance* run = nullptr;
    ZVRValue deck;

    Game() {
        play.DrawFrames();
        if (!play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") ||
            play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) < 0)
            return;
        for (const char* global :
             {"seedcode",     "paxdemo",          "difficulty",       "funds",       "backstory",
              "oldgodactive", "challenge",        "cigarettes",       "gary_faith",  "start_bonus",
              "items",        "number_of_spells", "townstatus_count", "town_burned", "downtown_fanlist_enemy",
              "debug_extra",  "ygothaeg_gaze",    "endless_mode",     "sidequest",   "sidequest_completed"})
            play.SetGlobal(global, ZVRValue(0));
        for (const char* stat :
             {"strength", "dexterity", "perception", "knowledge", "charisma", "body", "sanity"})
            play.SetGlobal(stat, ZVRValue(10));
        play.SetGlobal("char_portrait", ZVRValue(307));
        play.SetGlobal("ritual_active", ZVString(""));
        play.SetGlobal("ouioui", ZVString(""));
        play.SetGlobal("line_separation", ZVArray({12, 11}));
        play.SetGlobal("newvalign", ZVArray({0, 0, 6, 0, 1}));
        play.SetGlobal("back_name", ZVString("en cha 3"));
        play.SetGlobal("seedword", ZVString("seed"));
        play.SetGlobal("achievement_track", ZVArray({ZVString(""), ZVString(""), ZVString("")}));
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, 4);
        if (play.StepUntil([&] { return play.RoomIndex() == 4; }, 10) < 0) return;
        CInstance* screen = play.Find(game_objects::o_newgod);
        for (const char* name : {"nazwa", "skill_nazwa", "skill_text"})
            play.SetVar(screen, name, ZVString("en god"));
        play.SetVar(screen, "god_image", ZVRValue(0));
        play.SetVar(screen, "image", ZVRValue(0));
        play.Step(2);
        for (CInstance* intro : play.Instances(game_objects::cardgod_gameintro)) Destroy(intro);
        run = play.Find(game_objects::overload);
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
    static void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

// One deal per card of the deck, from a caller that the deal leaves behind the new card.
void BM_DrawCardDeals(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return state.SkipWithError("the game did not reach the play room");
    CInstance* caller = game.play.Find(game_objects::o_newgod);
    ZVRValue downtown(1);
    ZVRValue* args[] = {&downtown};
    for (auto _ : state) {
        game.play.SetVar(game.run, "currentcard_downtown", ZVRValue(0));
        game.play.SetGlobal("doom", ZVRValue(0));
        for (int deal = 0; deal < kDeckSize; ++deal) {
            ZVRValue result;
            vql_Script_draw_card(caller, caller, result, 1, args);
            if ((deal + 1) % kDealsPerStep == 0) {
                ZVRValue cards(kCard);
                ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &cards);
                game.play.Step();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kDeckSize);
}
// The same entries read from the list and the same objects created, with no rules around them.
void BM_ListFindAndCreate(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return state.SkipWithError("the game did not reach the play room");
    for (auto _ : state) {
        for (int deal = 0; deal < kDeckSize; ++deal) {
            ZVRValue entry = Call("ds_list_find_value", {game.deck, ZVRValue(deal)});
            Call("instance_create_depth", {ZVRValue(0), ZVRValue(0), ZVRValue(0), entry});
            if ((deal + 1) % kDealsPerStep == 0) {
                ZVRValue cards(kCard);
                ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &cards);
                game.play.Step();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kDeckSize);
}

// Frames of the play room with the map card open over the town, then of the room without screens.
void Frames(benchmark::State& state, bool screens) {
    Game& game = TheGame();
    if (!game.ready) return state.SkipWithError("the game did not reach the play room");
    if (screens) {
        if (game.play.Instances(game_objects::o_card_map).empty()) {
            game.play.SetVar(game.run, "mystery_array", ZVArray({0, 3, 5, 9, 1, 2, 0, 0, 0, 0, 0, 0}));
            game.play.SetVar(game.run, "additional_quest_goal", ZVRValue(2));
            game.play.SetVar(game.run, "additonal_quest_location", ZVRValue(5));
            game.play.SetVar(game.run, "additional_quest_progress", ZVRValue(0));
            game.play.SetVar(game.run, "additional_quest_name", ZVString("en mys 11"));
            game.play.SetVar(game.run, "additional_quest_flavor", ZVString("en mys 12"));
            game.play.SetVar(game.run, "quest_solution_place", ZVString("en mys 9"));
            game.play.SetVar(game.run, "special_location",
                             ZVArray({ZVString("en mys 10"), 1, 2, ZVString("en mys 10")}));
            std::vector<ZVRValue> intros;
            for (int step = 0; step < 6; ++step) intros.push_back(ZVArray({false, ZVString("")}));
            game.play.SetVar(game.run, "intro_visible",
                             ZVArray({intros[0], intros[1], intros[2], intros[3], intros[4], intros[5]}));
            game.play.SetVar(game.run, "quest_progress_image", ZVRValue(0));
            ZVRValue flavour =
                ZVArray({ZVString("a"), ZVString("b"), ZVString("c"), ZVString("d"), ZVString("e")});
            game.play.SetVar(game.run, "quest_flavora", flavour);
            game.play.SetVar(game.run, "quest_flavorb", flavour);
            game.play.SetGlobal("location", ZVRValue(1));
            game.play.SetGlobal("time_day", ZVRValue(1));
            game.play.SetGlobal("map_travel", ZVArray({0, 0, 0, 0, 0, 0}));
            game.play.SetGlobal("mystery_trigger", ZVArray({0, 0, 0, 0, 0, 0, 0}));
            game.play.SetGlobal("map_threat", ZVArray({0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
            game.play.SetGlobal("cusMys_active", ZVRValue(false));
            game.play.SetGlobal("mechanics_threat", ZVRValue(true));
            game.play.SetGlobal("policeCar", ZVRValue(2));
            game.play.SetGlobal("mystery_tip", ZVRValue(false));
            game.play.SetGlobal("townstatus_dog", ZVRValue(false));
            game.play.SetGlobal("outerentity_angry", ZVRValue(false));
            ZVRValue x(0), y(0), object(game_objects::o_card_map), id;
            ZVRValue* args[] = {&x, &y, &object};
            vql_Script_instance_create(g_GlobalObjects.global, g_GlobalObjects.global, id, 3, args);
        }
    } else {
        for (int32_t object : {game_objects::o_card_map, game_objects::o_newgod, game_objects::mac_town}) {
            ZVRValue target(object);
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &target);
        }
    }
    game.play.Step(2);
    if (game.play.GameEnded()) return state.SkipWithError(game.play.EndReport().c_str());
    for (auto _ : state) {
        game.play.Step();
        g_GL.Finish();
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
