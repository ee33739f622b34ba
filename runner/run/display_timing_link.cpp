/*
 * Points g_DisplayTimingLink at two g_FrameTiming fields, so later changes are seen through it.
 */
#include "runner/run/display_timing_link.h"

#include "runner/builtins/window_builtins.h"
#include "runner/run/main_loop.h"

void LinkDisplayTiming() {
    g_DisplayTimingLink = DisplayTimingLink{&g_FrameTiming.useSleepTiming, &g_FrameTiming.displayRefresh};
}
