// The engine clock (microseconds since start-up) and the sleep used by frame pacing and the
// job workers.
#pragma once

#include <atomic>
#include <cstdint>

struct ClockState {
    int64_t timingStart = 0;   // the clock base, wall-clock microseconds
    int32_t sleepMargin = 10;  // milliseconds a precise sleep spins rather than sleeps
};
extern ClockState g_Clock;

// Records the clock base; called once by the start-up hooks.
void Timing_Init();
// Microseconds since the clock base.
int64_t Timing_Time();
// Nothing for 0 or less; at most 3 seconds. A precise sleep sleeps up to the margin and spins
// the rest.
void Timing_Sleep(int64_t microseconds, bool precise);

// A clock driven by hand, for programs that run frames without real time (tests, benchmarks):
// while it is on, Timing_Time answers its value and Timing_Sleep moves it on by the (clamped)
// duration instead of sleeping. Other threads (the job workers, the audio threads) read and move
// it too, so its fields are atomic.
struct ManualClock {
    std::atomic<bool> on{false};
    std::atomic<int64_t> now{0};
    std::atomic<int64_t> slept{0};  // microseconds slept since it was switched on
    std::atomic<int32_t> sleeps{0};

    ManualClock() = default;
    ManualClock(const ManualClock& other) { *this = other; }
    ManualClock& operator=(const ManualClock& other) {
        now = other.now.load();
        slept = other.slept.load();
        sleeps = other.sleeps.load();
        on = other.on.load();
        return *this;
    }
};
extern ManualClock g_ManualClock;
void Timing_UseManualClock(bool on, int64_t start = 0);
void Timing_AdvanceManualClock(int64_t microseconds);
