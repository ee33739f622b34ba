// Starting the graphics device on the window (the fixed start state, the first viewport and view
// area, the 1 x 1 white page), resetting it when the context is lost, and ending it: the device
// state layer (device_state.h) over the texture pages and the surfaces it frees.
#pragma once

#include <cstdint>

bool GR_D3D_Init(void* window, int32_t width, int32_t height, int32_t flags);
bool GR_D3D_Reset();
void GR_D3D_End();
void _CreateBlankTexture();
void _DestroyBlankTexture();
