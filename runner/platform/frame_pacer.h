// The frame pacer in place of a display link: vertical blanks counted from the monotonic clock.
// The blank count is floor((now - t0) / P) with P = 1,000,000 / refresh rate microseconds,
// computed when read (no thread). WaitForVBlank(n) waits for blank g_LastVSync + n: it spends the
// time up to one blank before (less 2 ms) on the clean-up budget, sleeps (absolute, on the
// monotonic clock, with the least timer slack) until a short margin before the blank and spins
// the rest; g_LastVSync then becomes the blank reached, so a late frame does not try to catch up.
// The margin follows how late the recent sleeps woke (the 95th percentile of the last 64), so an
// idle game sleeps nearly all of every frame and still leaves its wait on time; a wake later than
// that (the scheduler preempting the thread on a busy machine) is not worth spinning for.
//
// When presenting a frame itself waits for the blank (a swap interval that blocks), the pacer does
// not wait as well: WaitForVBlank only takes the count, and each present re-anchors t0.
#pragma once

#include <cstdint>

constexpr double kDefaultRefreshRate = 60.0;
// The spin before a blank, microseconds: at least and at most, and what it starts at.
constexpr int64_t kLeastSpinMargin = 30;
constexpr int64_t kMostSpinMargin = 1000;
constexpr int64_t kInitialSpinMargin = 500;
// The late wakes remembered, and the one of them (in rising order) the margin takes, plus this.
constexpr int32_t kLateWakes = 64;
constexpr int32_t kLateWakeRank = 60;
constexpr int64_t kSpinMarginSlack = 20;

struct FramePacer {
    double refresh = kDefaultRefreshRate;     // g_DisplayRefresh, Hz
    int64_t t0 = 0;                           // the anchor, monotonic microseconds
    int32_t lastVSync = 0;                    // g_LastVSync
    bool swapPaces = false;                   // presenting waits for the blank
    int64_t spinMargin = kInitialSpinMargin;  // the wait spins this long before the blank
    int64_t lateWakes[kLateWakes] = {};       // how late the recent sleeps woke, microseconds
    int32_t lateWakeCount = 0;                // sleeps so far (the ring's next entry, modulo)
    // The clock and the absolute sleep (monotonic microseconds); tests replace them.
    int64_t (*clock)() = nullptr;
    void (*sleepUntil)(int64_t deadline) = nullptr;
};
extern FramePacer g_FramePacer;

// The monotonic clock in microseconds, and an absolute sleep on it.
int64_t Pacer_MonotonicNow();
void Pacer_SleepUntil(int64_t deadline);
// Starts counting at now; a rate of 0 or less (unknown) keeps 60 Hz.
void FramePacer_Start(double refresh);
void FramePacer_SetRefresh(double refresh);
// The period in microseconds.
int64_t FramePacer_Period();
// g_CurrVSync: blanks since t0.
int32_t FramePacer_CurrentVSync();
// Waits for blank g_LastVSync + intervals. `cleanUp` (may be null) spends a budget of microseconds
// and answers what it did not spend.
void WaitForVBlank(int32_t intervals, int64_t (*cleanUp)(int64_t budget) = nullptr);
// A present that waited for the blank: t0 moves so that the blank is now.
void FramePacer_Presented();
