// Platform services the runtime calls: message windows, input clearing and hooks.
#pragma once

#include <cstdint>

// Shows the text in a modal message window and returns when it is dismissed.
void ShowMessage(const char* text);
// Clears the pending keyboard, mouse and gamepad input state.
void IO_Clear();
// Called after aborting on a fatal error; nothing to do on this platform.
void Terminate();
