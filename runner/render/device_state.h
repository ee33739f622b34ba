// The device state layer: each frame (starting and ending the device is device_start.h), the region
// (the drawing area's size), the viewport and the view area (the room rectangle a view shows,
// with its rotation), the visible room rectangle for culling, and simple switches for blending,
// culling, lighting, shading, fog, alpha test and texture filtering and repetition. Every switch
// is a write to the render-state manager and reaches OpenGL at the next flush.
#pragma once

#include <cstdint>

#include "runner/platform/matrix.h"
#include "runner/render/device_record.h"

void GR_D3D_Settings_Init();
void GR_D3D_PartialReset();
bool GR_D3D_Start_Frame();
void GR_D3D_Finish_Frame(bool present);
bool GR_D3D_Refresh();
uint32_t GR_D3D_GetPixel(int32_t x, int32_t y);

void GR_D3D_Set_Region(int32_t width, int32_t height);
void GR_D3D_Get_Region(int32_t& width, int32_t& height);
void GR_D3D_Set_View_Port(int32_t x, int32_t y, int32_t w, int32_t h);
void GR_D3D_Set_View_Area(float x, float y, float w, float h, float angle);
void SetViewExtents(float x, float y, float w, float h, float angle);
void UpdateTransRoomExtents();

void GR_D3D_Set_Blend(int32_t mode);
void GR_D3D_Set_Blend_Ext(int32_t src, int32_t dest);
void GR_D3D_Set_Culling(bool on);
void GR_D3D_Set_Lighting(bool on);
void GR_D3D_Set_Shading(bool on);
void GR_D3D_Set_Fog(bool enable, uint32_t colour, int16_t start, int16_t end);
void GR_D3D_Set_Alpha_Test_Ref(uint32_t ref);
void GR_D3D_Set_Alpha_Test_Func(uint32_t func);
void GR_D3D_Set_Texture_Interpolation(bool linear);
void GR_D3D_Set_Texture_Interpolation_Ext(int32_t stage, bool linear);
void GR_D3D_Set_Texture_Repeat(bool repeat);
void GR_D3D_Set_Texture_Repeat_Ext(int32_t stage, bool repeat);
bool GR_D3D_Get_Alpha_Test_Enable();
uint32_t GR_D3D_Get_Alpha_Test_Ref();
uint32_t GR_D3D_Get_Alpha_Test_Func();
bool GR_D3D_Get_Texture_Interpolation();
bool GR_D3D_Get_Texture_Repeat();
bool GR_D3D_Get_Texture_Repeat_Ext(int32_t stage);
void GR_D3D_Set_Texture_Blending(bool blending);
void _SetFogDistances();
