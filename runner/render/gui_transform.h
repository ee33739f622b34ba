// The coordinate space of the GUI draw events, independent of views and cameras: its transform
// from the GUI space's size (or maximised with scales and offsets), and the view that sets it.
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

void CalcGUITransformMat(zvMatrix& view, zvMatrix& inverse, float& scaleX, float& scaleY, float& offsetX,
                         float& offsetY);
void SetGuiView();
void Calc_GUI_Scale();
