#include "runner/platform/frame_pacer.h"

#include <cerrno>
#include <ctime>

FramePacer g_FramePacer;

namespace {

constexpr int64_t kMicroseconds = 1000000;
constexpr int64_t kSpinMargin = 2000;

int64_t Now() {
    return g_FramePacer.clock != nullptr ? g_FramePacer.clock() : Pacer_MonotonicNow();
}

void SleepUntil(int64_t deadline) {
    if (g_FramePacer.sleepUntil != nullptr) {
        g_FramePacer.sleepUntil(deadline);
    } else {
        Pacer_SleepUntil(deadline);
    }
}

}  // namespace

int64_t Pacer_MonotonicNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kMicroseconds + now.tv_nsec / 1000;
}

void Pacer_SleepUntil(int64_t deadline) {
    timespec when;
    when.tv_sec = static_cast<time_t>(deadline / kMicroseconds);
    when.tv_nsec = static_cast<long>((deadline % kMicroseconds) * 1000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
    }
}

void FramePacer_Start(double refresh) {
    FramePacer_SetRefresh(refresh);
    g_FramePacer.t0 = Now();
    g_FramePacer.lastVSync = 0;
}

void FramePacer_SetRefresh(double refresh) {
    if (refresh > 0.0) g_FramePacer.refresh = refresh;
}

int64_t FramePacer_Period() {
    double refresh = g_FramePacer.refresh > 0.0 ? g_FramePacer.refresh : kDefaultRefreshRate;
    return static_cast<int64_t>(static_cast<double>(kMicroseconds) / refresh);
}

int32_t FramePacer_CurrentVSync() {
    int64_t elapsed = Now() - g_FramePacer.t0;
    if (elapsed < 0) return 0;
    return static_cast<int32_t>(elapsed / FramePacer_Period());
}

void WaitForVBlank(int32_t intervals, int64_t (*cleanUp)(int64_t budget)) {
    if (g_FramePacer.swapPaces) {
        g_LastVSync = FramePacer_CurrentVSync();
        return;
    }
    int32_t target = g_LastVSync + intervals;
    int64_t period = FramePacer_Period();
    int32_t current = FramePacer_CurrentVSync();
    int64_t blank = g_FramePacer.t0 + static_cast<int64_t>(target) * period;
    if (target - current >= 2 && cleanUp != nullptr) {
        int64_t budget = period * (target - current - 1) - kSpinMargin;
        if (budget > 0) cleanUp(budget);
    }
    int64_t wake = blank - kSpinMargin;
    if (Now() < wake) SleepUntil(wake);
    while (FramePacer_CurrentVSync() < target) {
    }
    g_LastVSync = FramePacer_CurrentVSync();
}

void FramePacer_Presented() {
    if (!g_FramePacer.swapPaces) return;
    int64_t period = FramePacer_Period();
    g_FramePacer.t0 = Now() - static_cast<int64_t>(g_LastVSync + 1) * period;
}
