// The language tables on the development data set: the 22 tables of one language read by the
// game's loader into grids, as the start room reads them, against reading the same files' bytes
// (the floor: every load reads them), against making their cells' texts into script strings
// (the other floor: the grids hold them) and against reading and splitting them into cells. The
// grids a run made are freed outside the measure. The table after the usual output gives
// nanoseconds per table and the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/texts/delimited_table.h"
#include "game/texts/texts.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/core/global_objects.h"
#include "tests/support/play_harness.h"

namespace {
constexpr const char kFolder[] = "language/englanguage";

// The game booted to the menu room once, for its folders and its grids.
struct Game {
    PlayHarness play;
    bool ready = false;
    std::vector<std::string> tables;  // the names as the game passes them, relative to its folder
    Game() {
        ready = play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
                play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0;
        std::string folder = std::string(ZV_DEVDATA_OUTPUT) + "/" + kFolder;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            tables.push_back(std::string(kFolder) + "/" + entry.path().filename().string());
        std::sort(tables.begin(), tables.end());
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

// The tables' files as the references open them.
std::vector<std::string> TablePaths(const Game& game) {
    std::vector<std::string> paths;
    for (const std::string& table : game.tables)
        paths.push_back(std::string(ZV_DEVDATA_OUTPUT) + "/" + table);
    return paths;
}

// A file's bytes, read whole at its size.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

void BM_LoaderAllTables(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    std::vector<ZVRValue> names;
    for (const std::string& table : game.tables) names.push_back(ZVString(table.c_str()));
    ZVRValue forceStrings(true), cellDelimiter = ZVString("|"), quote = ZVString("\xF0\x9D\x91\x93");
    std::vector<ZVRValue> grids(names.size());
    for (auto _ : state) {
        for (size_t i = 0; i < names.size(); ++i) {
            ZVRValue* args[] = {&names[i], &forceStrings, &cellDelimiter, &quote};
            vql_Script_scrCsv_to_grid_new(g_GlobalObjects.global, g_GlobalObjects.global, grids[i], 4, args);
        }
        // The grids are freed outside the measure: the game keeps its tables.
        state.PauseTiming();
        for (ZVRValue& grid : grids) {
            RValue none;
            F_DsGridDestroy(none, g_GlobalObjects.global, g_GlobalObjects.global, 1, &grid);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
    state.counters["tables"] = static_cast<double>(names.size());
}
BENCHMARK(BM_LoaderAllTables)->Unit(benchmark::kMicrosecond);

void BM_ReadTableBytes(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    const std::vector<std::string> paths = TablePaths(game);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& path : paths) {
            std::string text = ReadBytes(path);
            benchmark::DoNotOptimize(text.data());
            bytes += text.size();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadTableBytes)->Unit(benchmark::kMicrosecond);

// The bytes read and split into cells by the game's reader, without a grid or a string: the floor
// of the loader before its grid.
void BM_ReadAndSplitCells(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    const std::vector<std::string> paths = TablePaths(game);
    size_t cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (const std::string& path : paths) {
            std::string text = ReadBytes(path);
            game_texts::Table table = game_texts::ReadTable(text, {true, '|', 0x1D453, false});
            benchmark::DoNotOptimize(table.cells.data());
            cells += table.cells.size();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_ReadAndSplitCells)->Unit(benchmark::kMicrosecond);

// The texts of every cell, read beforehand, made into script strings: what the grids' cells cost
// whatever reads them.
void BM_MakeCellStrings(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) return BenchCannotRun(state, "the game did not boot");
    std::vector<std::string> texts;
    for (const std::string& table : game.tables) {
        std::ifstream in(std::string(ZV_DEVDATA_OUTPUT) + "/" + table, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        game_texts::Table cells = game_texts::ReadTable(bytes, {true, '|', 0x1D453, false});
        for (const game_texts::TableCell& cell : cells.cells) texts.emplace_back(cells.Text(cell));
    }
    std::vector<ZVRValue> strings(texts.size());
    for (auto _ : state) {
        for (size_t i = 0; i < texts.size(); ++i) strings[i] = ZVString(std::string_view(texts[i]));
        state.PauseTiming();
        for (ZVRValue& string : strings) string = ZVRValue();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(game.tables.size()));
    state.counters["cells"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_MakeCellStrings)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per table",
        {"bytes read", "cells' strings made", "bytes read and split"},
        {{"the loader into a grid",
          "BM_LoaderAllTables",
          {"BM_ReadTableBytes", "BM_MakeCellStrings", "BM_ReadAndSplitCells"}}}};
    return table;
}
