// Platform services the runner calls on every platform; most have nothing to do here.
#pragma once

// Shows the text in a modal message window and returns when it is dismissed.
void ShowMessage(const char* text);
// The same for a message after which the game ends; also on standard error.
void ShowFatalMessage(const char* text);
// Clears the pending keyboard, mouse and gamepad input state.
void IO_Clear();
// Leaves full screen, before a message window shows.
void ExitFullScreen();
// Called after aborting on a fatal error.
void Terminate();
// Called wherever another platform would pump window messages.
void ProcessMessages();
// The platform file's start-up and finalise hooks.
void INITIALIZE_PlatformSpecific();
void FINALIZE_PlatformSpecific();
