// The main every benchmark program shares. It starts the engine as the runner does before
// measuring (MemoryManager::Init, which lets the size-class buckets serve small blocks), runs the
// benchmarks with the usual console output, and then prints the program's table: nanoseconds per
// item of the engine and of each reference, and the engine/reference ratio (below 1: the engine
// is faster). With --benchmark_repetitions the table takes the medians.
//
// Each program defines ProgramRatioTable(); benchmarks report their items with SetItemsProcessed
// (one that reports none counts one item per iteration).
//
// A benchmark or a reference that cannot run says so with BenchCannotRun: the program then ends
// with a non-zero status and names each one, so no column of the table is left empty unseen.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

// Skips the benchmark with the reason and remembers it for the program's exit status.
void BenchCannotRun(benchmark::State& state, const std::string& why);

// Runs `end` once the benchmarks have run, before the program returns (the last registered first):
// for what must end while the engine's own statics still stand, as a game a benchmark made with
// new and keeps to the end (a game ended from a static's destructor would tear down into
// statics already gone).
void BenchAtEnd(std::function<void()> end);

// Whether the program runs in brief (ZV_BENCH_BRIEF=1, as the check runs every program): the few
// benchmarks that size their own work take a small size, so the run shows that each benchmark and
// reference runs, without measuring them.
bool BenchBrief();

struct BenchRatioRow {
    std::string label;
    std::string engine;                   // the engine's benchmark, named as the output names it
    std::vector<std::string> references;  // one per reference column; empty: no such reference
};

struct BenchRatioTable {
    std::string unit;                  // heading of the label column, e.g. "ns per call"
    std::vector<std::string> columns;  // the references' column names, e.g. "Lua", "floor"
    std::vector<BenchRatioRow> rows;
};

// Defined by each benchmark program.
const BenchRatioTable& ProgramRatioTable();
