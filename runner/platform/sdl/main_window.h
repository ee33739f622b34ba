// The game window, for the platform queries that describe its screen.
#pragma once

struct SDL_Window;

// Set by the window layer while the game window exists; null before it is made and after it
// is destroyed.
extern SDL_Window* g_pMainWindow;
