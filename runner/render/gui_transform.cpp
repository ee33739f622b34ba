/*
 * Maps GUI coordinates to the window and installs that mapping as the current view.
 * CalcGUITransformMat works out a scale and an offset in pixels from the window's centre;
 * GuiViewAndExtents puts the resulting view in force, keeps the window-to-GUI mapping in
 * g_GuiSpace.screenToGUI and derives the visible GUI rectangle as the room extents. The two public
 * setters differ only in whether the viewport and projection are replaced as well.
 */
#include "runner/render/gui_transform.h"

#include <cmath>
#include <initializer_list>

#include "runner/core/run_globals.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/graphics_view.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_targets.h"
#include "runner/render/window_views.h"

GuiState g_Gui;

namespace {
// A power of two, so a float holds it exactly and the != tests below work; it must stay equal to
// the defaults in GuiState.
constexpr float kUnset = 2147483648.0f;
}  // namespace

void CalcGUITransformMat(zvMatrix& view, zvMatrix& inverse, float& scaleX, float& scaleY, float& offsetX,
                         float& offsetY) {
    zvMatrix::SetIdentity(view);
    zvMatrix::SetIdentity(inverse);
    bool none = g_RunGlobals.applicationSurface == static_cast<int32_t>(0xFEEEDEADu);
    auto GW = static_cast<float>(g_GuiSpace.width >= 0
                                     ? g_GuiSpace.width
                                     : (none ? g_GraphicsView.deviceWidth : g_GameHeader.applicationWidth));
    auto GH = static_cast<float>(g_GuiSpace.height >= 0
                                     ? g_GuiSpace.height
                                     : (none ? g_GraphicsView.deviceHeight : g_GameHeader.applicationHeight));
    int32_t x1, y1, x2, y2;
    Get_FullScreenOffset(x1, y1, x2, y2);
    auto ww = static_cast<float>(g_GraphicsView.deviceWidth),
         wh = static_cast<float>(g_GraphicsView.deviceHeight);
    if (g_Gui.maximise) {
        float hw = std::floor(ww * 0.5f), hh = std::floor(wh * 0.5f);
        offsetX = g_Gui.xoffset != kUnset ? g_Gui.xoffset - hw : -hw;
        offsetY = g_Gui.yoffset != kUnset ? g_Gui.yoffset - hh : -hh;
        scaleX = g_Gui.xscale;
        scaleY = g_Gui.yscale;
    } else {
        auto w = static_cast<float>(x2 - x1), h = static_cast<float>(y2 - y1);
        // With a 1280-pixel-wide area and a 640-wide GUI, scaleX is 2 and offsetX -640, so GUI x 0
        // lands on the area's left edge and 640 on its right. A zero GUI size gives scale 1
        // instead of a division by zero.
        scaleX = GW != 0.0f ? w / GW : 1.0f;
        scaleY = GH != 0.0f ? h / GH : 1.0f;
        offsetX = w * -0.5f;
        offsetY = h * -0.5f;
    }
    for (int i : {0, 4, 8}) view.m[i] *= scaleX;
    for (int i : {1, 5, 9}) view.m[i] *= scaleY;
    view.m[12] += offsetX;
    view.m[13] += offsetY;
    view.m[14] += 16000.0f;
    for (int i : {0, 4, 8}) inverse.m[i] *= 1.0f / scaleX;
    for (int i : {1, 5, 9}) inverse.m[i] *= 1.0f / scaleY;
    // Window pixels count from the top left but the view's offsets from the centre, hence the
    // added half window.
    inverse.m[12] -= (ww * 0.5f + offsetX) / scaleX;
    inverse.m[13] -= (wh * 0.5f + offsetY) / scaleY;
    inverse.m[14] -= 1.0f;
}

namespace {

void GuiViewAndExtents(bool withProjection) {
    auto ww = static_cast<float>(g_GraphicsView.deviceWidth),
         wh = static_cast<float>(g_GraphicsView.deviceHeight);
    if (withProjection) {
        GR_D3D_Set_View_Port(0, 0, g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight);
        zvMatrix projection;
        zvMatrix::OrthoLH(projection, ww, -(wh * static_cast<float>(g_RenderTargets.renderTargetActive)),
                          1.0f, 32000.0f);
        Graphics::SetMatrix(eMatrix_Projection, projection.m);
    }
    zvMatrix view;
    float sx, sy, ox, oy;
    CalcGUITransformMat(view, g_GuiSpace.screenToGUI, sx, sy, ox, oy);
    Graphics::SetMatrix(eMatrix_View, view.m);
    // Rounded outwards so that partly visible units are included: window width 1280, scale 1.5 and
    // offset -480 give -107 to 747.
    g_DeviceState.roomExtents[0] = std::trunc(std::floor((-ww / 2 - ox) / sx));
    g_DeviceState.roomExtents[1] = std::trunc(std::floor((-wh / 2 - oy) / sy));
    g_DeviceState.roomExtents[2] = std::trunc(std::ceil((ww / 2 - ox) / sx));
    g_DeviceState.roomExtents[3] = std::trunc(std::ceil((wh / 2 - oy) / sy));
    DirtyRoomExtents();
}

}  // namespace

void SetGuiView() {
    GuiViewAndExtents(true);
}

// Leaves the viewport and projection alone, but still replaces the view matrix and the room
// extents.
void Calc_GUI_Scale() {
    GuiViewAndExtents(false);
}
