// The game's boot: from the start of a process to the first frame of the menu room, on the
// development data set, against reading game.ios from disk (the floor: every start reads it).
// Each iteration starts this program again as a child that loads the game, steps it until the
// menu room has run one frame and exits. Three references: reading the whole file into memory, a
// child of the same program that only reads the file and exits (what any start of this executable
// costs before the game's own work), and a child that reads the file and makes the game's kind of
// window and OpenGL context with SDL alone and exits (what no engine code can avoid before its
// first frame). Every iteration first drops the file from the page cache, so boot and references
// read it from the disk alike. A table of nanoseconds per
// start and the ratios follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "bench/support/bench_main.h"
#include "runner/platform/sdl/gl_context.h"
#include "tests/support/play_harness.h"

extern char** environ;

namespace {
constexpr const char kChildVariable[] = "ZV_BOOT_BENCH_CHILD";
// The file a child writes its main thread's processor time to (nanoseconds), when set.
constexpr const char kReportVariable[] = "ZV_BOOT_BENCH_REPORT";
const std::string kGame = std::string(ZV_DEVDATA_OUTPUT) + "/game.ios";

// Asks the kernel to forget the file's cached pages, so that the next read goes to the disk.
void DropFromPageCache(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// As the runner reads it: the size first, then the whole file in one read. False without a file.
bool ReadGameFile() {
    std::ifstream in(kGame, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
    return !bytes.empty() && static_cast<bool>(in);
}

// A child's main thread's processor time so far, to the file the parent named.
void ReportMainThreadTime() {
    timespec main{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &main);
    if (const char* report = getenv(kReportVariable); report != nullptr) {
        if (FILE* file = fopen(report, "w"); file != nullptr) {
            fprintf(file, "%lld\n", static_cast<long long>(main.tv_sec) * 1000000000LL + main.tv_nsec);
            fclose(file);
        }
    }
}

// The child: boots to the menu room's first frame and ends the process there. It is a benchmark
// of its own, registered only in the child (started with the variable set and a filter naming
// it), so that it runs once the engine's start-up has made its static state.
void BM_ChildBoot(benchmark::State& state) {
    for (auto _ : state) {
    }
    int status = 1;
    {
        PlayHarness play;
        play.DrawFrames();
        if (play.Start(kGame) && play.StepUntil([&] { return play.RoomIndex() == 2; }, 200) >= 0) {
            play.Step();
            status = 0;
        }
    }
    ReportMainThreadTime();
    _exit(status);
}
// The other child: reads the file and ends.
void BM_ChildRead(benchmark::State& state) {
    for (auto _ : state) {
    }
    _exit(ReadGameFile() ? 0 : 1);
}
// The third child: reads the file, then makes a hidden window of the harness's first size with the
// attributes the engine asks for, and an OpenGL context current on it (Mesa's software
// rasteriser, as the harness has it), and ends.
void BM_ChildBareContext(benchmark::State& state) {
    for (auto _ : state) {
    }
    bool read = ReadGameFile();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(1);
    GL_SetWindowAttributes(true);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    bool made = read && context != nullptr && SDL_GL_MakeCurrent(window, context) == 0;
    ReportMainThreadTime();
    _exit(made ? 0 : 1);
}
[[maybe_unused]] const bool g_childRegistered =
    getenv(kChildVariable) != nullptr &&
    benchmark::RegisterBenchmark("BM_ChildBoot", BM_ChildBoot)->Iterations(1) &&
    benchmark::RegisterBenchmark("BM_ChildRead", BM_ChildRead)->Iterations(1) &&
    benchmark::RegisterBenchmark("BM_ChildBareContext", BM_ChildBareContext)->Iterations(1);

std::string SelfPath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// Starts this program as a child running the named child benchmark, once per iteration; the
// file leaves the page cache before each start. Besides the wall time, the counters give each
// child's processor time (all threads, and the main thread alone where the child reports it) in
// milliseconds: figures that the machine's load moves less.
void RunChildren(benchmark::State& state, const char* child, const char* failure) {
    std::string self = SelfPath();
    std::string report = "/tmp/zv_boot_bench_" + std::to_string(getpid());
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.push_back(std::string(kChildVariable) + "=1");
    environment.push_back(std::string(kReportVariable) + "=" + report);
    environment.emplace_back("SDL_VIDEODRIVER=offscreen");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--benchmark_filter=^") + child + "/";
    char* argv[] = {self.data(), filter.data(), nullptr};
    double processMs = 0, mainMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DropFromPageCache(kGame);
        state.ResumeTiming();
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            BenchCannotRun(state, "the child could not start");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            BenchCannotRun(state, failure);
            return;
        }
        processMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
        long long mainNs = 0;
        if (FILE* file = fopen(report.c_str(), "r"); file != nullptr) {
            if (fscanf(file, "%lld", &mainNs) != 1) mainNs = 0;
            fclose(file);
            unlink(report.c_str());
        }
        mainMs += static_cast<double>(mainNs) * 1e-6;
    }
    auto runs = static_cast<double>(state.iterations());
    state.counters["child_cpu_ms"] = processMs / runs;
    if (mainMs > 0) state.counters["main_thread_cpu_ms"] = mainMs / runs;
}

void BM_BootToMenu(benchmark::State& state) {
    RunChildren(state, "BM_ChildBoot", "the child did not reach the menu room");
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartAndReadGameFile(benchmark::State& state) {
    RunChildren(state, "BM_ChildRead", "the child did not read game.ios");
}
BENCHMARK(BM_StartAndReadGameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartReadAndMakeContext(benchmark::State& state) {
    RunChildren(state, "BM_ChildBareContext", "the child did not make its OpenGL context");
}
BENCHMARK(BM_StartReadAndMakeContext)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGameFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DropFromPageCache(kGame);
        state.ResumeTiming();
        if (!ReadGameFile()) BenchCannotRun(state, "no game.ios");
    }
}
BENCHMARK(BM_ReadGameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns per start",
                                       {"read game.ios", "start and read", "bare context"},
                                       {{"boot to the menu room",
                                         "BM_BootToMenu/real_time",
                                         {"BM_ReadGameFile/real_time", "BM_StartAndReadGameFile/real_time",
                                          "BM_StartReadAndMakeContext/real_time"}}}};
    return table;
}
