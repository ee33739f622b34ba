// The text tables on the development data set: one run of the text loader over every table (about
// 4,000 look-ups into the text holder's arrays) against reading the same cells straight from the
// loaded grids with the line-break conversion (the floor: every table reads its rows) and against
// the same look-ups through the game's look-up script (what the tables add to their look-ups), an
// empty script called as often (the call's own floor), and
// the holder's two runs at its creation against one frame at the game's speed of 30 (the budget
// they must stay within). The cells are the look-ups of the committed tables (game/*/*.tsv).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/game.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/math_builtins.h"
#include "runner/object/instance.h"
#include "tests/support/play_harness.h"
#include "tools/texttables/text_tables.h"

void vql_Object__transl_Create_0(ZV_EVENT_PARAMS);
void vql_Object__transl_Alarm_2(ZV_EVENT_PARAMS);
ZVRValue& vql_Script_translation_god(ZV_SCRIPT_PARAMS);
ZVRValue& vql_Script_scrScript(ZV_SCRIPT_PARAMS);

namespace {

// A cell the tables read: the grid's index, its column and row.
struct Cell {
    int32_t grid, column, row;
};

std::vector<Cell> TableCells(PlayHarness& play) {
    std::vector<Cell> cells;
    auto add = [&](const std::string& global, int32_t row, int32_t column) {
        cells.push_back({ZVInt(play.Global(global.c_str())), column, row});
    };
    add("LOC_dec", 77, 0);                                              // the loader's own, before the tables
    for (int32_t row = 549; row <= 552; ++row) add("LOC_mys", row, 0);  // one word's gendered texts
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(ZV_SOURCE_DIR) + "/game")) {
        if (entry.path().extension() != ".tsv" || entry.path().filename() == "roster.tsv") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        texttables::Program program;
        std::string problems;
        if (!texttables::ParseProgram(entry.path().string(), text.str(), program, problems)) continue;
        auto terms = [&](const texttables::Expression& value) {
            for (const texttables::Term& term : value.terms) {
                if (term.kind == texttables::Term::Kind::kLookup)
                    add(program.grids.at(term.grid).global, term.row, 0);
                if (term.kind == texttables::Term::Kind::kLookupColumn)
                    add(program.grids.at(term.grid).global, term.row, term.column);
            }
        };
        for (const texttables::Block& block : program.blocks) {
            for (const texttables::Statement& statement : block.statements) terms(statement.value);
        }
    }
    return cells;
}

// The game booted to the menu room once, its text holder there.
struct Game {
    PlayHarness play;
    CInstance* holder = nullptr;
    std::vector<Cell> cells;  // every cell the tables read
    Game() {
        if (play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios") &&
            play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0) {
            play.Step(2);
            holder = play.Find(210);
            cells = TableCells(play);
        }
    }
};
Game& TheGame() {
    static Game game;
    return game;
}

void BM_TextLoader(benchmark::State& state) {
    Game& game = TheGame();
    if (game.holder == nullptr) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) {
        ZVRValue result;
        vql_Script_translation_god(game.holder, game.holder, result, 0, nullptr);
    }
}
BENCHMARK(BM_TextLoader)->Unit(benchmark::kMillisecond);

void BM_ReadCells(benchmark::State& state) {
    Game& game = TheGame();
    if (game.holder == nullptr) return BenchCannotRun(state, "the game did not boot");
    const std::vector<Cell>& cells = game.cells;
    for (auto _ : state) {
        for (const Cell& cell : cells) {
            RValue value;
            ZVVQL_ds_grid_get(value, cell.grid, cell.column, cell.row - 1);
            RValue text;
            text.kind = VALUE_UNDEFINED;
            F_StringHashToNewline(text, nullptr, nullptr, 1, &value);
            benchmark::DoNotOptimize(text);
            FREE_RValue(&text);
            FREE_RValue(&value);
        }
    }
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_ReadCells)->Unit(benchmark::kMillisecond);

// The same cells through the game's look-up script, the results dropped: the look-ups' share of
// the loader.
void BM_LookupsOnly(benchmark::State& state) {
    Game& game = TheGame();
    if (game.holder == nullptr) return BenchCannotRun(state, "the game did not boot");
    const std::vector<Cell>& cells = game.cells;
    for (auto _ : state) {
        for (const Cell& cell : cells) {
            ZVRValue row(cell.row), grid(cell.grid);
            ZVRValue* args[] = {&row, &grid};
            ZVRValue result;
            vql_Script_scrScript(game.holder, game.holder, result, 2, args);
        }
    }
}
BENCHMARK(BM_LookupsOnly)->Unit(benchmark::kMillisecond);

// A script of two parameters that does nothing, called from game code once per cell with the
// look-up's arguments: the frame every look-up pays whatever it does (a floor under the loader's
// own work, beside the cells read straight).
ZVRValue& vql_Script_empty_lookup(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    return result;
}

void BM_EmptyScriptCalls(benchmark::State& state) {
    Game& game = TheGame();
    if (game.holder == nullptr) return BenchCannotRun(state, "the game did not boot");
    ZVObjectBase* self = game.holder;
    ZVObjectBase* other = game.holder;
    for (auto _ : state) {
        for (const Cell& cell : game.cells) {
            ZVRValue grid(cell.grid);
            benchmark::DoNotOptimize(CALL(empty_lookup, cell.row, grid));
        }
    }
}
BENCHMARK(BM_EmptyScriptCalls)->Unit(benchmark::kMillisecond);

// The holder's Create and Alarm 2 events: the two runs of the loader when it is created.
void BM_HolderCreation(benchmark::State& state) {
    Game& game = TheGame();
    if (game.holder == nullptr) return BenchCannotRun(state, "the game did not boot");
    for (auto _ : state) {
        vql_Object__transl_Create_0(game.holder, game.holder);
        vql_Object__transl_Alarm_2(game.holder, game.holder);
    }
}
BENCHMARK(BM_HolderCreation)->Unit(benchmark::kMillisecond);

// One frame at speed 30: the budget.
void BM_FrameAtSpeed30(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(1.0 / 30.0);
}
BENCHMARK(BM_FrameAtSpeed30)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per run",
        {"cells read straight", "the look-ups alone", "one frame at speed 30"},
        {{"the text loader over all tables", "BM_TextLoader", {"BM_ReadCells", "BM_LookupsOnly", ""}},
         {"an empty script called once per cell", "BM_EmptyScriptCalls", {"BM_ReadCells", "", ""}},
         {"the holder's two runs at creation",
          "BM_HolderCreation",
          {"", "", "BM_FrameAtSpeed30/iterations:10/manual_time"}}}};
    return table;
}
