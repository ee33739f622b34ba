// The event cards on the development data set, in the play room with a run built:
// - a deal from the hospital's deck (`draw_card`, the four-option card 100 set up by its row) and
//   the first frame that draws it, against a frame of the same room without a deal (reference);
// - a frame of the four-option window typing its body 64 characters a step, against the frame of
//   the same room without the card (reference), and the card's own Step and Draw in such a frame
//   in main-thread CPU time.
// The table after the usual output gives nanoseconds per deal or frame and the ratios.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/boot/boot.h"
#include "game/eventengine/eventengine.h"
#include "game/game.h"
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/runstart/runstart.h"
#include "game/startup/startup.h"
#include "game/tables/card_objects.gen.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/global_objects.h"
#include "tests/game/draw_in_event.h"
#include "tests/support/builtin_call.h"
#include "tests/support/play_harness.h"

namespace {
constexpr int32_t kCard = card_objects::evt_100_sleepingnurse;
constexpr int kHospital = 3;

ZVRValue Call(const char* builtin, std::vector<RValue> args) {
    return ZVRValue(CallBuiltin(builtin, args));
}

// The game in the play room with a run built and a mystery at its first step; the hospital's deck
// (and the global deck, which may deal in its place) holds card 100 alone, dealt with its fourth
// option open.
struct Game {
    PlayHarness play;
    bool ready = false;
    CInstance* run = nullptr;
    CInstance* screen = nullptr;

    Game() {
        play.DrawFrames();
        if (!play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") ||
            play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) < 0)
            return;
        for (const char* global : {"seedcode",
                                   "paxdemo",
                                   "difficulty",
                                   "funds",
                                   "backstory",
                                   "oldgodactive",
                                   "challenge",
                                   "cigarettes",
                                   "gary_faith",
                                   "diff_newspaper",
                                   "start_bonus",
                                   "random_game",
                                   "items",
                                   "number_of_spells",
                                   "townstatus_count",
                                   "town_burned",
                                   "downtown_fanlist_enemy",
                                   "debug_extra",
                                   "ygothaeg_gaze",
                                   "endless_mode",
                                   "sidequest",
                                   "sidequest_completed",
                                   "timeline"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("char_portrait", ZVRValue(307));
        play.SetGlobal("additional_pack", ZVArray({true, true, false, false, false, false, false}));
        ZVCall(g_GlobalObjects.global, g_GlobalObjects.global, g_FUNC_room_goto, 4);
        if (play.StepUntil([&] { return play.RoomIndex() == 4; }, 10) < 0) return;
        play.Step();
        for (int32_t object : {game_objects::cardgod_gameintro, game_objects::cardgod_character})
            DestroyAll(object);
        play.SetGlobal("newvalign", ZVArray({4, 2, 6, 8, 1}));
        play.SetGlobal("line_separation", ZVArray({12, 11}));
        play.SetGlobal("ritual_active", ZVString(""));
        play.SetGlobal("ouioui", ZVString(""));
        play.SetGlobal("back_name", ZVString("en cha 3"));
        play.SetGlobal("seedword", ZVString("seed"));
        play.SetGlobal("achievement_track", ZVArray({ZVString(""), ZVString(""), ZVString("")}));
        screen = play.Find(game_objects::o_newgod);
        run = play.Find(game_objects::overload);
        for (const char* name : {"nazwa", "skill_nazwa", "skill_text"})
            play.SetVar(screen, name, ZVString("en god"));
        play.SetVar(screen, "god_image", ZVRValue(0));
        play.SetVar(screen, "image", ZVRValue(0));
        play.SetVar(screen, "endscreen", ZVRValue(false));
        play.SetVar(screen, "priest_check_faith", ZVRValue(0));
        ZVVQL_instance_create(0, 0, game_objects::dtb);
        play.Step();
        // The run's start: its rules, the districts' threat levels and the decks.
        play.SetGlobal("difficulty", ZVRValue(1));
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("justmods", ZVRValue(false));
        play.SetGlobal("map_threat", ZVArray({}));
        play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        ZVRValue result;
        vql_Script_roguelite_main(run, run, result, 0, nullptr);
        DestroyAll(game_objects::cardgod_godselect);
        DestroyAll(game_objects::o_curtain_big);
        for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
            play.SetGlobal(stat, ZVRValue(5));
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(1e9));
        play.SetGlobal("upgrade_firstaid", ZVRValue(1));
        play.SetVar(run, "event_teraz", ZVRValue(1));
        play.SetVar(run, "event_max", ZVRValue(5));
        ZVRValue deck = Call("ds_list_create", {});
        Call("ds_list_add", {deck, ZVRValue(kCard)});
        play.SetVar(run, "hospital_deck", deck);
        play.SetVar(run, "maxcard_hospital", ZVRValue(0));
        // The global deck, which may deal in the location's place, deals the same card.
        play.SetVar(run, "global_deck", deck);
        play.SetVar(run, "currentcard_global", ZVRValue(0));
        play.SetVar(run, "maxcard_global", ZVRValue(0));
        play.SetVar(run, "howoften_hospital_enemies", ZVRValue(1e9));
        play.Step();
        ready = !play.GameEnded();
    }
    // The room as the benchmarks leave it: no event card, curtain or log message left.
    void Clear() {
        DestroyAll(kCard);
        for (int32_t object : {game_objects::o_curtain, game_objects::o_curtain_big, game_objects::o_popup})
            DestroyAll(object);
        play.SetVar(run, "currentcard_hospital", ZVRValue(0));
        play.SetVar(run, "currentcard_global", ZVRValue(0));
        play.SetGlobal("doom", ZVRValue(0));
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

// A deal from the hospital's deck by the card that calls it, and the frame that first draws the
// dealt card.
void BM_DealToFirstFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach the play room");
    ZVRValue hospital(kHospital);
    ZVRValue* args[] = {&hospital};
    for (auto _ : state) {
        ZVRValue result;
        vql_Script_draw_card(game.screen, game.screen, result, 1, args);
        StepAndFinish(game.play);
        state.PauseTiming();
        if (game.play.Instances(kCard).size() != 1) return BenchCannotRun(state, "no card was dealt");
        game.Clear();
        state.ResumeTiming();
    }
}
// The frame of the same room without a deal.
void BM_RoomFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach the play room");
    game.Clear();
    for (auto _ : state) {
        StepAndFinish(game.play);
    }
}

// Frames of the four-option window while its body types in, 64 characters a step: a body of 640
// characters (a long card's), started again every ten frames.
void BM_FourOptionWindowTyping(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach the play room");
    game.Clear();
    CInstance* card = nullptr;
    ZVRValue id = ZVVQL_instance_create(0, 0, kCard);
    for (CInstance* dealt : game.play.Instances(kCard))
        if (dealt->InstanceId() == ZVInt(id)) card = dealt;
    if (card == nullptr || ZVInt(game.play.Var(card, "event_choices")) != 8)
        return BenchCannotRun(state, "the card did not show its four options");
    std::string body;
    for (int word = 0; body.size() < 640; ++word) body += "word" + std::to_string(word % 97) + " ";
    body.resize(640);
    game.play.SetVar(card, "event_flavor", ZVString(body.c_str()));
    game.play.Step(3);
    int64_t frames = 0;
    for (auto _ : state) {
        if (++frames % 10 == 0) game.play.SetVar(card, "characters", ZVRValue(0));
        StepAndFinish(game.play);
    }
    game.Clear();
}

// The game's own part of such a frame: the card's Step and Draw events (the parent's), run inside
// a Draw event of the frame, timed in the main thread's CPU time; the renderer's work on the
// batched vertices is the frame's and not counted.
void BM_FourOptionWindowStepAndDraw(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not reach the play room");
    game.Clear();
    ZVRValue id = ZVVQL_instance_create(0, 0, kCard);
    CInstance* card = nullptr;
    for (CInstance* dealt : game.play.Instances(kCard))
        if (dealt->InstanceId() == ZVInt(id)) card = dealt;
    if (card == nullptr) return BenchCannotRun(state, "no card");
    std::string body;
    for (int word = 0; body.size() < 640; ++word) body += "word" + std::to_string(word % 97) + " ";
    body.resize(640);
    game.play.SetVar(card, "event_flavor", ZVString(body.c_str()));
    game.play.Step(3);
    double seconds = 0;
    DrawInEvent inDraw(game.play, [&](CInstance*) {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        vql_Object_o_event_Step_0(card, card);
        vql_Object_o_event_Draw_0(card, card);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        seconds = static_cast<double>(end.tv_sec - start.tv_sec) +
                  1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
    });
    int64_t frames = 0;
    for (auto _ : state) {
        if (++frames % 5 == 0) game.play.SetVar(card, "characters", ZVRValue(0));
        game.play.Step();
        state.SetIterationTime(seconds);
    }
    game.Clear();
}

BENCHMARK(BM_DealToFirstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FourOptionWindowTyping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FourOptionWindowStepAndDraw)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per iteration",
        {"the room's frame"},
        {{"a deal and the first frame of the dealt card", "BM_DealToFirstFrame", {"BM_RoomFrame"}},
         {"a frame of the four-option window typing", "BM_FourOptionWindowTyping", {"BM_RoomFrame"}}}};
    return table;
}
