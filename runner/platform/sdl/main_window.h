// The game window, for the platform queries that describe its screen.
#pragma once

#include <vector>

#include "runner/platform/os_queries.h"

struct SDL_Window;

// Set by the window layer while the game window exists; null before it is made and after it
// is destroyed.
extern SDL_Window* g_pMainWindow;

// The screen queries the back end answers for GetDPIX, GetDPIY and GetMonitorInfo: the window's
// dots per inch along one axis (0 without a window), and the displays SDL lists (none before its
// video layer runs).
float Sdl_WindowDPI(bool horizontal);
void Sdl_Monitors(std::vector<MonitorRecord>* screens);
