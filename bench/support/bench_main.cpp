/*
 * Runs the program's benchmarks and prints, after the usual console output, a table of each engine
 * time beside its references and their ratios. The reporter stores nanoseconds an item under each
 * run's name as results arrive, and looks those names up once all runs are over, in the table
 * ProgramRatioTable returns. Reasons and closing functions gather in two lists that outlive the
 * benchmarks; main then runs the closing functions and turns failures into the exit code.
 */
#include "bench/support/bench_main.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <utility>

#include "runner/platform/memory_manager.h"

namespace {

// What BenchAtEnd was given, in order.
std::vector<std::function<void()>>& AtEnd() {
    // Built on first call, so a static initialiser in another source file can register an end
    // before main starts.
    static std::vector<std::function<void()>> ends;
    return ends;
}

// Reasons given to BenchCannotRun, in order.
std::vector<std::string>& CannotRunReasons() {
    static std::vector<std::string> reasons;
    return reasons;
}

// The console output, then the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) Record(run);
    }

    // The table waits for this call because a row's engine and reference results come from
    // separate ReportRuns calls.
    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintTable(ProgramRatioTable());
    }

    struct Sample {
        double median = NAN;        // the median aggregate, when repetitions were asked for
        std::vector<double> times;  // single runs
    };

    // Example: 2,000,000 items a second give 1e9 / 2e6 = 500 ns; without items, 250 microseconds
    // an iteration give 250 / 1e6 * 1e9 = 250,000 ns. A rate of zero gives NAN, which Record
    // drops.
    static double NanosecondsPerItem(const Run& run) {
        auto rate = run.counters.find("items_per_second");
        if (rate != run.counters.end()) return rate->second.value > 0 ? 1e9 / rate->second.value : NAN;
        // No items: the wall time of one iteration, in the run's unit.
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }

    // Each run that ended with an error: its name and message.
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    void Record(const Run& run) {
        if (run.error_occurred) {
            m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
            return;
        }
        double nanoseconds = NanosecondsPerItem(run);
        if (std::isnan(nanoseconds)) return;
        // The run name carries no aggregate suffix, so repetitions and their median share one
        // sample. It does carry settings, so a table row must spell out a name such as
        // "BM_DogShopLast500/iterations:1/manual_time".
        Sample& sample = m_samples[run.run_name.str()];
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") sample.median = nanoseconds;
        } else {
            sample.times.push_back(nanoseconds);
        }
    }

    // Prefers the library's median, else works it out from the single runs: 4, 1, 3, 2 sort to 1,
    // 2, 3, 4 and give 2.5. An unknown or empty name gives NAN.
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
            // The 4 makes room for the "eng/" prefix: "built-in shader" has 15 characters, so both
            // its columns are 19 wide.
            widths.push_back(std::max(11, static_cast<int>(column.size()) + 4));
            std::snprintf(cell, sizeof cell, " %*s %*s", widths.back(), column.c_str(), widths.back(),
                          ("eng/" + column).c_str());
            out << cell;
        }
        out << '\n';
        for (const BenchRatioRow& row : table.rows) {
            // Failed runs leave no sample, so their rows are left out too.
            double engine = Median(row.engine);
            if (std::isnan(engine)) continue;  // filtered out
            std::snprintf(cell, sizeof cell, "%-*s %11s", width, row.label.c_str(),
                          Cell(engine, "%.2f").c_str());
            out << cell;
            for (size_t i = 0; i < table.columns.size(); ++i) {
                // A missing reference stays NAN through the division, so both its cells show "-".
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
    std::vector<std::string> m_failures;
};

}  // namespace

// Does not leave the benchmark function: the caller must return after it.
void BenchCannotRun(benchmark::State& state, const std::string& why) {
    CannotRunReasons().push_back(why);
    state.SkipWithError(why.c_str());
}

void BenchAtEnd(std::function<void()> end) {
    AtEnd().push_back(std::move(end));
}

// Unset, empty and exactly "0" mean false; other text, even "no", means true.
bool BenchBrief() {
    const char* brief = std::getenv("ZV_BENCH_BRIEF");
    return brief != nullptr && *brief != '\0' && std::string(brief) != "0";
}

int main(int argc, char** argv) {
    MemoryManager::Init();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so what is left is an error. This return comes
    // before the closing functions, which then do not run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Last registered runs first, so an end may still use what earlier registrations clean up. An
    // end must not call BenchAtEnd, as growing the list can invalidate these iterators.
    for (auto end = AtEnd().rbegin(); end != AtEnd().rend(); ++end) (*end)();
    // A benchmark or reference that could not run fails the program, naming each.
    if (reporter.Failures().empty() && CannotRunReasons().empty()) return 0;
    for (const std::string& failure : reporter.Failures())
        std::fprintf(stderr, "could not run: %s\n", failure.c_str());
    // A reason normally reaches Failures too, through SkipWithError, with the benchmark's name;
    // the bare reasons are printed only when no run reported an error.
    if (reporter.Failures().empty())
        for (const std::string& why : CannotRunReasons())
            std::fprintf(stderr, "could not run: %s\n", why.c_str());
    return 1;
}
