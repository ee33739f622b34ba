#include "runner/render/display_options.h"

#include "runner/render/device_state.h"

DisplayOptions g_DisplayOptions;

void DisplayOptions_ApplyPendingReset() {
    if (g_DoReset >= 2) {
        GR_D3D_PartialReset();
        --g_DoReset;
    } else if (g_DoReset == 1) {
        GR_D3D_Reset();
        g_DoReset = 0;
    }
}
