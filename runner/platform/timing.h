// The engine clock (microseconds since start-up) and the sleep used by frame pacing and the
// job workers. Minimal set for now: the timing sources join them with the rest of the library.
#pragma once

#include <cstdint>

extern int64_t g_TimingStart;  // the clock base, wall-clock microseconds
extern int32_t g_SleepMargin;  // milliseconds a precise sleep spins rather than sleeps

// Records the clock base; called once by the start-up hooks.
void Timing_Init();
// Microseconds since the clock base.
int64_t Timing_Time();
// Nothing for 0 or less; at most 3 seconds. A precise sleep sleeps up to the margin and spins
// the rest.
void Timing_Sleep(int64_t microseconds, bool precise);
