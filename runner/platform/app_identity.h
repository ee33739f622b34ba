// The display name and copyright text the game's options and the caption builtin hand to the
// platform: the window's title, kept in the window state (window_services.h).
#pragma once

#include "runner/platform/window_services.h"

// The name shown last (the build's display name until one is handed over), and the copyright
// text handed over last, or null.
const char* GetPropagatedGameName();
const char* GetPropagatedCopyright();
