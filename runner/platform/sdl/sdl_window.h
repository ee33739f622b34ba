// The game window on SDL: created at launch (hidden, 800 x 480 until the game's size is known) with
// the OpenGL context of the view (compatibility profile, RGBA 8, depth 24, stencil 8; a window
// without depth and stencil when that cannot be made), then sized, shown and managed for the
// window services (window_services.h): size fitted to the display, limits, full screen kept in
// step with the engine's flag, position, centring, the mouse warp, displays, cursor, title, focus,
// and the swap interval for vertical sync.
#pragma once

#include <SDL.h>

#include <cstdint>

// Creates g_pMainWindow and its context (g_pGLContext); false (with a console line) when no
// window can be made. `hidden`: the window stays hidden until the options show it.
bool Sdl_CreateMainWindow(bool hidden);
void Sdl_DestroyMainWindow();
// The window services' work and the frame's (context, sizes, swap, swap interval, refresh, full
// screen), installed in g_WindowBackend once the window is open.
void Sdl_InstallWindowBackend();
// The renderer's reset: the context rebound, full screen brought in line with wind_fullscreen
// (when switching is allowed), the swap interval applied again.
void Sdl_GraphicsReset();
// Full screen on or off (the desktop's size); only with full-screen switching allowed. Full screen
// covers the window's display from its origin, with or without a window manager; leaving it puts
// the window back where it was, at the game's fitted size, or at the size and place the game asked
// for after turning full screen off (the window stays full screen until the frame's reset).
void Sdl_SafeToggleFullScreen();
void Sdl_ToggleFullScreen();
// The swap interval: 1 waits for the vertical blank, 0 does not. Kept in g_Sync.
void Sdl_SetWaitForVBlank(int interval);
// A window event (size, move, focus, close); false for other events.
bool Sdl_HandleWindowEvent(const SDL_Event& event);
// The refresh rate of the window's display (0 when unknown).
double Sdl_DisplayRefresh();
// Times 8 swaps with interval 1: true when presenting waits for the blank (at least 0.75 of a
// period each on average).
bool Sdl_SwapPaces(double refresh);
