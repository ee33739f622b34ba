// The title menu's costs on the development data set: entering the menu (its Create event, which
// runs the custom-content loader) with 200 custom files in the custom folder, against reading those
// files' bytes; and a frame of the live menu, against a frame of the same room without the menu.
// The table after the usual output gives nanoseconds per entry and per frame and the ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/frontmenu/frontmenu.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "runner/platform/gl_dispatch.h"
#include "tests/support/play_harness.h"

namespace {
constexpr int kCustomFiles = 200;

// The game booted to a live menu once, drawing its frames, with 200 custom event files.
struct Game {
    PlayHarness play;
    bool ready = false;
    std::vector<std::string> files;
    CInstance* menu = nullptr;
    Game() {
        PlayHarness::WriteSave(play.SaveFolder(),
                               {{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}});
        for (int i = 0; i < kCustomFiles; ++i) {
            std::string name = "event" + std::to_string(1000 + i);
            PlayHarness::WriteCustomContent(play.SaveFolder(), "", name,
                                            {{"event",
                                              {{"name", "A custom event " + std::to_string(i)},
                                               {"location", i % 2 == 0 ? "downtown" : "schoolhospital"},
                                               {"author", "someone"},
                                               {"about", "what happens"},
                                               {"difficulty", i % 3 == 0 ? "skeptic" : "all"}}}});
            files.push_back(play.SaveFolder() + "/custom/" + name + ".ovk");
        }
        play.DrawFrames();
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        menu = play.Find(game_objects::omenu_front);
        ready = ready && menu != nullptr;
        if (!ready) return;
        // Past the logo and the title, the menu live.
        play.SetVar(menu, "logo", ZVRValue(1));
        play.SetVar(menu, "timer", ZVRValue(1));
        play.SetVar(menu, "clicked", ZVRValue(1));
        play.Step(60);
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void BM_MenuEntryWith200CustomFiles(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) vql_Object_omenu_front_Create_0(game.menu, game.menu);
}
void BM_ReadThe200CustomFiles(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& path : game.files) {
            std::ifstream file(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            bytes += text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
void BM_TitleMenuFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) {
        game.play.Step();
        g_GL.Finish();
    }
}
// The same room's frame once the menu is gone (run last: it removes the menu).
void BM_RoomFrameWithoutTheMenu(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    if (CInstance* menu = game.play.Find(game_objects::omenu_front); menu != nullptr) {
        ZVVQL_instance_destroy(menu, menu, 0, nullptr);
        game.play.Step();
    }
    for (auto _ : state) {
        game.play.Step();
        g_GL.Finish();
    }
}
BENCHMARK(BM_MenuEntryWith200CustomFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadThe200CustomFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameWithoutTheMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per entry or frame",
        {"reference"},
        {{"entering the title menu with 200 custom files / reading their bytes",
          "BM_MenuEntryWith200CustomFiles",
          {"BM_ReadThe200CustomFiles"}},
         {"a title-menu frame / the room's frame without the menu",
          "BM_TitleMenuFrame",
          {"BM_RoomFrameWithoutTheMenu"}}}};
    return table;
}
