// The game's boot: from the start of a process to the first frame of the menu room, on the
// development data set, against reading game.ios from disk (the floor: every start reads it).
// Each iteration starts this program again as a child that loads the game, steps it until the
// menu room has run one frame and exits; the reference reads the whole file into memory. A table
// of nanoseconds per start and the boot/read ratio follows the usual output
// (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "tests/support/play_harness.h"

extern char** environ;

namespace {
constexpr const char kChildVariable[] = "ZV_BOOT_BENCH_CHILD";
const std::string kGame = std::string(ZV_DEVDATA_OUTPUT) + "/game.ios";

// The child: boots to the menu room's first frame and ends the process there. It is a benchmark
// of its own, registered only in the child (started with the variable set and a filter naming
// it), so that it runs once the engine's start-up has made its static state.
void BM_ChildBoot(benchmark::State& state) {
    for (auto _ : state) {
    }
    int status = 1;
    {
        PlayHarness play;
        if (play.Start(kGame) && play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0) {
            play.Step();
            status = 0;
        }
    }
    _exit(status);
}
[[maybe_unused]] const bool g_childRegistered =
    getenv(kChildVariable) != nullptr &&
    benchmark::RegisterBenchmark("BM_ChildBoot", BM_ChildBoot)->Iterations(1);

std::string SelfPath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

void BM_BootToMenu(benchmark::State& state) {
    std::string self = SelfPath();
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.push_back(std::string(kChildVariable) + "=1");
    environment.emplace_back("SDL_VIDEODRIVER=offscreen");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = "--benchmark_filter=BM_ChildBoot";
    char* argv[] = {self.data(), filter.data(), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("the child could not start");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child did not reach the menu room");
            return;
        }
    }
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGameFile(benchmark::State& state) {
    // As the runner reads it: the size first, then the whole file in one read.
    for (auto _ : state) {
        std::ifstream in(kGame, std::ios::binary | std::ios::ate);
        std::vector<char> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
        if (bytes.empty() || !in) state.SkipWithError("no game.ios");
    }
}
BENCHMARK(BM_ReadGameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per start",
        {"read game.ios"},
        {{"boot to the menu room", "BM_BootToMenu/real_time", {"BM_ReadGameFile/real_time"}}}};
    return table;
}
