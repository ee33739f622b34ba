// The screen set-up: the player's window mode, scale and stretch applied to the window, to view
// 0 of the current room and to the application surface.
#include "game/boot/boot.h"

namespace {
// The layout's view and port (the view's size times the scales, or the port given), then the
// window and the surface sized from the port as it was stored.
void Apply(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& width, const ZVRValue& height,
           const ZVRValue& left, const ZVRValue& top, const ZVRValue& port_w, const ZVRValue& port_h,
           bool port_given) {
    CALL(__view_set, 2, 0, width);
    CALL(__view_set, 3, 0, height);
    CALL(__view_set, 0, 0, left);
    CALL(__view_set, 1, 0, top);
    if (port_given) {
        CALL(__view_set, 13, 0, port_w);
        CALL(__view_set, 14, 0, port_h);
    } else {
        CALL(__view_set, 13, 0, CALL(__view_get, 2, 0) * port_w);
        CALL(__view_set, 14, 0, CALL(__view_get, 3, 0) * port_h);
    }
    FUNC(window_set_size, CALL(__view_get, 13, 0), CALL(__view_get, 14, 0));
    FUNC(surface_resize, VAR(application_surface), CALL(__view_get, 13, 0), CALL(__view_get, 14, 0));
}

// Steps 1 to 3 of every layout: the full-screen state, the display's size for a full-screen
// layout, and `full` of the run-state object.
void Mode(ZVObjectBase* self, ZVObjectBase* other, bool full) {
    FUNC(window_set_fullscreen, full);
    if (full) {
        VAR(xox) = FUNC(display_get_width);
        VAR(yoy) = FUNC(display_get_height);
    }
    ZVAt(game_objects::overload, g_VAR_full) = full ? 1 : 0;
}
}  // namespace

//> function screen_check() {
//>     var stretch = global.fullscreen_stretch, scale = global.screen_scale, fulls = global.screen_full;
//>     if (stretch == 0) {
//>         if (scale == 1 && fulls == 0) { window_set_fullscreen(false); overload.full = 0;
//>             __view_set(2, 0, 668); __view_set(3, 0, 356); __view_set(0, 0, 1); __view_set(1, 0, -20);
//>             __view_set(13, 0, __view_get(2, 0) * 1); __view_set(14, 0, __view_get(3, 0) * 1);
//>             window_set_size(__view_get(13, 0), __view_get(14, 0));
//>             surface_resize(application_surface, __view_get(13, 0), __view_get(14, 0)); }
//>         if (scale == 4 && fulls == 0) <the same at × 4>;
//>         if (scale == 2 && fulls == 0) <the same at × 2>;
//>         if (scale == 3 && fulls == 0) <the same at × 3>;
//>         if (scale == 1 && fulls == 1) { window_set_fullscreen(true); xox = display_get_width(); yoy = display_get_height();
//>             overload.full = 1; <view xox × yoy at (-636 + overload.fixx, -223 + overload.fixy), port × 1> }
//>         if (scale == 2 && fulls == 1) <view xox / 2 × yoy / 2 at (-(w - 675) / 2, -(h - 336) / 2), port × 2>;
//>         if (scale == 3 && fulls == 1) <view xox / 3 × yoy / 3 at (-(w - 675) / 2 + 60, -(h - 336) / 2), port × 3>;
//>         if (scale == 4 && fulls == 1) <view xox / 4 × yoy / 4 at (-(w - 675) / 4, -(h - 336) / 4), port × 4>;
//>     } else {
//>         if (scale == 1 && fulls == 0) <window: view 673 × 336 at (1, 0), port × 1>;
//>         if (scale == 2 && fulls == 0) <window: view 666 × 356 at (3, -20), port × 2>;
//>         if (fulls == 1) <full screen: view 666 × 356 at (3, -20), port 683 * (xox / 666) × 336 * (yoy / 356)>;
//>     }
//>     window_center();
//> }
ZVRValue& vql_Script_screen_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue stretch = GVAR(fullscreen_stretch), scale = GVAR(screen_scale), fulls = GVAR(screen_full);
    if (stretch == 0) {
        // The window layouts, in the order they are tested.
        for (int k : {1, 4, 2, 3}) {
            if (scale == k && fulls == 0) {
                Mode(self, other, false);
                Apply(self, other, 668, 356, 1, -20, k, k, false);
            }
        }
        if (scale == 1 && fulls == 1) {
            Mode(self, other, true);
            Apply(self, other, VAR(xox), VAR(yoy), -636 + ZVAt(game_objects::overload, g_VAR_fixx),
                  -223 + ZVAt(game_objects::overload, g_VAR_fixy), 1, 1, false);
        }
        for (int k : {2, 3, 4}) {
            if (scale == k && fulls == 1) {
                Mode(self, other, true);
                ZVRValue width = VAR(xox) / k, height = VAR(yoy) / k;
                // The centring terms: halved at scales 2 and 3 (3 moved 60 to the right),
                // quartered at scale 4.
                int divisor = k == 4 ? 4 : 2;
                ZVRValue left = 0 - (width - 675) / divisor + (k == 3 ? 60 : 0);
                ZVRValue top = 0 - (height - 336) / divisor;
                Apply(self, other, width, height, left, top, k, k, false);
            }
        }
    } else {
        if (scale == 1 && fulls == 0) {
            Mode(self, other, false);
            Apply(self, other, 673, 336, 1, 0, 1, 1, false);
        }
        if (scale == 2 && fulls == 0) {
            Mode(self, other, false);
            Apply(self, other, 666, 356, 3, -20, 2, 2, false);
        }
        if (fulls == 1) {
            Mode(self, other, true);
            Apply(self, other, 666, 356, 3, -20, 683 * (VAR(xox) / 666), 336 * (VAR(yoy) / 356), true);
        }
    }
    FUNC(window_center);
    return result;
}
