// Presenting the application surface in the window (letterboxed when the aspect ratio is kept)
// and the coordinate space of the GUI draw events, independent of views and cameras.
#pragma once

#include <cstdint>

#include "runner/platform/gui_space.h"
#include "runner/platform/matrix.h"
#include "runner/platform/window_services.h"

// The GUI settings beyond the GUI space's size and transform (platform/gui_space.h): maximising
// with its scales and offsets, and where the application surface was last shown.
struct GuiState {
    bool maximise = false;
    float xoffset = 2147483648.0f, yoffset = 2147483648.0f;  // 2147483648: unset
    float xscale = 1.0f, yscale = 1.0f;
    int32_t displayX1 = 0, displayX2 = 0, displayY1 = 0, displayY2 = 0;
};
extern GuiState g_Gui;

inline bool& g_GUI_Maximise = g_Gui.maximise;
inline float& g_GUI_Xoffset = g_Gui.xoffset;
inline float& g_GUI_Yoffset = g_Gui.yoffset;
inline float& g_GUI_X_Scale = g_Gui.xscale;
inline float& g_GUI_Y_Scale = g_Gui.yscale;
inline int32_t& g_Display_x1 = g_Gui.displayX1;
inline int32_t& g_Display_x2 = g_Gui.displayX2;
inline int32_t& g_Display_y1 = g_Gui.displayY1;
inline int32_t& g_Display_y2 = g_Gui.displayY2;

// Draws the surface into (x, y, w, h) of the current target, letterboxed with keepAspect.
void RenderSurface_AspectAdjusted(int32_t surface, float x, float y, float w, float h, bool keepAspect,
                                  bool unused, bool resetStates);
void CalcGUITransformMat(zvMatrix& view, zvMatrix& inverse, float& scaleX, float& scaleY, float& offsetX,
                         float& offsetY);
void SetGuiView();
void Calc_GUI_Scale();
