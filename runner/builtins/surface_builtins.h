// The surface builtins and screen capture (surface_builtins.cpp).
#pragma once

#include <cstdint>

// Sets the alpha byte of width x height RGBA pixels to 255; nothing for a width of 0 or less.
void SetImageALPHA(uint8_t* pixels, int32_t width, int32_t height);
// Clips a window rectangle to the window: a negative x or y shortens the size, the far edges stop
// at the window's.
void ClipScreenRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t windowW, int32_t windowH);

// The screen-capture family of the graphics table, and the surface family.
void RegisterScreenCaptureFunctions();
void RegisterSurfaceFunctions();
