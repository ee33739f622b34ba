// Window positions through the current room's views: the view under a window position, the
// conversion through it, and the pointer's position in the window and in the room. The table of
// view definitions and the conversion through one view are the renderer's (render/window_views.h);
// which views qualify needs the room's view records, so these live with the rooms.
#pragma once

#include <cstdint>

// Window position to room position through the view under it. A view qualifies when its entry is
// defined and the room's view record is visible and draws to the application surface; where views
// overlap the highest-numbered one wins; a point outside every view converts through the lowest
// qualifying view. Without qualifying views the whole window maps onto the room (a window of no
// size leaves the position); without a room the result is the window position less the letterbox
// offsets.
void GR_Window_Views_Convert(float wx, float wy, float& outX, float& outY);
// The index of the qualifying view under the window position, or -1.
int32_t GR_Window_Views_Get_ID(float wx, float wy);
// Pointer 0's raw window position.
int32_t GR_Window_Mouse_Get_X();
int32_t GR_Window_Mouse_Get_Y();
// Pointer 0 through one view; 0 when the view cannot convert (out of range, undefined, no port).
int32_t GR_Window_View_Mouse_Get_X(int32_t view);
int32_t GR_Window_View_Mouse_Get_Y(int32_t view);
// A pointer device (0 to 9) through the views; other devices give 0.
void GR_Window_Views_Mouse_Get_XY(int32_t& x, int32_t& y, int32_t device);
int32_t GR_Window_Views_Mouse_Get_X(int32_t device = 0);
int32_t GR_Window_Views_Mouse_Get_Y(int32_t device = 0);
