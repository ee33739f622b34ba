// Presenting the application surface in the window (letterboxed when the aspect ratio is kept);
// the coordinate space of the GUI draw events is gui_transform.h's.
#pragma once

#include <cstdint>

#include "runner/render/gui_transform.h"

// Draws the surface into (x, y, w, h) of the current target, letterboxed with keepAspect.
void RenderSurface_AspectAdjusted(int32_t surface, float x, float y, float w, float h, bool keepAspect,
                                  bool unused, bool resetStates);
