// Loading the game data: reading game.ios and running both passes over it (later also the
// binding of the vars table), against reading the same file into memory alone (the I/O floor).
// The file is a synthetic game of this game's size, written once to a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "runner/platform/console.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/game_data_file.h"
#include "tools/gamedata_writer/synthetic_game.h"

namespace {

const std::string& GameFile() {
    static const std::string path = [] {
        std::vector<uint8_t> bytes = gamedata::MakeSyntheticGame(gamedata::SyntheticGameSize{});
        std::string file = "/tmp/zv_load_bench_" + std::to_string(getpid()) + ".ios";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }();
    return path;
}

struct RemoveGameFile {
    ~RemoveGameFile() { std::remove(GameFile().c_str()); }
} g_removeGameFile;

// The whole file in a new block (the runner reads game.ios the same way).
uint8_t* ReadFile(const std::string& path, uint32_t& length) {
    FILE* file = fopen(path.c_str(), "rb");
    fseek(file, 0, SEEK_END);
    length = static_cast<uint32_t>(ftell(file));
    fseek(file, 0, SEEK_SET);
    auto* buffer = static_cast<uint8_t*>(malloc(length));
    if (fread(buffer, 1, length, file) != length) length = 0;
    fclose(file);
    return buffer;
}

// Reference: reading the file into memory.
void BM_ReadGameFile(benchmark::State& state) {
    const std::string& path = GameFile();
    for (auto _ : state) {
        uint32_t length;
        uint8_t* buffer = ReadFile(path, length);
        benchmark::DoNotOptimize(buffer);
        free(buffer);
    }
}
BENCHMARK(BM_ReadGameFile);

void BM_LoadGameFile(benchmark::State& state) {
    const std::string& path = GameFile();
    DummyConsole silent;
    tagIConsole* consoles[3] = {init_csol, dbg_csol, rel_csol};
    init_csol = dbg_csol = rel_csol = &silent;
    for (auto _ : state) {
        uint32_t length;
        uint8_t* buffer = ReadFile(path, length);
        bool loaded = GetResolution(buffer, length) && LoadGameData(buffer, length);
        if (!loaded) state.SkipWithError(GameData_Error());
        GameData_Unload();
        free(buffer);
    }
    init_csol = consoles[0];
    dbg_csol = consoles[1];
    rel_csol = consoles[2];
}
BENCHMARK(BM_LoadGameFile);

}  // namespace
