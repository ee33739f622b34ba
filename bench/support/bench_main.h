// The main every benchmark program shares. It starts the engine as the runner does before
// measuring (MemoryManager::Init, which lets the size-class buckets serve small blocks), runs the
// benchmarks with the usual console output, and then prints the program's table: nanoseconds per
// item of the engine and of each reference, and the engine/reference ratio (below 1: the engine
// is faster). With --benchmark_repetitions the table takes the medians.
//
// Each program defines ProgramRatioTable(); benchmarks report their items with SetItemsProcessed
// (one that reports none counts one item per iteration).
#pragma once

#include <string>
#include <vector>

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
