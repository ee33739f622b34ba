#include "bench/support/bench_main.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "runner/platform/memory_manager.h"

namespace {

// The console output, then the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) Record(run);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintTable(ProgramRatioTable());
    }

private:
    struct Sample {
        double median = NAN;        // the median aggregate, when repetitions were asked for
        std::vector<double> times;  // single runs
    };

    static double NanosecondsPerItem(const Run& run) {
        auto rate = run.counters.find("items_per_second");
        if (rate != run.counters.end()) return rate->second.value > 0 ? 1e9 / rate->second.value : NAN;
        // No items: the wall time of one iteration, in the run's unit.
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }

    void Record(const Run& run) {
        if (run.error_occurred) return;
        double nanoseconds = NanosecondsPerItem(run);
        if (std::isnan(nanoseconds)) return;
        Sample& sample = m_samples[run.run_name.str()];
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") sample.median = nanoseconds;
        } else {
            sample.times.push_back(nanoseconds);
        }
    }

    double Median(const std::string& name) const {
        auto found = m_samples.find(name);
        if (name.empty() || found == m_samples.end()) return NAN;
        const Sample& sample = found->second;
        if (!std::isnan(sample.median) || sample.times.empty()) return sample.median;
        std::vector<double> times = sample.times;
        std::sort(times.begin(), times.end());
        size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    static std::string Cell(double value, const char* format) {
        if (std::isnan(value)) return "-";
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

    void PrintTable(const BenchRatioTable& table) const {
        int width = static_cast<int>(table.unit.size());
        for (const BenchRatioRow& row : table.rows)
            width = std::max(width, static_cast<int>(row.label.size()));
        std::ostream& out = GetOutputStream();
        char cell[96];
        std::snprintf(cell, sizeof cell, "\n%-*s %11s", width, table.unit.c_str(), "engine");
        out << cell;
        // Each reference column is as wide as its heading, 11 at least.
        std::vector<int> widths;
        for (const std::string& column : table.columns) {
            widths.push_back(std::max(11, static_cast<int>(column.size()) + 4));
            std::snprintf(cell, sizeof cell, " %*s %*s", widths.back(), column.c_str(), widths.back(),
                          ("eng/" + column).c_str());
            out << cell;
        }
        out << '\n';
        for (const BenchRatioRow& row : table.rows) {
            double engine = Median(row.engine);
            if (std::isnan(engine)) continue;  // filtered out
            std::snprintf(cell, sizeof cell, "%-*s %11s", width, row.label.c_str(),
                          Cell(engine, "%.2f").c_str());
            out << cell;
            for (size_t i = 0; i < table.columns.size(); ++i) {
                double reference = i < row.references.size() ? Median(row.references[i]) : NAN;
                std::snprintf(cell, sizeof cell, " %*s %*s", widths[i], Cell(reference, "%.2f").c_str(),
                              widths[i], Cell(engine / reference, "%.2fx").c_str());
                out << cell;
            }
            out << '\n';
        }
        out.flush();
    }

    std::map<std::string, Sample> m_samples;
};

}  // namespace

int main(int argc, char** argv) {
    MemoryManager::Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
