/*
 * Turns device requests into render and sampler states in g_States, and keeps the region, viewport
 * and view area in g_DeviceState. A view area change flows through SetViewExtents, which stores
 * the visible room rectangle and marks its transformed copy stale, and on to the orthographic view
 * and projection. UpdateTransRoomExtents later recomputes that copy if it is still marked.
 * Viewport changes flush first, so that geometry already batched is drawn with the old one.
 */
#include "runner/render/device_state.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "runner/core/profiler.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"
#include "runner/render/colours.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_programs.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"

namespace {

constexpr float kPi = 3.1415927f;
// Makes up for the truncation in UpdateTransRoomExtents: with an identity world a right edge of
// 330.5 becomes 331.499 and then 331, where 330 would cut into the view.
constexpr float kExtentMargin = 0.999f;
constexpr float kLargest = 3.4028235e38f;

struct BlendPair {
    int32_t src, dest;
};
// Indexed by blend mode as source and destination factors; entry 0 also serves modes out of range.
constexpr BlendPair kBlendModes[4] = {{5, 6}, {5, 2}, {5, 4}, {1, 4}};

int32_t LimitTo(int32_t value, int32_t limit) {
    return value < limit ? value : limit;
}

// Keeps the record and the device in step. It neither flushes nor checks the context, so callers
// do both first.
void SetViewportRecorded(int32_t x, int32_t y, int32_t w, int32_t h) {
    g_DeviceState.viewPortX = x;
    g_DeviceState.viewPortY = y;
    g_DeviceState.viewPortW = w;
    g_DeviceState.viewPortH = h;
    Graphics::SetViewPort(x, y, w, h);
}

void SetSamplerOnAllStages(eSamplerState state, uint32_t value) {
    for (int32_t stage = 0; stage < kSamplerStages; ++stage) g_States.SetSamplerState(stage, state, value);
}

}  // namespace

void GR_D3D_Settings_Init() {
    // Nothing can be sent before the context exists, so an early call leaves everything as it was.
    if (!g_GraphicsContext.initialised) return;
    g_UserShader.defaultTextureStage = 0;
    g_States.SetRenderState(eRS_AlphaBlendEnable, 1);
    Graphics::SetTexture(0, nullptr);
    GR_D3D_Set_Texture_Interpolation(g_GraphicsContext.interpolatePixels);
    Graphics::Flush();
    g_States.Force();
}

void GR_D3D_PartialReset() {
    Graphics::UpdateWindowSize();
}

bool GR_D3D_Start_Frame() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_Start_Frame);
    // GR_D3D_Finish_Frame makes the same check, so a scene that was not begun is not ended either.
    if (!g_GraphicsContext.initialised) return false;
    Graphics::SceneBegin();
    return true;
}

void GR_D3D_Finish_Frame(bool present) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_End_Frame);
    if (!g_GraphicsContext.initialised) return;
    Graphics::SceneEnd();
    if (present) {
        // Times the flip alone; a frame that is not presented leaves the previous duration in
        // place.
        int64_t before = Timing_Time();
        Graphics::Flip();
        g_DeviceState.flipDuration = Timing_Time() - before;
    }
}

// Runs an empty scene just to reach the flip.
bool GR_D3D_Refresh() {
    Graphics::SceneBegin();
    Graphics::SceneEnd();
    Graphics::Flip();
    return true;
}

uint32_t GR_D3D_GetPixel(int32_t x, int32_t y) {
    int32_t w = 1, h = 1;
    uint8_t* block =
        Graphics::GrabScreenRect(g_DeviceState.regionWidth, g_DeviceState.regionHeight, x, y, &w, &h);
    // A failed grab reads as 0, the same value as a fully transparent black pixel.
    if (block == nullptr) return 0;
    uint32_t pixel;
    memcpy(&pixel, block, sizeof(pixel));
    // The grabbed block belongs to this function once returned, so its first four bytes are copied
    // out before it is freed.
    MemoryManager::Free(block);
    return pixel;
}

void GR_D3D_Set_Region(int32_t width, int32_t height) {
    width = LimitTo(width, Graphics_DisplayWidth());
    height = LimitTo(height, Graphics_DisplayHeight());
    // Compared after capping to the display, so asking again for an oversized region is also no
    // change and leaves the current view area alone.
    if (width == g_DeviceState.regionWidth && height == g_DeviceState.regionHeight) return;
    g_DeviceState.regionWidth = width;
    g_DeviceState.regionHeight = height;
    // Without a context only the viewport is skipped; the region and view area are still recorded.
    if (g_GraphicsContext.initialised) {
        Graphics::Flush();
        SetViewportRecorded(0, 0, width, height);
    }
    GR_D3D_Set_View_Area(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void GR_D3D_Get_Region(int32_t& width, int32_t& height) {
    width = g_DeviceState.regionWidth;
    height = g_DeviceState.regionHeight;
}

void GR_D3D_Set_View_Port(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!g_GraphicsContext.initialised) return;
    Graphics::Flush();
    SetViewportRecorded(x, y, w, h);
}

void SetViewExtents(float x, float y, float w, float h, float angle) {
    // An almost unrotated view takes the direct path, the only one that adds the margin.
    if (std::fabs(angle) < 0.001f) {
        g_DeviceState.roomExtents[0] = x - kExtentMargin;
        g_DeviceState.roomExtents[1] = y - kExtentMargin;
        g_DeviceState.roomExtents[2] = x + w + kExtentMargin;
        g_DeviceState.roomExtents[3] = y + h + kExtentMargin;
    } else {
        float radians = angle * kPi / 180.0f;
        // Absolute values keep the box size positive in every quadrant. The box encloses the view
        // turned about its centre: 320 x 240 at 0, 0 turned by 90 degrees gives rw = 240 and rh =
        // 320, so the extents are 40, -40, 280, 280.
        float s = std::fabs(std::sin(radians)), c = std::fabs(std::cos(radians));
        float rw = s * h + c * w, rh = c * h + s * w;
        float cx = x + w / 2.0f, cy = y + h / 2.0f;
        g_DeviceState.roomExtents[0] = cx - rw / 2.0f;
        g_DeviceState.roomExtents[1] = cy - rh / 2.0f;
        g_DeviceState.roomExtents[2] = cx + rw / 2.0f;
        g_DeviceState.roomExtents[3] = cy + rh / 2.0f;
    }
    DirtyRoomExtents();
}

void GR_D3D_Set_View_Area(float x, float y, float w, float h, float angle) {
    g_DeviceState.viewAreaX = x;
    g_DeviceState.viewAreaY = y;
    g_DeviceState.viewAreaW = w;
    g_DeviceState.viewAreaH = h;
    g_DeviceState.viewAreaA = angle;
    SetViewExtents(x, y, w, h, angle);
    SetOrthoViewProjection(x, y, w, h, angle);
}

// Carries the visible rectangle back through the inverse of the world matrix, so that it can be
// compared with coordinates not yet transformed. With a world shifted right by 100, a right edge
// of 320.999 becomes 220.999 and then 220. The work is skipped until DirtyRoomExtents is called,
// so a matrix change that does not call it leaves old extents in use.
void UpdateTransRoomExtents() {
    if (!g_DeviceState.transRoomExtentsDirty) return;
    zvMatrix inverse;
    Graphics::GetMatrix(eMatrix_World, inverse.m);
    inverse.Invert();
    const float* m = inverse.m;
    // All four corners are needed, because under a rotated world any of them can become the
    // extreme.
    const float xs[4] = {g_DeviceState.roomExtents[0], g_DeviceState.roomExtents[2],
                         g_DeviceState.roomExtents[2], g_DeviceState.roomExtents[0]};
    const float ys[4] = {g_DeviceState.roomExtents[1], g_DeviceState.roomExtents[1],
                         g_DeviceState.roomExtents[3], g_DeviceState.roomExtents[3]};
    float minX = kLargest, minY = kLargest, maxX = -kLargest, maxY = -kLargest;
    for (int i = 0; i < 4; ++i) {
        // The matrix is used with row vectors, so the translation sits in elements 12 and 13; z is
        // taken as 0.
        float tx = std::trunc(xs[i] * m[0] + ys[i] * m[4] + m[12]);
        float ty = std::trunc(xs[i] * m[1] + ys[i] * m[5] + m[13]);
        minX = std::fmin(minX, tx);
        minY = std::fmin(minY, ty);
        maxX = std::fmax(maxX, tx);
        maxY = std::fmax(maxY, ty);
    }
    g_DeviceState.transRoomExtents[0] = minX;
    g_DeviceState.transRoomExtents[1] = minY;
    g_DeviceState.transRoomExtents[2] = maxX;
    g_DeviceState.transRoomExtents[3] = maxY;
    g_DeviceState.transRoomExtentsDirty = false;
}

void GR_D3D_Set_Blend(int32_t mode) {
    BlendPair pair = mode >= 0 && mode < 4 ? kBlendModes[mode] : kBlendModes[0];
    GR_D3D_Set_Blend_Ext(pair.src, pair.dest);
}

void GR_D3D_Set_Blend_Ext(int32_t src, int32_t dest) {
    g_States.SetRenderState(eRS_SrcBlend, static_cast<uint32_t>(src));
    g_States.SetRenderState(eRS_DestBlend, static_cast<uint32_t>(dest));
    // Alpha gets the same factors as colour, replacing any separate alpha factors set before.
    g_States.SetRenderState(eRS_SrcBlendAlpha, static_cast<uint32_t>(src));
    g_States.SetRenderState(eRS_DestBlendAlpha, static_cast<uint32_t>(dest));
}

void GR_D3D_Set_Culling(bool on) {
    g_States.SetRenderState(eRS_CullMode, on ? 2 : 0);
}

void GR_D3D_Set_Lighting(bool on) {
    g_States.SetRenderState(eRS_Lighting, on ? 1 : 0);
}

void GR_D3D_Set_Shading(bool on) {
    g_States.SetRenderState(eRS_ShadeMode, on ? 2 : 1);
}

void GR_D3D_Set_Fog(bool enable, uint32_t colour, int16_t start, int16_t end) {
    if (!enable) {
        // Only the enable state changes; the colour and distances keep their last values.
        g_States.SetRenderState(eRS_FogEnable, 0);
        return;
    }
    g_States.SetRenderState(eRS_FogEnable, 1);
    g_States.SetRenderState(eRS_FogTableMode, 3);
    g_States.SetRenderState(eRS_FogColor, GR_Color_To_D3DColor(colour, 255));
    // Render states hold 32-bit integers, so the distance travels as the bit pattern of a float:
    // 100 is stored as 0x42C80000, not as the integer 100.
    g_States.SetRenderState(eRS_FogStart, std::bit_cast<uint32_t>(static_cast<float>(start)));
    g_States.SetRenderState(eRS_FogEnd, std::bit_cast<uint32_t>(static_cast<float>(end)));
}

void GR_D3D_Set_Alpha_Test_Ref(uint32_t ref) {
    g_States.SetRenderState(eRS_AlphaRef, ref);
}

void GR_D3D_Set_Alpha_Test_Func(uint32_t func) {
    g_States.SetRenderState(eRS_AlphaFunc, func);
}

void GR_D3D_Set_Texture_Interpolation(bool linear) {
    SetSamplerOnAllStages(eSS_MagFilter, linear ? 1 : 0);
    SetSamplerOnAllStages(eSS_MinFilter, linear ? 1 : 0);
}

void GR_D3D_Set_Texture_Interpolation_Ext(int32_t stage, bool linear) {
    // A stage out of range is ignored, not clamped to the nearest one.
    if (stage < 0 || stage >= kSamplerStages) return;
    g_States.SetSamplerState(stage, eSS_MagFilter, linear ? 1 : 0);
    g_States.SetSamplerState(stage, eSS_MinFilter, linear ? 1 : 0);
}

void GR_D3D_Set_Texture_Repeat(bool repeat) {
    // 0 means repeat and 1 means no repeat; the getters below test for the same 0.
    SetSamplerOnAllStages(eSS_AddressU, repeat ? 0 : 1);
    SetSamplerOnAllStages(eSS_AddressV, repeat ? 0 : 1);
}

void GR_D3D_Set_Texture_Repeat_Ext(int32_t stage, bool repeat) {
    if (stage < 0 || stage >= kSamplerStages) return;
    g_States.SetSamplerState(stage, eSS_AddressU, repeat ? 0 : 1);
    g_States.SetSamplerState(stage, eSS_AddressV, repeat ? 0 : 1);
}

bool GR_D3D_Get_Alpha_Test_Enable() {
    return g_States.GetRenderState(eRS_AlphaTestEnable) != 0;
}

uint32_t GR_D3D_Get_Alpha_Test_Ref() {
    return g_States.GetRenderState(eRS_AlphaRef);
}

uint32_t GR_D3D_Get_Alpha_Test_Func() {
    return g_States.GetRenderState(eRS_AlphaFunc);
}

bool GR_D3D_Get_Texture_Interpolation() {
    // Looks at stage 0 and the magnification filter only, so a change made to another stage
    // through the Ext setter does not show here.
    return g_States.GetSamplerState(0, eSS_MagFilter) == 1;
}

bool GR_D3D_Get_Texture_Repeat() {
    return g_States.GetSamplerState(0, eSS_AddressU) == 0;
}

bool GR_D3D_Get_Texture_Repeat_Ext(int32_t stage) {
    // The false for a bad stage looks the same as repeat being off.
    if (stage < 0 || stage >= kSamplerStages) return false;
    return g_States.GetSamplerState(stage, eSS_AddressU) == 0;
}

void GR_D3D_Set_Texture_Blending(bool) {
    Graphics::Flush();
}

void _SetFogDistances() {}
