#include "runner/platform/platform_hooks.h"

#include <cstdio>

// Minimal forms until the window and input layers exist: the message goes to standard error,
// there is no input state to clear and no full screen to leave.
void ShowMessage(const char* text) {
    fprintf(stderr, "%s\n", text ? text : "");
}
void IO_Clear() {}
void ExitFullScreen() {}

void Terminate() {}
void ProcessMessages() {}
void INITIALIZE_PlatformSpecific() {}
void FINALIZE_PlatformSpecific() {}
