#include "runner/platform/platform_hooks.h"

#include <cstdio>

// Minimal forms until the window layer exists: the message goes to standard error and there is no
// full screen to leave. IO_Clear is the input state's (input_state.cpp).
void ShowMessage(const char* text) {
    fprintf(stderr, "%s\n", text ? text : "");
}
void ExitFullScreen() {}

void Terminate() {}
void ProcessMessages() {}
void INITIALIZE_PlatformSpecific() {}
void FINALIZE_PlatformSpecific() {}
