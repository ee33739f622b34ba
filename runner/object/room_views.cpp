/*
 * Finds the view of the current room that lies under a window position and converts that position
 * into room coordinates. FindView does the search for both queries, combining the table in
 * g_WindowViews with the room's own view records, and GR_Window_Views_Convert adds the fallbacks
 * for a missing room or no qualifying view. The pointer functions pass positions stored in
 * g_InputState through these conversions and cut the results to whole numbers.
 */
#include "runner/object/room_views.h"

#include <cmath>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/render/window_views.h"

namespace {

bool Qualifies(const CRoom& room, int32_t index) {
    if (!g_WindowViews.views[index].defined || index >= kRoomViews) return false;
    const CViewKF* record = room.m_pViews[index];
    return record != nullptr && record->visible && record->surfaceId == -1;
}

// Visits the qualifying views from the highest index down; the index of the first that holds the
// point (-1 when none does), with the outputs left at the last conversion made.
int32_t FindView(const CRoom& room, float wx, float wy, float& outX, float& outY, bool& any) {
    any = false;
    // Counting down makes the highest index win an overlap, and leaves the outputs converted
    // through the lowest qualifying view when no view holds the point.
    for (int32_t index = kRoomViews - 1; index >= 0; --index) {
        if (!Qualifies(room, index)) continue;
        any = true;
        const ViewDefinition& v = g_WindowViews.views[index];
        // Converts before testing: the older test below reads the outputs, and a miss must still
        // leave a usable position.
        GR_Window_View_Convert(index, wx, wy, outX, outY);
        bool inside;
        if (g_RunnerState.newRuntime) {
            float sx, sy;
            WindowToSurface(wx, wy, sx, sy);
            // Ranges are half open, so neighbouring ports never both claim their shared edge: with
            // portX 0 and portW 320, x 319 is inside and 320 is not.
            inside = v.portX <= sx && sx < v.portX + v.portW && v.portY <= sy && sy < v.portY + v.portH;
        } else {
            inside =
                v.viewX <= outX && outX < v.viewX + v.viewW && v.viewY <= outY && outY < v.viewY + v.viewH;
        }
        if (inside) return index;
    }
    return -1;
}

}  // namespace

void GR_Window_Views_Convert(float wx, float wy, float& outX, float& outY) {
    int32_t left, top, right, bottom;
    Get_FullScreenOffset(left, top, right, bottom);
    auto ox = static_cast<float>(left), oy = static_cast<float>(top);
    if (g_RunnerState.runRoom == nullptr) {
        outX = std::trunc(wx - ox);
        outY = std::trunc(wy - oy);
        return;
    }
    bool any;
    FindView(*g_RunnerState.runRoom, wx, wy, outX, outY, any);
    if (any) return;
    // The left and top offsets count twice, once per side. With a client width of 800, an offset
    // of 100 and a room 1200 wide, w is 600 and wx 400 gives 300 * 1200 / 600 = 600.
    float w = static_cast<float>(g_GraphicsView.clientWidth) - 2 * ox,
          h = static_cast<float>(g_GraphicsView.clientHeight) - 2 * oy;
    // A window of no size (none shown yet) leaves the position as it is rather than divide by 0.
    outX = std::trunc(w > 0 ? (wx - ox) * static_cast<float>(g_RunnerState.runRoom->m_width) / w : wx - ox);
    outY = std::trunc(h > 0 ? (wy - oy) * static_cast<float>(g_RunnerState.runRoom->m_height) / h : wy - oy);
}

int32_t GR_Window_Views_Get_ID(float wx, float wy) {
    if (g_RunnerState.runRoom == nullptr) return -1;
    float x = 0, y = 0;
    bool any;
    return FindView(*g_RunnerState.runRoom, wx, wy, x, y, any);
}

int32_t GR_Window_Mouse_Get_X() {
    return g_InputState.mouseX[0];
}

int32_t GR_Window_Mouse_Get_Y() {
    return g_InputState.mouseY[0];
}

int32_t GR_Window_View_Mouse_Get_X(int32_t view) {
    float x = 0, y = 0;
    GR_Window_View_Convert(view, static_cast<float>(g_InputState.mouseX[0]),
                           static_cast<float>(g_InputState.mouseY[0]), x, y);
    return static_cast<int32_t>(x);
}

int32_t GR_Window_View_Mouse_Get_Y(int32_t view) {
    float x = 0, y = 0;
    GR_Window_View_Convert(view, static_cast<float>(g_InputState.mouseX[0]),
                           static_cast<float>(g_InputState.mouseY[0]), x, y);
    return static_cast<int32_t>(y);
}

void GR_Window_Views_Mouse_Get_XY(int32_t& x, int32_t& y, int32_t device) {
    // Cleared before the range check, so a rejected device yields 0 and the getters below may pass
    // uninitialised variables.
    x = y = 0;
    if (device < 0 || device >= kMouseDevices) return;
    float fx = 0, fy = 0;
    GR_Window_Views_Convert(static_cast<float>(g_InputState.mouseX[device]),
                            static_cast<float>(g_InputState.mouseY[device]), fx, fy);
    x = static_cast<int32_t>(fx);
    y = static_cast<int32_t>(fy);
}

int32_t GR_Window_Views_Mouse_Get_X(int32_t device) {
    int32_t x, y;
    GR_Window_Views_Mouse_Get_XY(x, y, device);
    return x;
}

int32_t GR_Window_Views_Mouse_Get_Y(int32_t device) {
    int32_t x, y;
    GR_Window_Views_Mouse_Get_XY(x, y, device);
    return y;
}
