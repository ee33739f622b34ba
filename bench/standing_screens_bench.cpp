// Screens left standing on the development data set, drawing their frames: the title menu, the
// run screen (a run started as a player starts one), the town map (a mystery's map card as a
// player opens it), the combat screen (an encounter planning its turn) and the dog shop (its
// shelf open over the run screen, the pointer on an offer). Each plays 3,000 frames once; the
// main thread's CPU time a frame over the last 500 frames is compared with the first 500 (a
// screen whose frames grow slower while it stands, as when the collector marks garbage it never
// frees, shows a ratio above 1), and the live objects after 300 and 3,000 frames are counted.
// With --benchmark_repetitions=n each screen stands n times, each repetition its own stand.
//
// ZV_STANDING_MINUTES=n adds BM_StandingMinutes: n minutes of frames (60 a second) at the title
// menu and on the run screen, printing the process's resident memory and the live objects at the
// start, at 5 minutes and at the end on standard error.
//
// The table after the usual output gives nanoseconds a frame and the last/first ratio.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/frontmenu/frontmenu.h"
#include "game/shops/shops.h"
#include "runner/core/object_slots.h"
#include "tests/game/combat_game.h"
#include "tests/game/run_fixture.h"

namespace {

// In brief (bench_main.h) each screen stands 60 frames, its windows the first and last 10.
const bool kBrief = BenchBrief();
const int kFrames = kBrief ? 60 : 3000, kWindow = kBrief ? 10 : 500, kEarlyCount = kBrief ? 6 : 300;
constexpr int kFramesPerMinute = 60 * 60;

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The process's resident memory in megabytes.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// A screen's 3,000 frames, played once: the mean of the first and of the last 500, microseconds.
struct Standing {
    bool ready = false;
    double first = 0, last = 0;
    int32_t liveEarly = 0, liveLate = 0;
};

// Brings a fresh game to the screen; false when it could not.
using ScreenSetUp = std::function<bool(PlayHarness&)>;

bool TitleMenu(PlayHarness& play) {
    PlayHarness::WriteSave(play.SaveFolder(), {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
    play.DrawFrames();
    if (!play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") ||
        play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) < 0)
        return false;
    CInstance* menu = play.Find(game_objects::omenu_front);
    if (menu == nullptr) return false;
    // Past the logo and the title, the menu live.
    play.SetVar(menu, "logo", ZVRValue(1));
    play.SetVar(menu, "timer", ZVRValue(1));
    play.SetVar(menu, "clicked", ZVRValue(1));
    play.Step(60);
    return true;
}

bool RunScreen(PlayHarness& play) {
    play.DrawFrames();
    return RunPlayer(play).StartRun(7, 0, 4);
}

bool TownMap(PlayHarness& play) {
    play.DrawFrames();
    RunPlayer player(play);
    return player.StartRun(7, 0, 4) && player.OpenMap() != nullptr;
}

bool CombatScreen(PlayHarness& play) {
    play.DrawFrames();
    if (!RunPlayer(play).StartRun(7, 0, 4) || !ReadyForFights(play)) return false;
    play.SetGlobal("item_eq_name", ZVString("knife"));
    CInstance* encounter = MakeEncounter(play, 1);
    if (encounter == nullptr) return false;
    play.SetVar(encounter, "intro", ZVRValue(1));
    play.SetVar(encounter, "enemy_health", ZVRValue(1000));
    for (const char* code : {"ATK", "PREP", "+"})
        RunScript(vql_Script_newcombat_slot, encounter, {ZVString(code), ZVRValue(30)});
    play.SetVar(encounter, "active", ZVRValue(1));
    return true;
}

bool DogShop(PlayHarness& play) {
    play.DrawFrames();
    if (!RunPlayer(play).StartRun(7, 1, 4)) return false;
    // Timeline 1 and doom 60: the dog always sits in the shop.
    play.SetGlobal("timeline", ZVRValue(1));
    play.SetGlobal("doom", ZVRValue(60));
    ZVVQL_instance_create(0, 0, shops::kDogShop);
    play.Step(60);
    for (int32_t curtain : {game_objects::o_curtain_white, game_objects::o_curtain_big}) DestroyAll(curtain);
    play.MoveMouseInRoom(60, 120);
    return play.Find(shops::kDogShop) != nullptr;
}

Standing Play(const ScreenSetUp& setUp) {
    Standing standing;
    auto play = std::make_unique<PlayHarness>();
    if (!setUp(*play)) return standing;
    std::vector<double> times;
    times.reserve(kFrames);
    for (int frame = 1; frame <= kFrames; ++frame) {
        double start = ThreadCpuMicroseconds();
        play->Step();
        times.push_back(ThreadCpuMicroseconds() - start);
        if (frame == kEarlyCount) standing.liveEarly = g_slotObjects.Used();
    }
    standing.liveLate = g_slotObjects.Used();
    for (int i = 0; i < kWindow; ++i) {
        standing.first += times[static_cast<size_t>(i)] / kWindow;
        standing.last += times[static_cast<size_t>(kFrames - kWindow + i)] / kWindow;
    }
    standing.ready = true;
    return standing;
}

// Every stand of a screen played so far, and how many of them its last-500 row has read. Each
// repetition of a first-500 row plays the screen anew and the same repetition of its last-500 row
// reads that stand's last frames, so each repetition's pair is one stand of its own and the
// repetitions' spread is that of stands, not one figure repeated.
struct Stands {
    std::vector<Standing> played;
    size_t read = 0;
};
Standing Stand(const std::string& name) {
    static const std::map<std::string, ScreenSetUp> kSetUps = {{"title menu", TitleMenu},
                                                               {"run screen", RunScreen},
                                                               {"town map", TownMap},
                                                               {"combat screen", CombatScreen},
                                                               {"dog shop", DogShop}};
    return Play(kSetUps.at(name));
}
const Standing& Screen(const std::string& name, bool last) {
    static std::map<std::string, Stands> stands;
    Stands& screen = stands[name];
    if (!last || screen.read >= screen.played.size()) screen.played.push_back(Stand(name));
    if (!last) return screen.played.back();
    return screen.played[screen.read++];
}

// The mean frame of a window of the screen's frames, as the iteration's time (one iteration a
// repetition).
void Window(benchmark::State& state, const char* name, bool last) {
    const Standing& standing = Screen(name, last);
    if (!standing.ready) return BenchCannotRun(state, "the screen could not be brought up");
    for (auto _ : state) state.SetIterationTime((last ? standing.last : standing.first) / 1e6);
    state.counters["live_300"] = standing.liveEarly;
    state.counters["live_3000"] = standing.liveLate;
}

void BM_TitleMenuFirst500(benchmark::State& state) {
    Window(state, "title menu", false);
}
void BM_TitleMenuLast500(benchmark::State& state) {
    Window(state, "title menu", true);
}
void BM_RunScreenFirst500(benchmark::State& state) {
    Window(state, "run screen", false);
}
void BM_RunScreenLast500(benchmark::State& state) {
    Window(state, "run screen", true);
}
void BM_TownMapFirst500(benchmark::State& state) {
    Window(state, "town map", false);
}
void BM_TownMapLast500(benchmark::State& state) {
    Window(state, "town map", true);
}
void BM_CombatScreenFirst500(benchmark::State& state) {
    Window(state, "combat screen", false);
}
void BM_CombatScreenLast500(benchmark::State& state) {
    Window(state, "combat screen", true);
}
void BM_DogShopFirst500(benchmark::State& state) {
    Window(state, "dog shop", false);
}
void BM_DogShopLast500(benchmark::State& state) {
    Window(state, "dog shop", true);
}

BENCHMARK(BM_TitleMenuFirst500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleMenuLast500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunScreenFirst500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunScreenLast500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownMapFirst500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TownMapLast500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombatScreenFirst500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CombatScreenLast500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DogShopFirst500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DogShopLast500)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

// The long stand: resident memory and live objects at the start, at 5 minutes and at the end.
void StandFor(const char* name, const ScreenSetUp& setUp, int minutes) {
    auto play = std::make_unique<PlayHarness>();
    if (!setUp(*play)) {
        fprintf(stderr, "%s: the screen could not be brought up\n", name);
        return;
    }
    fprintf(stderr, "%s, start: %.1f MB resident, %d live objects\n", name, ResidentMb(),
            g_slotObjects.Used());
    for (int minute = 1; minute <= minutes; ++minute) {
        play->Step(kFramesPerMinute);
        if (minute == 5 || minute == minutes)
            fprintf(stderr, "%s, %d min: %.1f MB resident, %d live objects\n", name, minute, ResidentMb(),
                    g_slotObjects.Used());
    }
}

// Registered only when ZV_STANDING_MINUTES names the minutes.
int StandingMinutes() {
    const char* text = std::getenv("ZV_STANDING_MINUTES");
    return text != nullptr ? std::atoi(text) : 0;
}

void BM_StandingMinutes(benchmark::State& state) {
    for (auto _ : state) {
        StandFor("title menu", TitleMenu, StandingMinutes());
        StandFor("run screen", RunScreen, StandingMinutes());
    }
}

[[maybe_unused]] const bool kStandingRegistered = [] {
    if (StandingMinutes() > 0)
        benchmark::RegisterBenchmark("BM_StandingMinutes", BM_StandingMinutes)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per frame",
                                       {"first 500 frames"},
                                       {{"the title menu's last 500 of 3,000 frames",
                                         "BM_TitleMenuLast500/iterations:1/manual_time",
                                         {"BM_TitleMenuFirst500/iterations:1/manual_time"}},
                                        {"the run screen's last 500 of 3,000 frames",
                                         "BM_RunScreenLast500/iterations:1/manual_time",
                                         {"BM_RunScreenFirst500/iterations:1/manual_time"}},
                                        {"the town map's last 500 of 3,000 frames",
                                         "BM_TownMapLast500/iterations:1/manual_time",
                                         {"BM_TownMapFirst500/iterations:1/manual_time"}},
                                        {"the combat screen's last 500 of 3,000 frames",
                                         "BM_CombatScreenLast500/iterations:1/manual_time",
                                         {"BM_CombatScreenFirst500/iterations:1/manual_time"}},
                                        {"the dog shop's last 500 of 3,000 frames",
                                         "BM_DogShopLast500/iterations:1/manual_time",
                                         {"BM_DogShopFirst500/iterations:1/manual_time"}}}};
    return table;
}
