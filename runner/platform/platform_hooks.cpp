#include "runner/platform/platform_hooks.h"

#include <cstdio>

#include "runner/platform/input_state.h"

// Minimal forms until the window and input layers exist: the message goes to standard error,
// the input state is cleared (keeping the mouse positions) and there is no full screen to leave.
void ShowMessage(const char* text) {
    fprintf(stderr, "%s\n", text ? text : "");
}
void IO_Clear() {
    InputState& input = g_InputState;
    int32_t x[kMouseDevices], y[kMouseDevices];
    for (int32_t i = 0; i < kMouseDevices; ++i) {
        x[i] = input.mouseX[i];
        y[i] = input.mouseY[i];
    }
    bool visible = input.visible;
    input = InputState{};
    for (int32_t i = 0; i < kMouseDevices; ++i) {
        input.mouseX[i] = x[i];
        input.mouseY[i] = y[i];
    }
    input.visible = visible;
}
void ExitFullScreen() {}

void Terminate() {}
void ProcessMessages() {}
void INITIALIZE_PlatformSpecific() {}
void FINALIZE_PlatformSpecific() {}
