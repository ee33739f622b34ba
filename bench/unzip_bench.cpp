// Expanding an archive of 65,536 one-byte entries into an empty folder: the engine's expander
// (what zip_unzip runs) against Info-ZIP's `unzip -q` of the same archive (the reference). Items
// are entries; removing the folder between runs is not timed.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bench_main.h"
#include "runner/object/unzip.h"

extern char** environ;

namespace {

// In brief (bench_main.h) a small archive, expanded once.
const bool kBrief = BenchBrief();
const int kEntries = kBrief ? 1024 : 65536;
const int kRuns = kBrief ? 1 : 3;

struct ArchiveFixture {
    ArchiveFixture() {
        char pattern[] = "/tmp/zv_unzip_bench_XXXXXX";
        root = mkdtemp(pattern);
        archive = root + "/many.zip";
        out = root + "/out";
        int error = 0;
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        static const char kByte[] = "x";
        for (int i = 0; i < kEntries; ++i) {
            // Spread over 256 folders, as a game's content would be.
            std::string name = "d" + std::to_string(i % 256) + "/f" + std::to_string(i) + ".txt";
            zip_source_t* source = zip_source_buffer(zip, kByte, 1, 0);
            zip_file_add(zip, name.c_str(), source, 0);
        }
        zip_close(zip);
    }
    ~ArchiveFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void Clear() const {
        std::error_code ignored;
        std::filesystem::remove_all(out, ignored);
        std::filesystem::create_directories(out);
    }
    std::string root, archive, out;
};

const ArchiveFixture& Fixture() {
    static const ArchiveFixture fixture;
    return fixture;
}

void BM_UnzipEngine(benchmark::State& state) {
    const ArchiveFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Clear();
        state.ResumeTiming();
        int32_t count = Command_Unzip(fixture.archive.c_str(), fixture.out.c_str(), 0, 0, nullptr);
        if (count != kEntries) BenchCannotRun(state, "the engine did not expand every entry");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_UnzipInfoZip(benchmark::State& state) {
    const ArchiveFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Clear();
        state.ResumeTiming();
        const char* argv[] = {"unzip", "-q", "-o", fixture.archive.c_str(), "-d", fixture.out.c_str(),
                              nullptr};
        pid_t child = 0;
        int status = -1;
        if (posix_spawnp(&child, "unzip", nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0)
            BenchCannotRun(state, "unzip failed");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Wall-clock time: the reference's work is done in a child process.
BENCHMARK(BM_UnzipEngine)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseRealTime();
BENCHMARK(BM_UnzipInfoZip)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseRealTime();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per entry",
                                       {"unzip -q"},
                                       {{"zip_unzip of 65,536 one-byte entries",
                                         "BM_UnzipEngine/iterations:3/real_time",
                                         {"BM_UnzipInfoZip/iterations:3/real_time"}}}};
    return table;
}
