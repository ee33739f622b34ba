// The GUI layer's space, shared by the drawing and the input: its size (set by the GUI-size
// builtins; -1 when unset, the application surface's or the device's size then) and the
// window-to-GUI transform that the GUI view keeps up to date (render/gui_view.h) and the virtual
// keys and gestures map the pointer through.
#pragma once

#include <cstdint>

#include "runner/platform/matrix.h"

struct GuiSpace {
    GuiSpace() { zvMatrix::SetIdentity(screenToGUI); }
    int32_t width = -1;
    int32_t height = -1;
    zvMatrix screenToGUI;
};
extern GuiSpace g_GuiSpace;
