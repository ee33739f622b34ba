// The operating-system builtins and the state they keep: the pause flags (raised by the
// application when the window loses focus). The GUI layer's settings and the application surface
// switch are the drawing's (render/gui_view.h, render/window_views.h), the video the player's
// (audio/video_playback.h); the virtual keys and the input sink are the input layer's
// (runner/builtins/input_builtins.h).
#pragma once

#include <cstdint>

// The operating system's side of the builtins: the pause flags (raised when the window loses
// focus) and the display's resolution.
struct PlatformBuiltinState {
    bool pauseRaised = false;
    bool paused = false;
    // The display's resolution, from the platform's back end (installed by the runner).
    float (*dpiX)() = nullptr;
    float (*dpiY)() = nullptr;
};
extern PlatformBuiltinState g_PlatformBuiltins;

// Stores the debug flag and points the builtins that check by it (the data structures', the
// vertex buffers') at their checking or unchecked forms.
void SetDebugMode(bool debug);

// Once per frame: a raised pause becomes the paused flag for exactly one frame.
void UpdateZorvoFunctions();
void QuitZorvoFunctions();
