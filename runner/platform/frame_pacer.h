// The frame pacer in place of a display link: vertical blanks counted from the monotonic clock.
// The blank count is floor((now - t0) / P) with P = 1,000,000 / refresh rate microseconds,
// computed when read (no thread). WaitForVBlank(n) waits for blank g_LastVSync + n: it spends the
// time up to one blank before on the clean-up budget, sleeps (absolute, on the monotonic clock)
// until 2 ms before the blank and spins the rest; g_LastVSync then becomes the blank reached, so a
// late frame does not try to catch up.
//
// When presenting a frame itself waits for the blank (a swap interval that blocks), the pacer does
// not wait as well: WaitForVBlank only takes the count, and each present re-anchors t0.
#pragma once

#include <cstdint>

constexpr double kDefaultRefreshRate = 60.0;

struct FramePacer {
    double refresh = kDefaultRefreshRate;  // g_DisplayRefresh, Hz
    int64_t t0 = 0;                        // the anchor, monotonic microseconds
    int32_t lastVSync = 0;                 // g_LastVSync
    bool swapPaces = false;                // presenting waits for the blank
    // The clock and the absolute sleep (monotonic microseconds); tests replace them.
    int64_t (*clock)() = nullptr;
    void (*sleepUntil)(int64_t deadline) = nullptr;
};
extern FramePacer g_FramePacer;
inline int32_t& g_LastVSync = g_FramePacer.lastVSync;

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
