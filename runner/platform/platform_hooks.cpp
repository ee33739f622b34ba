#include "runner/platform/platform_hooks.h"

// ShowMessage is the dialogs' (dialogs.cpp), IO_Clear the input state's (input_state.cpp).

// A full-screen game window stays so: the message windows are its children and show over it.
void ExitFullScreen() {}

void Terminate() {}
void ProcessMessages() {}
void INITIALIZE_PlatformSpecific() {}
void FINALIZE_PlatformSpecific() {}
