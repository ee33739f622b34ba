// The renderer on the platform's OpenGL context: opening it (fixed start state, capability
// probe, the renderer's GL resources), dropping and rebuilding those resources when the context
// changes, scenes, the viewport in window or target orientation, and reading pixels back from the
// window, surfaces and textures.
#pragma once

#include <cstdint>

#include "runner/render/graphics_context.h"

namespace Graphics {
bool OpenWindow(void* window, int32_t width, int32_t height, int32_t flags);
void SetVSync(bool sync);
void SetMultiSample(int32_t samples);
void EndInit();
void UpdateWindowSize();
void Quit();
int32_t PickResolution();
int32_t CheckDoFrameFirst();
bool ShadersSupported();
bool GraphicsReset();
void SceneBegin();
void SceneEnd();
bool Flip();
void SetViewPort(int32_t x, int32_t y, int32_t w, int32_t h);
// New memory-manager blocks of w x h RGBA pixels, top row first; null on failure.
uint8_t* GrabScreenRect(int32_t regionWidth, int32_t regionHeight, int32_t x, int32_t y, int32_t* w,
                        int32_t* h);
uint8_t* Surface_GrabRect(void* surface, int32_t x, int32_t y, int32_t w, int32_t h);
uint8_t* Texture_GrabRect(void* texture, int32_t x, int32_t y, int32_t w, int32_t h);
void Surface_SetRect(const void* pixels, void* surface, int32_t x, int32_t y, int32_t w, int32_t h);
}  // namespace Graphics

void GetOpenGLInfo();
bool CheckGLVersion(int32_t major, int32_t minor);
bool HasExtension(const char* extensions, const char* name);
void InitOGLResources();
void InvalidateOGLResources();
void DeleteOGLResources();
void FINALIZE_Graphics_Display();
void DisplayReset();
int32_t Graphics_DisplayWidth();
int32_t Graphics_DisplayHeight();
// The window's size in pixels: the drawable.
int32_t GR_Window_Get_Width();
int32_t GR_Window_Get_Height();
