// Player-made events on the development data set:
// - the title menu's entry (its Create runs the custom-content loader) with 100 and with 1,000
//   custom event files in the custom folder (the entry after the first, its files as they were), and
//   with 1,000 whose times of writing all moved on since the last entry (each file read again, as at
//   the first entry), against the entry with none;
// - in a run started as a player starts one, a triggered custom event's frame of reading and
//   showing: the event made as a trigger's continue makes it, its file read one step later and
//   its window drawn in that frame, against the same frame with no event made. Both frames wait
//   for the renderer to finish what they sent it (bench/support/game_bench.h), so the event's
//   drawing counts in its frame and neither spills into the next.
// The table after the usual output gives nanoseconds per entry or frame and the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/game_bench.h"
#include "game/frontmenu/frontmenu.h"
#include "tests/game/run_fixture.h"

namespace {

constexpr int kCustomEvents = 100;
constexpr int kManyCustomEvents = 1000;

// A custom event of the shape players write: three options, tests, two outcome lines each.
PlayHarness::Ini EventFile(int n) {
    const std::string k = std::to_string(n);
    return {{"event",
             {{"name", "Event " + k},
              {"location", n % 2 == 0 ? "school" : "downtown"},
              {"author", "Bench"},
              {"flavor", "A long flavour text of the event number " + k + "#with a second line."},
              {"options", "3"},
              {"optiona", "First"},
              {"testa", "strength"},
              {"successa", "won"},
              {"winprizea", "funds"},
              {"winnumbera", "2"},
              {"failurea", "lost"},
              {"failprizea", "stamina"},
              {"failnumbera", "-1"},
              {"optionb", "Second"},
              {"testb", "funds1"},
              {"optionc", "Third"},
              {"testc", "story"},
              {"winprizec", "trigger_event"},
              {"winnumberc", "custom/event1.ovk"}}}};
}

// The game booted to the title menu, with the custom events written first (or none).
struct Menu {
    PlayHarness play;
    bool ready = false;
    CInstance* menu = nullptr;
    explicit Menu(int events) {
        const std::string save = play.SaveFolder();
        PlayHarness::WriteSave(save, {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        for (int n = 0; n < events; ++n)
            PlayHarness::WriteCustomContent(save, "", "event" + std::to_string(n), EventFile(n));
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        menu = play.Find(game_objects::omenu_front);
        ready = ready && menu != nullptr;
    }
};
struct Run;
// One game lives in the process at a time: the one asked for replaces the other.
struct Games {
    Menu* menu = nullptr;
    int menuEvents = -1;
    Run* run = nullptr;
};
void EndRun(Games& games);
Games& TheGames() {
    static Games games;
    // The last game made ends with the benchmarks (its rooms and data freed before the leak check).
    [[maybe_unused]] static const bool ended = (BenchAtEnd([] {
                                                    EndRun(games);
                                                    delete games.menu;
                                                    games.menu = nullptr;
                                                }),
                                                true);
    return games;
}
Menu& TheMenu(int events) {
    Games& games = TheGames();
    EndRun(games);
    if (games.menu == nullptr || games.menuEvents != events) {
        delete games.menu;
        games.menu = new Menu(events);
        games.menuEvents = events;
    }
    return *games.menu;
}

void BM_MenuEntryWithAHundredCustomEvents(benchmark::State& state) {
    Menu& game = TheMenu(kCustomEvents);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
void BM_MenuEntryWithAThousandCustomEvents(benchmark::State& state) {
    Menu& game = TheMenu(kManyCustomEvents);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
void BM_MenuEntryWithAThousandChangedCustomEvents(benchmark::State& state) {
    Menu& game = TheMenu(kManyCustomEvents);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(game.play.SaveFolder()) / "custom";
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 0; n < kManyCustomEvents; ++n) {
            const fs::path file = folder / ("event" + std::to_string(n) + ".ovk");
            fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
        }
        state.ResumeTiming();
        vql_Object_omenu_front_Create_0(game.menu, game.menu);
    }
}
void BM_MenuEntryWithoutCustomEvents(benchmark::State& state) {
    Menu& game = TheMenu(0);
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}

// The game on the run screen of a started run, drawing its frames, the custom event written.
struct Run {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;
    Run() {
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", "event1", EventFile(1));
        play.DrawFrames();
        ready = player.StartRun(7, 1, 4);
        play.SetGlobal("triggered_event", ZVString("custom/event1.ovk"));
    }
};
void EndRun(Games& games) {
    delete games.run;
    games.run = nullptr;
}
Run& TheRun() {
    Games& games = TheGames();
    delete games.menu;
    games.menu = nullptr;
    games.menuEvents = -1;
    if (games.run == nullptr) games.run = new Run;
    return *games.run;
}

void BM_TriggeredEventReadAndShownFrame(benchmark::State& state) {
    Run& game = TheRun();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    for (auto _ : state) {
        state.PauseTiming();
        ZVRValue event =
            RunScript(vql_Script_instance_create, g_GlobalObjects.global,
                      {ZVRValue(0), ZVRValue(0), ZVRValue(game_objects::evt_xxx_custom_trigger)});
        state.ResumeTiming();
        StepAndFinish(game.play);
        state.PauseTiming();
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &event);
        StepAndFinish(game.play);
        state.ResumeTiming();
    }
}
void BM_RunScreenFrameWithoutAnEvent(benchmark::State& state) {
    Run& game = TheRun();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    for (auto _ : state) StepAndFinish(game.play);
}

BENCHMARK(BM_MenuEntryWithAHundredCustomEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuEntryWithAThousandCustomEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuEntryWithAThousandChangedCustomEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuEntryWithoutCustomEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggeredEventReadAndShownFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunScreenFrameWithoutAnEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per entry or frame",
        {"reference"},
        {{"the menu entry with 100 custom events / with none",
          "BM_MenuEntryWithAHundredCustomEvents",
          {"BM_MenuEntryWithoutCustomEvents"}},
         {"the menu entry with 1,000 custom events / with none",
          "BM_MenuEntryWithAThousandCustomEvents",
          {"BM_MenuEntryWithoutCustomEvents"}},
         {"the menu entry with 1,000 custom events all changed / with none",
          "BM_MenuEntryWithAThousandChangedCustomEvents",
          {"BM_MenuEntryWithoutCustomEvents"}},
         {"a triggered event's reading and showing frame / the frame without it",
          "BM_TriggeredEventReadAndShownFrame",
          {"BM_RunScreenFrameWithoutAnEvent"}}}};
    return table;
}
