// The wide player (tests/game/wide_player.h) for as long as asked: for each seed of a range, a
// fresh start of the game played for the frames asked, runs after runs. Every 1,000 frames it
// prints the frames a second of those frames and the resident memory; at each seed's end, what
// the play met and the counts at each visit of the title menu. Any fault ends it with status 1.
//
//     build/release/bench/wide_play [--seeds FIRST-LAST] [--frames N]    (default 1-1, 20000)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "tests/game/wide_player.h"

namespace {

struct Options {
    uint32_t first = 1, last = 1;
    int64_t frames = 20000;
};
Options g_options;

constexpr int64_t kReportEvery = 1000;

bool ParseOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            const char* range = argv[++i];
            char* end = nullptr;
            g_options.first = static_cast<uint32_t>(std::strtoul(range, &end, 10));
            g_options.last =
                *end == '-' ? static_cast<uint32_t>(std::strtoul(end + 1, nullptr, 10)) : g_options.first;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            g_options.frames = std::strtoll(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--seeds FIRST-LAST] [--frames N]\n", argv[0]);
            return false;
        }
    }
    return g_options.frames > 0 && g_options.last >= g_options.first;
}

TEST(WidePlay, SeedsForTheFramesAsked) {
    for (uint32_t seed = g_options.first; seed <= g_options.last; ++seed) {
        PlayHarness play;
        WidePlayer player(play, seed);
        ASSERT_TRUE(player.Boot());
        const std::string prefix = "wide play, seed " + std::to_string(seed) + ": ";
        for (int64_t done = 0; done < g_options.frames && player.Faults().empty(); done += kReportEvery) {
            const auto started = std::chrono::steady_clock::now();
            const int64_t frames = std::min(kReportEvery, g_options.frames - done);
            player.Play(frames);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("%sframes %lld to %lld: %.0f frames a second, %ld kB resident\n", prefix.c_str(),
                        static_cast<long long>(done), static_cast<long long>(done + frames),
                        seconds > 0 ? static_cast<double>(frames) / seconds : 0.0, WidePlayer::ResidentKb());
            std::fflush(stdout);
        }
        std::printf("%s", player.Report(prefix).c_str());
        for (const std::string& fault : player.Faults()) ADD_FAILURE() << "seed " << seed << ": " << fault;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // As the test programs start: the silent audio driver, one rasteriser thread, two job workers,
    // and the engine's memory manager first.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "1", 0);
    setenv(kJobWorkersVariable, "2", 0);
    MemoryManager::Init();
    testing::InitGoogleTest(&argc, argv);
    if (!ParseOptions(argc, argv)) return 2;
    return RUN_ALL_TESTS();
}
