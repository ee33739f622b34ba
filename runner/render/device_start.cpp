/*
 * Brings the graphics device up, resets it and shuts it down. GR_D3D_Init opens the window first,
 * then sets the start state, viewport and view area, and makes the white page last, once the
 * texture table is ready. GR_D3D_End undoes this in reverse, freeing the page and surfaces before
 * the device quits.
 */
#include "runner/render/device_start.h"

#include <algorithm>
#include <cstring>

#include "runner/core/runner_state.h"
#include "runner/platform/graphics_view.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"

namespace {
constexpr int32_t kClearAll = 7;
}  // namespace

bool GR_D3D_Init(void* window, int32_t width, int32_t height, int32_t flags) {
    g_DeviceState.regionWidth = std::min(width, Graphics_DisplayWidth());
    g_DeviceState.regionHeight = std::min(height, Graphics_DisplayHeight());
    // A failure does not stop the set-up below; the caller learns of it only from the return
    // value.
    bool opened = Graphics::OpenWindow(window, g_DeviceState.regionWidth, g_DeviceState.regionHeight, flags);
    zvMatrix identity;
    zvMatrix::SetIdentity(identity);
    Graphics::SetMatrix(eMatrix_World, identity.m);
    GR_Texture_Init();
    g_States.Reset();
    GR_D3D_Settings_Init();
    Graphics::Clear(0, 1.0f, 0, kClearAll);
    GR_D3D_Set_View_Port(0, 0, g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight);
    GR_D3D_Set_View_Area(0, 0, static_cast<float>(g_GraphicsView.deviceWidth),
                         static_cast<float>(g_GraphicsView.deviceHeight), 0);
    GraphicsPerf::Init();
    Graphics::Init();
    _CreateBlankTexture();
    return opened;
}

bool GR_D3D_Reset() {
    // Runs before the reset is tried, so the surfaces are gone even when it fails.
    GR_Surface_FreeAll();
    bool reset = Graphics::GraphicsReset();
    if (!reset) return false;
    Graphics::Clear(0, 1.0f, 0, kClearAll);
    // The new runtime only calls Force on the states it holds; otherwise the default settings are
    // applied first, and GR_D3D_Settings_Init ends with the same Force.
    if (g_RunnerState.newRuntime) {
        g_States.Force();
    } else {
        GR_D3D_Settings_Init();
    }
    return reset;
}

void GR_D3D_End() {
    _DestroyBlankTexture();
    GR_Surface_FreeAll();
    Graphics::Quit();
}

void _CreateBlankTexture() {
    // An id of 0 or more means the page exists, so repeated calls do not create another.
    if (g_DeviceState.solidWhiteTexture >= 0) return;
    const uint32_t white = 0xFFFFFFFF;
    uint8_t pixel[4];
    memcpy(pixel, &white, sizeof(pixel));
    g_DeviceState.solidWhiteTexture = GR_Texture_Create_And_Fill(1, 1, pixel, 4);
    RTexture* page = GR_Texture_Get(g_DeviceState.solidWhiteTexture);
    g_DeviceState.solidWhiteTexturePtr = page != nullptr ? page->texture : nullptr;
}

void _DestroyBlankTexture() {
    if (g_DeviceState.solidWhiteTexture >= 0) GR_Texture_Free(g_DeviceState.solidWhiteTexture);
    // Back to -1 so that _CreateBlankTexture can make the page again.
    g_DeviceState.solidWhiteTexture = -1;
    g_DeviceState.solidWhiteTexturePtr = nullptr;
}
