// The run save on the development data set, in a started run: `playthrough_save` writing the
// run's keys into [town] of save.ovk through the ini document, whose close replaces the file
// through a temporary file that is synced and renamed (the crash-safe writer), against the same
// bytes written with a plain open, write and close and no sync (reference). Items: saves.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/support/bench_main.h"
#include "tests/game/run_fixture.h"

namespace {

// A started run whose investigator has gone home, where the save is offered.
struct Game {
    PlayHarness play;
    RunPlayer player{play};
    bool ready = false;
    CInstance* screen = nullptr;
    Game() {
        ready = player.StartRun(7, 1, 4) && player.OpenApartment() != nullptr;
        screen = play.Find(game_objects::o_newgod);
        ready = ready && screen != nullptr;
    }
    // The run as before a save: not ended, and no save left to continue.
    void Reset() {
        play.SetVar(screen, "endscreen", ZVRValue(false));
        play.SetGlobal("death_screen", ZVRValue(0));
    }
    std::string SavePath() { return (std::filesystem::path(play.SaveFolder()) / "save.ovk").string(); }
};
Game& TheGame() {
    static Game game;
    return game;
}

void BM_RunSave(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    for (auto _ : state) {
        state.PauseTiming();
        game.Reset();
        state.ResumeTiming();
        try {
            RunScript(vql_Script_playthrough_save, game.play.Find(game_objects::mac_town));
        } catch (const ZVVQLException& error) {
            return BenchCannotRun(state, ScriptErrorReport(error).c_str());
        }
    }
    std::map<std::string, std::string> town = game.play.ReadSave()["town"];
    state.counters["keys"] = static_cast<double>(town.size());
}

// The file's bytes written over it in place, without the temporary file, the sync or the rename.
void BM_PlainWrite(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the run did not start");
    const std::string path = game.SavePath();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string copy = path + ".plain";
    for (auto _ : state) {
        int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
        close(fd);
    }
    std::filesystem::remove(copy);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_RunSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per save", {"plain write"}, {{"the run save, crash-safe", "BM_RunSave", {"BM_PlainWrite"}}}};
    return table;
}
