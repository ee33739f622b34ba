/*
 * Works off the pending count one step per call: 3 gives two partial resets, then the full one.
 */
#include "runner/render/display_options.h"

#include "runner/render/device_start.h"
#include "runner/render/device_state.h"

DisplayOptions g_DisplayOptions;

void DisplayOptions_ApplyPendingReset() {
    if (g_DisplayOptions.doReset >= 2) {
        GR_D3D_PartialReset();
        --g_DisplayOptions.doReset;
    } else if (g_DisplayOptions.doReset == 1) {
        GR_D3D_Reset();
        g_DisplayOptions.doReset = 0;
    }
}
