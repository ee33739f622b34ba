// The operating-system builtins and the state they keep: the pause flags (raised by the
// application when the window loses focus), the GUI layer's size settings, the application
// surface switch and the video player's status. The virtual keys and the input sink are the
// input layer's (runner/builtins/input_builtins.h).
#pragma once

#include <cstdint>

struct GuiLayerSettings {
    int32_t width = -1;  // -1: follow the application surface
    int32_t height = -1;
    bool maximise = false;
    float xOffset = 2147483648.0f;  // 2147483648: not set
    float yOffset = 2147483648.0f;
    float xScale = 1;
    float yScale = 1;
};

// Minimal form of what the drawing and video layers will own: the GUI layer's settings and
// screen-to-GUI matrix, the application surface switch and the video player's status are kept
// here until those layers take them over.
struct PlatformBuiltinState {
    bool pauseRaised = false;
    bool paused = false;
    GuiLayerSettings gui;
    float screenToGui[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool applicationSurfaceEnabled = true;
    int32_t videoStatus = 0;
    // The display's resolution, from the platform's back end (installed by the runner).
    float (*dpiX)() = nullptr;
    float (*dpiY)() = nullptr;
};
extern PlatformBuiltinState g_PlatformBuiltins;

// Once per frame: a raised pause becomes the paused flag for exactly one frame.
void UpdateZorvoFunctions();
void QuitZorvoFunctions();
