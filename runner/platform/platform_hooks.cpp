#include "runner/platform/platform_hooks.h"

// Minimal form until the window layer exists: there is no full screen to leave. ShowMessage is the
// dialogs' (dialogs.cpp), IO_Clear the input state's (input_state.cpp).
void ExitFullScreen() {}

void Terminate() {}
void ProcessMessages() {}
void INITIALIZE_PlatformSpecific() {}
void FINALIZE_PlatformSpecific() {}
