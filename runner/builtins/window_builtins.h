// The display and window builtins and the window wrappers they call (window_builtins.cpp).
#pragma once

#include <cstdint>

// The main loop's frame timing, linked by the runner: the sleep-timing switch and the display
// refresh rate. Unlinked, the builtins keep their own values.
struct DisplayTimingLink {
    bool* useSleepTiming = nullptr;
    double* displayRefresh = nullptr;
};
extern DisplayTimingLink g_DisplayTimingLink;

// Full screen: stores the flag and asks for a display reset; the platform switches then.
void GR_Window_Set_FullScreen(bool fullscreen);
bool GR_Window_Get_FullScreen();
void GR_Window_Mouse_Set(int32_t x, int32_t y);
void GR_Window_Center();
void GR_Window_Set_Position(int32_t x, int32_t y);
// Resizes only when both sizes are above 0.
void GR_Window_Set_Size(int32_t w, int32_t h);
// Position, then size, then marks the window as placed by script.
void GR_Window_Set_Rectangle(int32_t x, int32_t y, int32_t w, int32_t h);
int32_t GR_Window_Get_X();
int32_t GR_Window_Get_Y();
int32_t GR_Window_Get_Cursor();
// Stores the kind; -1 and -5 hide the system cursor, every other kind shows it.
void GR_Window_Set_Cursor(int32_t kind);

void ZVVQL_window_set_caption(const char* text);

// The display and window family of the graphics table, and the vector-sprite antialias switches
// registered near its end.
void RegisterWindowFunctions();
void RegisterVectorSpriteAAFunctions();
