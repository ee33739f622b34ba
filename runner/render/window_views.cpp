/*
 * Keeps the table of views and converts positions between the window, the application surface and
 * the room. A window position first loses its letterbox offset and scale in WindowToSurface, then
 * becomes relative to a view's port, and is last mapped into the room. With newRuntime set that
 * last step uses the camera's matrices; otherwise it scales and turns the view rectangle.
 * GR_Window_View_Convert_World goes the other way, from room to port. The rest stores window
 * settings such as the caption, the outside colour and the size limits.
 */
#include "runner/render/window_views.h"

#include <cmath>

#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/window_services.h"
#include "runner/render/camera_manager.h"
#include "runner/render/graphics_context.h"

WindowViewState g_WindowViews;

namespace {

float Nearest(float v) {
    return std::nearbyint(v);
}

// The range is tested before the table is read, so callers may pass any index.
bool Usable(int32_t view) {
    return view >= 0 && view < kViewTableSize && g_WindowViews.views[view].defined;
}

}  // namespace

void INITIALIZE_Graphics_Window() {
    g_WindowViews.appSurfaceEnabled = true;
    g_WindowViews.usingAppSurface = true;
    // Only the defined flags are reset, together with the count, which must equal the number of
    // defined slots.
    for (ViewDefinition& view : g_WindowViews.views) view.defined = false;
    g_WindowViews.count = 0;
}

void GR_Window_View_Define(int32_t index, float portX, float portY, float portW, float portH, float viewX,
                           float viewY, float viewW, float viewH, float angle, int32_t surfaceId,
                           int32_t cameraId) {
    if (index < 0 || index >= kViewTableSize) return;
    ViewDefinition& view = g_WindowViews.views[index];
    // Redefining a slot that is already in use replaces its contents without counting it twice.
    if (!view.defined) ++g_WindowViews.count;
    // The values are positional and follow the field order of ViewDefinition, view rectangle
    // before port rectangle, which is the reverse of the parameter order.
    view = ViewDefinition{true,  viewX, viewY, viewW, viewH,     portX,
                          portY, portW, portH, angle, surfaceId, cameraId};
}

void GR_Window_View_UnDefine(int32_t index) {
    // Leaving early for an undefined slot keeps a repeated call from lowering the count again.
    if (index < 0 || index >= kViewTableSize || !g_WindowViews.views[index].defined) return;
    --g_WindowViews.count;
    g_WindowViews.views[index].defined = false;
}

// The outputs are edges, not sizes. Without keep-aspect, or without a positive application size to
// take a ratio from, they span the whole device.
void Get_FullScreenOffset(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    left = top = 0;
    auto dw = static_cast<float>(g_GraphicsView.deviceWidth),
         dh = static_cast<float>(g_GraphicsView.deviceHeight);
    if (!(g_GraphicsContext.keepAspectRatio && g_WindowViews.usingAppSurface) ||
        g_GameHeader.applicationWidth <= 0 || g_GameHeader.applicationHeight <= 0) {
        right = g_GraphicsView.deviceWidth;
        bottom = g_GraphicsView.deviceHeight;
        return;
    }
    auto aw = static_cast<float>(g_GameHeader.applicationWidth),
         ah = static_cast<float>(g_GameHeader.applicationHeight);
    float aspect = aw / ah;
    // The device is taller than the picture, so bars go above and below. An application of
    // 1280x720 on a 1024x768 device is 576 high, giving top 96 and bottom 672.
    if (dh > dw / aspect) {
        float sh = (ah / aw) * dw;
        top = static_cast<int32_t>((dh - sh) * 0.5f);
        right = g_GraphicsView.deviceWidth;
        bottom = static_cast<int32_t>(static_cast<float>(top) + sh);
    } else {
        // The device is wider or matches exactly, so any bars go left and right: 800x600 on
        // 1920x1080 is 1440 wide, giving left 240 and right 1680.
        float sw = aspect * dh;
        left = static_cast<int32_t>((dw - sw) * 0.5f);
        right = static_cast<int32_t>(static_cast<float>(left) + sw);
        bottom = g_GraphicsView.deviceHeight;
    }
}

void WindowToSurface(float wx, float wy, float& sx, float& sy) {
    int32_t left, top, right, bottom;
    Get_FullScreenOffset(left, top, right, bottom);
    // The bars are equal on both sides, hence twice the offset. With a client width of 1920, left
    // 160, an application width of 800 and scale 1, window x 560 becomes 800 / 1600 * 400 = 200.
    // Positions over a bar are not clamped and can fall outside the surface.
    float w = static_cast<float>(g_GraphicsView.clientWidth - 2 * left),
          h = static_cast<float>(g_GraphicsView.clientHeight - 2 * top);
    sx = std::trunc(static_cast<float>(g_GameHeader.applicationWidth) / w / g_WindowViews.displayScaleX *
                    (wx - static_cast<float>(left)));
    sy = std::trunc(static_cast<float>(g_GameHeader.applicationHeight) / h / g_WindowViews.displayScaleY *
                    (wy - static_cast<float>(top)));
}

void GR_Window_View_Convert(int32_t view, float wx, float wy, float& roomX, float& roomY) {
    if (!Usable(view) || g_WindowViews.views[view].portW == 0 || g_WindowViews.views[view].portH == 0) return;
    const ViewDefinition& v = g_WindowViews.views[view];
    float sx, sy;
    WindowToSurface(wx, wy, sx, sy);
    float px = sx - std::trunc(v.portX), py = sy - std::trunc(v.portY);
    if (g_RunnerState.newRuntime) {
        CCamera* camera = g_CM.GetCamera(v.cameraId);
        // With no camera to map through, the answer is the position within the port.
        if (camera == nullptr) {
            roomX = px;
            roomY = py;
            return;
        }
        // The inverse matrix is read directly below, so pending camera changes have to be built
        // into it first.
        if (camera->IsViewDirty()) camera->BuildView();
        // Maps the port to the range -1 to 1: 160 in a port 640 wide gives -0.5. The products
        // below leave out the z column, so the point is taken at depth 0.
        float nx = (px / v.portW) * 2.0f - 1.0f, ny = (py / v.portH) * 2.0f - 1.0f;
        const float* M = camera->m_invViewProjection.m;
        roomX = std::trunc(M[0] * nx + M[4] * ny + M[12] + 0.5f);
        roomY = std::trunc(M[1] * nx + M[5] * ny + M[13] + 0.5f);
        return;
    }
    // Scales port pixels to view units: 100 pixels into a port 640 wide showing a view 320 wide is
    // 50.
    float bx = px * v.viewW / v.portW, by = py * v.viewH / v.portH;
    if (std::fabs(v.angle) < 0.0001f) {
        roomX = Nearest(v.viewX + bx);
        roomY = Nearest(v.viewY + by);
        return;
    }
    // The turn is about the view's centre, with the opposite sign to GR_Window_View_Convert_World.
    // At 90 degrees a point 10 right of the centre lands 10 below it.
    float hx = v.viewW / 2, hy = v.viewH / 2, fx = bx - hx, fy = by - hy;
    float t = v.angle * -3.1415927f / 180.0f, s = std::sin(t), c = std::cos(t);
    roomX = Nearest(v.viewX + hx + c * fx + s * fy);
    roomY = Nearest(v.viewY + hy - s * fx + c * fy);
}

void GR_Window_View_Convert_World(int32_t view, float x, float y, float& outX, float& outY) {
    // Set before any check, so the early returns below still leave the caller a defined position.
    outX = Nearest(x);
    outY = Nearest(y);
    if (!Usable(view) || g_WindowViews.views[view].viewW == 0 || g_WindowViews.views[view].viewH == 0) return;
    const ViewDefinition& v = g_WindowViews.views[view];
    if (g_RunnerState.newRuntime) {
        CCamera* camera = g_CM.GetCamera(v.cameraId);
        if (camera == nullptr) return;
        const float* V = camera->m_viewProjection.m;
        float X = V[0] * x + V[4] * y + V[12], Y = V[1] * x + V[5] * y + V[13],
              W = V[3] * x + V[7] * y + V[15];
        // Dividing by W gives -1 to 1, which is then stretched over the port: -0.5 in a port 640
        // wide at x 10 gives 0.25 * 640 + 10 = 170.
        outX = std::trunc((X / W * 0.5f + 0.5f) * v.portW + v.portX);
        outY = std::trunc((Y / W * 0.5f + 0.5f) * v.portH + v.portY);
        return;
    }
    float bx = (x - v.viewX) * v.portW / v.viewW, by = (y - v.viewY) * v.portH / v.viewH;
    if (std::fabs(v.angle) < 0.01f) {
        outX = Nearest(v.portX + bx);
        outY = Nearest(v.portY + by);
        return;
    }
    // Here the turn is made about the port's centre, after scaling to port pixels. At 90 degrees a
    // point 10 below the centre lands 10 to its right.
    float hx = v.portW / 2, hy = v.portH / 2, fx = bx - hx, fy = by - hy;
    float t = v.angle * 3.1415927f / 180.0f, s = std::sin(t), c = std::cos(t);
    outX = Nearest(v.portX + hx + c * fx + s * fy);
    outY = Nearest(v.portY + hy - s * fx + c * fy);
}

int32_t GR_Window_Get_Region_Width() {
    return g_WindowState.regionWidth;
}
int32_t GR_Window_Get_Region_Height() {
    return g_WindowState.regionHeight;
}

// Alpha is forced to full on the way in and removed by GR_Window_Get_Color: 0x0000FF is stored as
// 0xFF0000FF and read back as 0x0000FF.
void GR_Window_Set_Color(uint32_t colour) {
    g_WindowViews.outsideViewColour = colour | 0xFF000000;
}
uint32_t GR_Window_Get_Color() {
    return g_WindowViews.outsideViewColour & 0xFFFFFF;
}

// The stored caption is a block owned here and replaced on each call; null text is stored as an
// empty caption.
void GR_Window_Set_Caption(const char* text, bool force) {
    ZVFree(g_WindowViews.caption);
    g_WindowViews.caption = ZVStrDup(text != nullptr ? text : "");
    GR_Window_Set_CaptionM(g_WindowViews.caption, force);
}

// Lends the stored block, so the pointer is good only until the next GR_Window_Set_Caption.
const char* GR_Window_Get_Caption() {
    return g_WindowViews.caption != nullptr ? g_WindowViews.caption : "";
}

// Like the other limit setters, this only records the value and does not compare it with the
// opposite limit.
void GR_Window_Set_Min_Width(int32_t w) {
    g_WindowState.minWidth = w;
}
void GR_Window_Set_Max_Width(int32_t w) {
    g_WindowState.maxWidth = w;
}
void GR_Window_Set_Min_Height(int32_t h) {
    g_WindowState.minHeight = h;
}
void GR_Window_Set_Max_Height(int32_t h) {
    g_WindowState.maxHeight = h;
}

// The result is 0 whether or not the text was passed on.
int32_t GR_Window_Set_CaptionM(const char* text, bool force) {
    if (force || g_WindowViews.ideVersion == 2 || g_WindowViews.ideVersion == 3) PropagateGameName(text);
    return 0;
}
