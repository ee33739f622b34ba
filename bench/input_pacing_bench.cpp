// Input latency and frame pacing of the application loop.
//
// Input latency: a key-down pushed onto SDL's queue, then turns of the application loop in the
// running state (SDL's events drained into the view, one engine step that refreshes the input
// state) until a step reports the key pressed. The time is from the push to that step; the
// "steps" counter is the most turns any key needed (1: always the next step). Reference: SDL's
// own queue, the same push taken back by SDL_PollEvent.
//
// Frame pacing: 60 Hz frames of an OpenGL window presented with SDL_GL_SwapWindow (swap interval
// 0, so the pacing is the loop's own). The engine waits with the frame pacer; the reference is a
// plain loop that sleeps with SDL_Delay until the next frame's due time. Each run's time is the
// 99th percentile of |frame interval - period| (the jitter), the counters its median and maximum.
// The processor time the waits take (the thread's, over the run's 600 frames) is reported per
// frame as a benchmark of its own, and per 10 seconds in the counter wait_cpu_s.
// SDL_VIDEODRIVER picks the display (offscreen when unset and there is no X display).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/runner_state.h"
#include "runner/platform/frame_pacer.h"
#include "runner/platform/input_state.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/sdl_input.h"
#include "runner/platform/sdl/sdl_platform.h"
#include "runner/platform/view_input.h"
#include "runner/platform/window_services.h"
#include "runner/run/application.h"

namespace {

constexpr int kKeysPerRun = 64;
// In brief (bench_main.h) half a second of frames and a few runs.
const bool kBrief = BenchBrief();
const int kFramesPerRun = kBrief ? 30 : 600;  // ten seconds at 60 Hz
constexpr double kRefresh = 60.0;
constexpr SDL_Scancode kKey = SDL_SCANCODE_A;
constexpr int32_t kKeyCode = 65;

bool StartVideo() {
    if (getenv("SDL_VIDEODRIVER") == nullptr && getenv("DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // The GL library stays loaded for the program, as in a runner's one window: SDL unloads it
    // with the last GL window otherwise, and the driver's blocks then show as leaks of an unknown
    // module that the driver's suppression cannot name.
    static const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    return loaded;
}

SDL_Event KeyEvent(uint32_t type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = kKey;
    return event;
}

void DropQueuedEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

int32_t g_stepsSeen = 0;
void CountingStep() {
    IO_Start_Step();
    ++g_stepsSeen;
}

void Engine_KeyToStep(benchmark::State& state) {
    if (!StartVideo()) {
        BenchCannotRun(state, SDL_GetError());
        return;
    }
    g_ApplicationServices = ApplicationServices{};
    g_ApplicationServices.process = CountingStep;
    // The loop's events come through the SDL back end's pump, as in the runner.
    g_WindowBackend.pumpEvents = Sdl_PumpEvents;
    g_InputState = InputState{};
    View_Reset();
    Sdl_ResetInput();
    IO_Init();
    DropQueuedEvents();
    g_RunnerState.running = true;
    enterState(kStateRunning);
    int32_t mostSteps = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int k = 0; k < kKeysPerRun; ++k) {
            SDL_Event down = KeyEvent(SDL_KEYDOWN);
            int64_t start = Pacer_MonotonicNow();
            SDL_PushEvent(&down);
            int32_t steps = 0;
            do {
                Application_Turn();
                ++steps;
            } while (!IO_Key_Pressed(kKeyCode) && steps < 100);
            seconds += static_cast<double>(Pacer_MonotonicNow() - start) * 1e-6;
            mostSteps = std::max(mostSteps, steps);
            SDL_Event up = KeyEvent(SDL_KEYUP);
            SDL_PushEvent(&up);
            Application_Turn();
        }
        state.SetIterationTime(seconds);
    }
    state.counters["steps"] = mostSteps;
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
    IO_Quit();
    g_RunnerState.running = false;
    g_Application.engineState = 0;
    g_ApplicationServices = ApplicationServices{};
}
BENCHMARK(Engine_KeyToStep)->UseManualTime()->Iterations(kBrief ? 2 : 200)->Unit(benchmark::kMicrosecond);

// SDL's queue alone: the pushed key-down polled back.
void SDL_PushToPoll(benchmark::State& state) {
    if (!StartVideo()) {
        BenchCannotRun(state, SDL_GetError());
        return;
    }
    DropQueuedEvents();
    for (auto _ : state) {
        double seconds = 0;
        for (int k = 0; k < kKeysPerRun; ++k) {
            SDL_Event down = KeyEvent(SDL_KEYDOWN);
            int64_t start = Pacer_MonotonicNow();
            SDL_PushEvent(&down);
            SDL_Event event;
            bool seen = false;
            while (!seen && SDL_PollEvent(&event))
                seen = event.type == SDL_KEYDOWN && event.key.keysym.scancode == kKey;
            seconds += static_cast<double>(Pacer_MonotonicNow() - start) * 1e-6;
            SDL_Event up = KeyEvent(SDL_KEYUP);
            SDL_PushEvent(&up);
            DropQueuedEvents();
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
}
BENCHMARK(SDL_PushToPoll)->UseManualTime()->Iterations(kBrief ? 2 : 200)->Unit(benchmark::kMicrosecond);

// A window with its context and a swap interval of 0; the frames it presents.
class PacedWindow {
public:
    PacedWindow() {
        if (!StartVideo()) return;
        GL_SetWindowAttributes(true);
        m_window = SDL_CreateWindow("pacing", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 240,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) return;
        m_context = GL_CreateContext(m_window);
        if (m_context != nullptr) SDL_GL_SetSwapInterval(0);
    }
    ~PacedWindow() {
        GL_DeleteContext(m_context);
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
    }
    PacedWindow(const PacedWindow&) = delete;
    PacedWindow& operator=(const PacedWindow&) = delete;
    bool Ready() const { return m_context != nullptr; }
    void Present() const { SDL_GL_SwapWindow(m_window); }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

// |interval - period| of each frame after the first, sorted.
std::vector<double> Jitter(const std::vector<int64_t>& stamps, int64_t period) {
    std::vector<double> jitter;
    for (size_t i = 1; i < stamps.size(); ++i)
        jitter.push_back(std::fabs(static_cast<double>(stamps[i] - stamps[i - 1] - period)));
    std::sort(jitter.begin(), jitter.end());
    return jitter;
}

void ReportJitter(benchmark::State& state, const std::vector<double>& all) {
    std::vector<double> sorted = all;
    if (sorted.empty()) return;
    std::sort(sorted.begin(), sorted.end());
    state.counters["p50_us"] = sorted[sorted.size() / 2];
    state.counters["max_us"] = sorted.back();
}

// The calling thread's processor time, microseconds.
int64_t ThreadProcessorTime() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Processor microseconds per frame that the waits took, of the engine's pacer and of the plain
// loop (the last run's).
double g_waitProcessor[2];

template <typename Wait>
void PacedFrames(benchmark::State& state, Wait wait, double& waitProcessor) {
    PacedWindow window;
    if (!window.Ready()) {
        BenchCannotRun(state, SDL_GetError());
        return;
    }
    const int64_t period = static_cast<int64_t>(1e6 / kRefresh);
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<int64_t> stamps;
        stamps.reserve(kFramesPerRun + 1);
        wait(true);
        int64_t waiting = 0;
        for (int f = 0; f <= kFramesPerRun; ++f) {
            int64_t before = ThreadProcessorTime();
            wait(false);
            waiting += ThreadProcessorTime() - before;
            stamps.push_back(Pacer_MonotonicNow());
            window.Present();
        }
        waitProcessor = static_cast<double>(waiting) / (kFramesPerRun + 1);
        std::vector<double> jitter = Jitter(stamps, period);
        all.insert(all.end(), jitter.begin(), jitter.end());
        double p99 = jitter[std::min(jitter.size() - 1, jitter.size() * 99 / 100)];
        state.SetIterationTime(p99 * 1e-6);
    }
    ReportJitter(state, all);
    state.counters["wait_cpu_s"] = waitProcessor * kRefresh * 10 / 1e6;
}

void Engine_PacerJitter(benchmark::State& state) {
    g_FramePacer = FramePacer{};
    PacedFrames(
        state,
        [](bool start) {
            if (start) {
                FramePacer_Start(kRefresh);
                return;
            }
            WaitForVBlank(1);
        },
        g_waitProcessor[0]);
}
BENCHMARK(Engine_PacerJitter)->UseManualTime()->Iterations(2)->Unit(benchmark::kMicrosecond);

// The plain loop: sleep in whole milliseconds up to the next frame's due time.
void SDL_SwapAndDelayJitter(benchmark::State& state) {
    int64_t due = 0;
    PacedFrames(
        state,
        [&due](bool start) {
            const int64_t period = static_cast<int64_t>(1e6 / kRefresh);
            if (start) {
                due = Pacer_MonotonicNow();
                return;
            }
            due += period;
            int64_t left = due - Pacer_MonotonicNow();
            if (left > 0) SDL_Delay(static_cast<uint32_t>(left / 1000));
        },
        g_waitProcessor[1]);
}
BENCHMARK(SDL_SwapAndDelayJitter)->UseManualTime()->Iterations(2)->Unit(benchmark::kMicrosecond);

// The waits' processor time per frame as benchmarks of their own, so the table lists them.
void Engine_PacerWaitProcessor(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(g_waitProcessor[0] * 1e-6);
}
void SDL_DelayWaitProcessor(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(g_waitProcessor[1] * 1e-6);
}
BENCHMARK(Engine_PacerWaitProcessor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SDL_DelayWaitProcessor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns (per key; p99 jitter per run)",
                                       {"reference"},
                                       {
                                           {"key-down to the step that reports it",
                                            "Engine_KeyToStep/iterations:200/manual_time",
                                            {"SDL_PushToPoll/iterations:200/manual_time"}},
                                           {"60 Hz frame-interval jitter, p99",
                                            "Engine_PacerJitter/iterations:2/manual_time",
                                            {"SDL_SwapAndDelayJitter/iterations:2/manual_time"}},
                                           {"processor time of a frame's wait",
                                            "Engine_PacerWaitProcessor/iterations:1/manual_time",
                                            {"SDL_DelayWaitProcessor/iterations:1/manual_time"}},
                                       }};
    return table;
}
