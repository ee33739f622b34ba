// The display and window builtins: queries of the display and the game window, changes to the
// window's size, position, caption, cursor, full screen and colour, the mouse in display, window
// and room coordinates, frame timing, the display reset and automatic drawing. Several exist only
// so that scripts written for other platforms run: they do nothing here. The vector-sprite
// antialias switches are registered apart, at the end of the graphics file's table.
#include <cmath>
#include <cstdlib>

#include "runner/builtins/graphic_builtins.h"
#include "runner/builtins/window_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/core/run_globals.h"
#include "runner/object/room_views.h"
#include "runner/platform/input_state.h"
#include "runner/platform/timing.h"
#include "runner/platform/window_services.h"
#include "runner/render/display_options.h"
#include "runner/render/graphics_display.h"
#include "runner/render/window_views.h"

DisplayTimingLink g_DisplayTimingLink;

namespace {

struct WindowBuiltinsFileState {
    // Values the main loop keeps, when no loop is linked (tools and tests without a runner).
    bool unlinkedSleepTiming = false;
    double unlinkedRefresh = 60.0;
};
WindowBuiltinsFileState g_windowBuiltins;

bool& UseSleepTiming() {
    return g_DisplayTimingLink.useSleepTiming != nullptr ? *g_DisplayTimingLink.useSleepTiming
                                                         : g_windowBuiltins.unlinkedSleepTiming;
}

double DisplayRefresh() {
    return g_DisplayTimingLink.displayRefresh != nullptr ? *g_DisplayTimingLink.displayRefresh
                                                         : g_windowBuiltins.unlinkedRefresh;
}

}  // namespace

// GR_Window_* wrappers.

void GR_Window_Set_FullScreen(bool fullscreen) {
    g_WindowState.fullscreen = fullscreen;
    g_DisplayOptions.doReset = 1;
}

bool GR_Window_Get_FullScreen() {
    return g_WindowState.fullscreen;
}

void GR_Window_Mouse_Set(int32_t x, int32_t y) {
    SetMousePosition(x, y);
}

void GR_Window_Center() {
    Window_Center();
}

void GR_Window_Set_Position(int32_t x, int32_t y) {
    SetWindowPosition(x, y);
}

void GR_Window_Set_Size(int32_t w, int32_t h) {
    if (w > 0 && h > 0) SetWindowSize(w, h);
}

void GR_Window_Set_Rectangle(int32_t x, int32_t y, int32_t w, int32_t h) {
    GR_Window_Set_Position(x, y);
    GR_Window_Set_Size(w, h);
    g_WindowViews.dontMoveWindow = true;
}

int32_t GR_Window_Get_X() {
    return GetWindowX();
}

int32_t GR_Window_Get_Y() {
    return GetWindowY();
}

int32_t GR_Window_Get_Cursor() {
    return g_WindowState.mainWindowCursor;
}

void GR_Window_Set_Cursor(int32_t kind) {
    g_WindowState.mainWindowCursor = kind;
    if (kind == -1 || kind == -5) {
        HideMouseCursor();
    } else {
        ShowMouseCursor();
    }
}

// Builtins.

void F_DisplayGetWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, Graphics_DisplayWidth());
}

void F_DisplayGetHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, Graphics_DisplayHeight());
}

void F_DisplayGetFrequency(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, DisplayRefresh());
}

void F_DisplayGetOrientation(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

void F_DisplayReset(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Graphics::SetMultiSample(ZVGetInt32(args, 0) & 255);
    Graphics::SetVSync(ZVGetBool(args, 1));
    g_DisplayOptions.doReset = 1;
}

void F_DisplayMouseGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, DisplayGetMouseX());
}

void F_DisplayMouseGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, DisplayGetMouseY());
}

void F_DisplayMouseSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DisplaySetMouse(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

void F_DrawEnableDrawEvent(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_RunGlobals.drawAutomatic = ZVGetBool(args, 0);
}

// Kept so that scripts for other platforms run: 0 and nothing else.
void F_DrawSetWindowsAlternateSync(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

void F_DisplaySetUIVisibility(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

void F_WindowGetShowborder(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

void F_WindowGetShowicons(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

void F_WindowGetStayontop(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

void F_WindowGetSizeable(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
}

// Kept so that scripts for other platforms run: nothing at all.
void F_WindowSetVisible(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowSetShowborder(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowSetShowicons(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowSetStayontop(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowSetSizeable(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowDefault(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowViewMouseSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}
void F_WindowViewsMouseSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

void F_DisplaySetTimingMethod(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t method = ZVGetInt32(args, 0);
    if (method == 0) UseSleepTiming() = true;
    if (method == 1) UseSleepTiming() = false;
}

void F_DisplayGetTimingMethod(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, UseSleepTiming() ? 0 : 1);
}

void F_DisplaySetSleepMargin(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_Clock.sleepMargin = ZVGetInt32(args, 0);
}

void F_DisplayGetSleepMargin(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, static_cast<uint32_t>(g_Clock.sleepMargin));
}

void F_DrawEnableSWFAA(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    g_DisplayOptions.swfAA = ZVGetBool(args, 0);
}

void F_DrawSetSWFAAlevel(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float level = ZVGetFloat(args, 0);
    // A NaN level keeps no meaning as an amount: it reads as none.
    g_DisplayOptions.aaExtraScale = std::isnan(level) ? 0.0f : std::fmin(std::fmax(level, 0.0f), 1.0f);
}

void F_DrawGetSWFAAlevel(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_DisplayOptions.aaExtraScale);
}

void F_WindowGetVisible(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_InputState.visible ? 1 : 0);
}

void F_WindowSetFullscreen(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_FullScreen(ZVGetBool(args, 0));
}

void F_WindowGetFullscreen(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_WindowState.fullscreen ? 1 : 0);
}

void F_WindowSetCaption(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Caption(ZVGetString(args, 0), false);
}

void F_WindowGetCaption(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    const char* caption = GR_Window_Get_Caption();
    FREE_RValue(&result);
    ZVSetString(&result, caption != nullptr ? caption : "");
}

void F_WindowSetCursor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Cursor(ZVGetInt32(args, 0));
}

void F_WindowGetCursor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Get_Cursor());
}

void F_WindowSetColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Color(static_cast<uint32_t>(ZVGetInt32(args, 0)));
}

void F_WindowGetColor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Get_Color());
}

void F_WindowSetMinWidth(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Min_Width(ZVGetInt32(args, 0));
}

void F_WindowSetMaxWidth(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Max_Width(ZVGetInt32(args, 0));
}

void F_WindowSetMinHeight(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Min_Height(ZVGetInt32(args, 0));
}

void F_WindowSetMaxHeight(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Max_Height(ZVGetInt32(args, 0));
}

void F_WindowSetPosition(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Position(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

void F_WindowSetSize(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Size(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

void F_WindowSetRectangle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Set_Rectangle(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                            ZVGetInt32(args, 3));
}

void F_WindowCenter(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    GR_Window_Center();
}

void F_WindowGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Get_X());
}

void F_WindowGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Get_Y());
}

void F_WindowGetWidth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Get_Width());
}

void F_WindowGetHeight(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Get_Height());
}

void F_DisplayGetVisibleRects(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double* block = nullptr;
    int32_t screens = Display_Get_Visible_Rects(ZVGetReal(args, 0), ZVGetReal(args, 1), ZVGetReal(args, 2),
                                                ZVGetReal(args, 3), &block);
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    // Filled from the last element down, so the array is sized once.
    for (int32_t i = 8 * screens - 1; i >= 0; --i) {
        RValue* cell = ARRAY_LVAL_RValue(&result, i);
        FREE_RValue(cell);
        cell->val = block[i];
        cell->flags = 0;
        cell->kind = VALUE_NUMBER;
    }
    std::free(block);
}

void F_WindowMouseGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Mouse_Get_X());
}

void F_WindowMouseGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Mouse_Get_Y());
}

void F_WindowMouseSet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GR_Window_Mouse_Set(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

void F_WindowViewMouseGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, GR_Window_View_Mouse_Get_X(ZVGetInt32(args, 0)));
}

void F_WindowViewMouseGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, GR_Window_View_Mouse_Get_Y(ZVGetInt32(args, 0)));
}

void F_WindowViewsMouseGetX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Views_Mouse_Get_X(0));
}

void F_WindowViewsMouseGetY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, GR_Window_Views_Mouse_Get_Y(0));
}

void ZVVQL_window_set_caption(const char* text) {
    GR_Window_Set_Caption(text, false);
}

void RegisterWindowFunctions() {
    Function_Add("display_get_width", F_DisplayGetWidth, 0, false);
    Function_Add("display_get_height", F_DisplayGetHeight, 0, false);
    Function_Add("display_get_frequency", F_DisplayGetFrequency, 0, false);
    Function_Add("display_get_orientation", F_DisplayGetOrientation, 0, false);
    Function_Add("display_reset", F_DisplayReset, 2, false);
    Function_Add("display_mouse_get_x", F_DisplayMouseGetX, 0, false);
    Function_Add("display_mouse_get_y", F_DisplayMouseGetY, 0, false);
    Function_Add("display_mouse_set", F_DisplayMouseSet, 2, false);
    Function_Add("draw_enable_drawevent", F_DrawEnableDrawEvent, 1, false);
    Function_Add("display_set_windows_alternate_sync", F_DrawSetWindowsAlternateSync, 1, false);
    Function_Add("display_set_ui_visibility", F_DisplaySetUIVisibility, 1, false);
    Function_Add("display_set_timing_method", F_DisplaySetTimingMethod, 1, false);
    Function_Add("display_get_timing_method", F_DisplayGetTimingMethod, 0, false);
    Function_Add("display_set_sleep_margin", F_DisplaySetSleepMargin, 1, false);
    Function_Add("display_get_sleep_margin", F_DisplayGetSleepMargin, 0, false);
    Function_Add("window_set_visible", F_WindowSetVisible, 1, false);
    Function_Add("window_get_visible", F_WindowGetVisible, 0, false);
    Function_Add("window_set_fullscreen", F_WindowSetFullscreen, 1, false);
    Function_Add("window_get_fullscreen", F_WindowGetFullscreen, 0, false);
    Function_Add("window_set_showborder", F_WindowSetShowborder, 1, false);
    Function_Add("window_get_showborder", F_WindowGetShowborder, 0, false);
    Function_Add("window_set_showicons", F_WindowSetShowicons, 1, false);
    Function_Add("window_get_showicons", F_WindowGetShowicons, 0, false);
    Function_Add("window_set_stayontop", F_WindowSetStayontop, 1, false);
    Function_Add("window_get_stayontop", F_WindowGetStayontop, 0, false);
    Function_Add("window_set_sizeable", F_WindowSetSizeable, 1, false);
    Function_Add("window_get_sizeable", F_WindowGetSizeable, 0, false);
    Function_Add("window_set_caption", F_WindowSetCaption, 1, false);
    Function_Add("window_get_caption", F_WindowGetCaption, 0, false);
    Function_Add("window_set_cursor", F_WindowSetCursor, 1, false);
    Function_Add("window_get_cursor", F_WindowGetCursor, 0, false);
    Function_Add("window_set_color", F_WindowSetColor, 1, false);
    Function_Add("window_set_colour", F_WindowSetColor, 1, false);
    Function_Add("window_get_color", F_WindowGetColor, 0, false);
    Function_Add("window_get_colour", F_WindowGetColor, 0, false);
    Function_Add("window_set_min_width", F_WindowSetMinWidth, 1, false);
    Function_Add("window_set_max_width", F_WindowSetMaxWidth, 1, false);
    Function_Add("window_set_min_height", F_WindowSetMinHeight, 1, false);
    Function_Add("window_set_max_height", F_WindowSetMaxHeight, 1, false);
    Function_Add("window_set_position", F_WindowSetPosition, 2, false);
    Function_Add("window_set_size", F_WindowSetSize, 2, false);
    Function_Add("window_set_rectangle", F_WindowSetRectangle, 4, false);
    Function_Add("window_center", F_WindowCenter, 0, false);
    Function_Add("window_default", F_WindowDefault, 0, false);
    Function_Add("window_get_x", F_WindowGetX, 0, false);
    Function_Add("window_get_y", F_WindowGetY, 0, false);
    Function_Add("window_get_width", F_WindowGetWidth, 0, false);
    Function_Add("window_get_height", F_WindowGetHeight, 0, false);
    Function_Add("window_get_visible_rects", F_DisplayGetVisibleRects, 4, false);
    Function_Add("window_mouse_get_x", F_WindowMouseGetX, 0, false);
    Function_Add("window_mouse_get_y", F_WindowMouseGetY, 0, false);
    Function_Add("window_mouse_set", F_WindowMouseSet, 2, false);
    Function_Add("window_view_mouse_get_x", F_WindowViewMouseGetX, 1, false);
    Function_Add("window_view_mouse_get_y", F_WindowViewMouseGetY, 1, false);
    Function_Add("window_view_mouse_set", F_WindowViewMouseSet, 3, false);
    Function_Add("window_views_mouse_get_x", F_WindowViewsMouseGetX, 0, false);
    Function_Add("window_views_mouse_get_y", F_WindowViewsMouseGetY, 0, false);
    Function_Add("window_views_mouse_set", F_WindowViewsMouseSet, 2, false);
}

void RegisterVectorSpriteAAFunctions() {
    Function_Add("draw_enable_swf_aa", F_DrawEnableSWFAA, 1, false);
    Function_Add("draw_set_swf_aa_level", F_DrawSetSWFAAlevel, 1, false);
    Function_Add("draw_get_swf_aa_level", F_DrawGetSWFAAlevel, 0, false);
}
