#include "runner/platform/platform_hooks.h"

#include <cstdio>

// Minimal forms until the window and input layers exist: the message goes to standard error,
// and there is no input state to clear.
void ShowMessage(const char* text) {
    fprintf(stderr, "%s\n", text ? text : "");
}
void IO_Clear() {}

void Terminate() {}
void ProcessMessages() {}
void INITIALIZE_PlatformSpecific() {}
void FINALIZE_PlatformSpecific() {}
