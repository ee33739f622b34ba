/*
 * Supplies time relative to a recorded base and sleeps against it, or against a hand-driven clock
 * while that is switched on. Timing_Init must run first for real times to count from start-up.
 */
#include "runner/platform/timing.h"

#include <sys/time.h>
#include <unistd.h>

namespace {
int64_t WallClockMicroseconds() {
    timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_usec;
}
constexpr int64_t kLongestSleep = 3000000;
}  // namespace

ClockState g_Clock;
ManualClock g_ManualClock;

void Timing_Init() {
    g_Clock.timingStart = WallClockMicroseconds();
}

int64_t Timing_Time() {
    if (g_ManualClock.on.load(std::memory_order_acquire))
        return g_ManualClock.now.load(std::memory_order_relaxed);
    return WallClockMicroseconds() - g_Clock.timingStart;
}

void Timing_Sleep(int64_t microseconds, bool precise) {
    if (microseconds <= 0) return;
    if (microseconds > kLongestSleep) microseconds = kLongestSleep;
    if (g_ManualClock.on) {
        // The clamped duration is added, so one call moves the clock by 3 seconds at most.
        g_ManualClock.now += microseconds;
        g_ManualClock.slept += microseconds;
        ++g_ManualClock.sleeps;
        return;
    }
    if (!precise) {
        usleep(static_cast<useconds_t>(microseconds));
        return;
    }
    int64_t start = Timing_Time();
    int64_t margin = static_cast<int64_t>(g_Clock.sleepMargin) * 1000;
    // With the default margin of 10 ms, a precise 16000 microsecond sleep gives usleep 6000 and
    // spins for what is left.
    if (microseconds > margin) usleep(static_cast<useconds_t>(microseconds - margin));
    // The wall clock can be set back; `now >= start` then ends the spin instead of prolonging it.
    for (int64_t now = Timing_Time(); now < start + microseconds && now >= start; now = Timing_Time()) {
    }
}

void Timing_UseManualClock(bool on, int64_t start) {
    // The time first: a thread that sees the clock on reads the time it starts at.
    g_ManualClock.on.store(false, std::memory_order_release);
    g_ManualClock.now = start;
    g_ManualClock.slept = 0;
    g_ManualClock.sleeps = 0;
    g_ManualClock.on.store(on, std::memory_order_release);
}

// Moves the time only; the slept and sleeps figures count Timing_Sleep calls.
void Timing_AdvanceManualClock(int64_t microseconds) {
    g_ManualClock.now += microseconds;
}
