#include "runner/platform/frame_pacer.h"

#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

FramePacer g_FramePacer;

namespace {

constexpr int64_t kMicroseconds = 1000000;
// The clean-up work stops this long before the period ahead of the blank.
constexpr int64_t kCleanUpMargin = 2000;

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

// A sleep that woke `late` microseconds after its deadline: the margin becomes a high percentile
// of the recent wakes' lateness (until the ring is full, the largest so far).
void AdaptSpinMargin(int64_t late) {
    FramePacer& pacer = g_FramePacer;
    pacer.lateWakes[pacer.lateWakeCount % kLateWakes] = late < 0 ? 0 : late;
    ++pacer.lateWakeCount;
    int32_t count = pacer.lateWakeCount < kLateWakes ? pacer.lateWakeCount : kLateWakes;
    int64_t sorted[kLateWakes];
    std::copy(pacer.lateWakes, pacer.lateWakes + count, sorted);
    int32_t rank = count < kLateWakes ? count - 1 : kLateWakeRank;
    std::nth_element(sorted, sorted + rank, sorted + count);
    int64_t margin = sorted[rank] + kSpinMarginSlack;
    pacer.spinMargin = std::clamp(margin, kLeastSpinMargin, kMostSpinMargin);
}

}  // namespace

int64_t Pacer_MonotonicNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kMicroseconds + now.tv_nsec / 1000;
}

void Pacer_SleepUntil(int64_t deadline) {
    // The kernel may otherwise let a timed sleep run 50 µs past its deadline (the thread's timer
    // slack), to merge wake-ups: the pacer asks for the least, once per thread.
    thread_local bool tightSlack = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)tightSlack;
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
        g_FramePacer.lastVSync = FramePacer_CurrentVSync();
        return;
    }
    int32_t target = g_FramePacer.lastVSync + intervals;
    int64_t period = FramePacer_Period();
    int32_t current = FramePacer_CurrentVSync();
    int64_t blank = g_FramePacer.t0 + static_cast<int64_t>(target) * period;
    if (target - current >= 2 && cleanUp != nullptr) {
        int64_t budget = period * (target - current - 1) - kCleanUpMargin;
        if (budget > 0) cleanUp(budget);
    }
    int64_t wake = blank - g_FramePacer.spinMargin;
    if (Now() < wake) {
        SleepUntil(wake);
        AdaptSpinMargin(Now() - wake);
    }
    while (FramePacer_CurrentVSync() < target) {
    }
    g_FramePacer.lastVSync = FramePacer_CurrentVSync();
}

void FramePacer_Presented() {
    if (!g_FramePacer.swapPaces) return;
    int64_t period = FramePacer_Period();
    g_FramePacer.t0 = Now() - static_cast<int64_t>(g_FramePacer.lastVSync + 1) * period;
}
