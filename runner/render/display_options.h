// The display settings scripts change between frames: a pending renderer reset, which the main
// loop carries out before its next step, and the anti-aliasing of vector sprites.
#pragma once

#include <cstdint>

struct DisplayOptions {
    int32_t doReset = 0;        // g_DoReset: 1 a full reset due, 2 or more partial resets due
    bool swfAA = false;         // g_SWF_AA
    float aaExtraScale = 1.0f;  // g_AA_extrascale, 0 to 1
};
extern DisplayOptions g_DisplayOptions;

// Carries out the pending resets: a value above 1 makes one partial reset and counts down, 1 makes
// the full reset and clears it.
void DisplayOptions_ApplyPendingReset();
