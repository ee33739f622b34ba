// The title menu's start-up codex check (achievement_init) on the development data set over a
// save.ovk that records everything (every gallery entry, mystery ending, achievement and ending
// holds its unlock code): one check, against reading that save file's bytes. The table after the
// usual output gives nanoseconds per check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/support/bench_main.h"
#include "game/achievements/unlock_codes.h"
#include "game/codex/codex.h"
#include "game/frontmenu/frontmenu.h"
#include "game/save/save_layout.h"
#include "runner/object/instance.h"
#include "tests/support/play_harness.h"

namespace {

std::string Key(int n) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", n);
    return key;
}

// The game booted to the title menu once, over a save that records everything.
struct Game {
    PlayHarness play;
    bool ready = false;
    CInstance* menu = nullptr;
    Game() {
        PlayHarness::Ini save{{"options", {{"ful", "0.000000"}, {"scale", "1.000000"}}}};
        for (int r = 1; r <= 12; ++r)
            for (int c = 0; c <= 8; ++c)
                save["achievement"][std::to_string(r) + "," + std::to_string(c)] =
                    unlock_codes::Achievement(r, c).c_str();
        for (int k = 1; k <= 21; ++k)
            save["achievement"][std::to_string(k)] = unlock_codes::Ending(k).c_str();
        for (int n = 1; n <= 100; ++n) save["enemies"][Key(n)] = unlock_codes::Enemy(n).c_str();
        for (int n = 1; n <= 180; ++n) save["events"][Key(n)] = unlock_codes::Event(n).c_str();
        for (int m = 0; m < 22; ++m) {
            const codex::MysteryRow& row = codex::kMysteryRows[m];
            for (int k = 1; k <= row.flags; ++k)
                save["mysteries"][save_layout::kMysteryFlags[row.firstFlag + k - 1].key] =
                    unlock_codes::MysteryEnding(row.markerRow, k).c_str();
        }
        PlayHarness::WriteSave(play.SaveFolder(), save);
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        play.Step(2);  // the title menu's own check, in its first step
        menu = play.Find(game_objects::omenu_front);
        ready = ready && menu != nullptr && ZVInt(ZVGlobal(g_VAR_achievements)[0]) == 96;
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void BM_StartUpCodexCheck(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot over the full save");
    ZVRValue result;
    for (auto _ : state) {
        // What the title menu's Create does before the check: the counts start at 0.
        ZVGlobal(g_VAR_achievements)[0] = 0;
        ZVGlobal(g_VAR_endings)[0] = 0;
        vql_Script_achievement_init(game.menu, game.menu, result, 0, nullptr);
    }
}
void BM_ReadTheSaveFile(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot over the full save");
    const std::string path = game.play.SaveFolder() + "/save.ovk";
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_StartUpCodexCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTheSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per check",
        {"reference"},
        {{"the start-up codex check over a full save / reading the save's bytes",
          "BM_StartUpCodexCheck",
          {"BM_ReadTheSaveFile"}}}};
    return table;
}
