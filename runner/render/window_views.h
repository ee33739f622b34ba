// Views as the window sees them: the table of view definitions room drawing fills each frame
// (port on the application surface, room area or camera, surface), the letterbox rectangle in
// which the application surface is shown, and the conversions between window, surface and room
// positions through one view. The conversions through whichever view lies under a position need
// the room's views and live with the rooms (object/room_views.h).
#pragma once

#include <cstdint>

#include "runner/platform/window_services.h"

constexpr int32_t kViewTableSize = 32;

struct ViewDefinition {
    bool defined = false;
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    float portX = 0, portY = 0, portW = 0, portH = 0;
    float angle = 0;
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};

struct WindowViewState {
    ViewDefinition views[kViewTableSize];
    int32_t count = 0;
    bool appSurfaceEnabled = true;
    bool usingAppSurface = true;
    float displayScaleX = 1.0f, displayScaleY = 1.0f;
    uint32_t outsideViewColour = 0xFF000000;
    char* caption = nullptr;
    bool dontMoveWindow = false;
    // The tool version of the game data: with 2 or 3 a caption set by script reaches the window title.
    int32_t ideVersion = 2;
};
extern WindowViewState g_WindowViews;

void INITIALIZE_Graphics_Window();
void GR_Window_View_Define(int32_t index, float portX, float portY, float portW, float portH, float viewX,
                           float viewY, float viewW, float viewH, float angle, int32_t surfaceId,
                           int32_t cameraId);
void GR_Window_View_UnDefine(int32_t index);
// The window rectangle the application surface is shown in (letterboxed with keep-aspect).
void Get_FullScreenOffset(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
// A window position on the application surface (after the letterbox offsets and display scale).
void WindowToSurface(float wx, float wy, float& sx, float& sy);
// Window position to room position through one view; the outputs stay unwritten when the view
// cannot convert (out of range, undefined, a zero port).
void GR_Window_View_Convert(int32_t view, float wx, float wy, float& roomX, float& roomY);
// Room position to port pixels through one view; the outputs start as the rounded input.
void GR_Window_View_Convert_World(int32_t view, float x, float y, float& outX, float& outY);
int32_t GR_Window_Get_Region_Width();
int32_t GR_Window_Get_Region_Height();
void GR_Window_Set_Color(uint32_t colour);
uint32_t GR_Window_Get_Color();
void GR_Window_Set_Caption(const char* text, bool force);
const char* GR_Window_Get_Caption();
// Hands the caption to the window title when the tool version asks for it or `force` is set.
int32_t GR_Window_Set_CaptionM(const char* text, bool force);
void GR_Window_Set_Min_Width(int32_t w);
void GR_Window_Set_Max_Width(int32_t w);
void GR_Window_Set_Min_Height(int32_t h);
void GR_Window_Set_Max_Height(int32_t h);
