// Sprite drawers: one frame tiled over a rectangle on a grid anchored where the caller chooses
// (draw_sprite_tiled_area), and a frame drawn as a wave of shifted pixel rows (draw_wavy).
#include "game/drawing/drawing.h"

#include <cmath>
#include <vector>

namespace {
// The script's remainder: that of the truncated division, with the sign of the left operand.
double Mod(double a, double b) {
    return std::fmod(a, b);
}
}  // namespace

// A sprite without a size (one that does not exist reads as -1) draws nothing, so the grid never
// steps backwards.
//> function draw_sprite_tiled_area(sprite, frame, gx, gy, ax1, ay1, ax2, ay2) {
//>     var w = sprite_get_width(sprite), h = sprite_get_height(sprite);
//>     var cx = ax1 - ((ax1 mod w) - (gx mod w)) - w * ((ax1 mod w) < (gx mod w));
//>     var cy = ay1 - ((ay1 mod h) - (gy mod h)) - h * ((ay1 mod h) < (gy mod h));
//>     var cy0 = cy;
//>     while (cx <= ax2) {
//>         while (cy <= ay2) {
//>             var left = (cx <= ax1) ? ax1 - cx : 0;
//>             var top = (cy <= ay1) ? ay1 - cy : 0;
//>             var width = (ax2 <= cx + w) ? (w - (cx + w - ax2) + 1) - left : w - left;
//>             var height = (ay2 <= cy + h) ? (h - (cy + h - ay2) + 1) - top : h - top;
//>             draw_sprite_part(sprite, frame, left, top, width, height, cx + left, cy + top);
//>             cy += h;
//>         }
//>         cy = cy0;
//>         cx += w;
//>     }
//>     return 0;
//> }
ZVRValue& vql_Script_draw_sprite_tiled_area(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(8);
    result = 0;
    double w = ZVReal(FUNC(sprite_get_width, arg[0])), h = ZVReal(FUNC(sprite_get_height, arg[0]));
    if (w <= 0 || h <= 0) return result;
    double gx = ZVReal(arg[2]), gy = ZVReal(arg[3]), ax1 = ZVReal(arg[4]), ay1 = ZVReal(arg[5]);
    double ax2 = ZVReal(arg[6]), ay2 = ZVReal(arg[7]);
    double cx = ax1 - (Mod(ax1, w) - Mod(gx, w)) - w * (Mod(ax1, w) < Mod(gx, w) ? 1 : 0);
    double cy = ay1 - (Mod(ay1, h) - Mod(gy, h)) - h * (Mod(ay1, h) < Mod(gy, h) ? 1 : 0);
    double cy0 = cy;
    while (cx <= ax2) {
        while (cy <= ay2) {
            double left = cx <= ax1 ? ax1 - cx : 0;
            double top = cy <= ay1 ? ay1 - cy : 0;
            double width = ax2 <= cx + w ? (w - (cx + w - ax2) + 1) - left : w - left;
            double height = ay2 <= cy + h ? (h - (cy + h - ay2) + 1) - top : h - top;
            ZVVQL_draw_sprite_part(self, ZVInt(arg[0]), ZVInt(arg[1]), static_cast<float>(left),
                                   static_cast<float>(top), static_cast<float>(width),
                                   static_cast<float>(height), static_cast<float>(cx + left),
                                   static_cast<float>(cy + top));
            cy += h;
        }
        cy = cy0;
        cx += w;
    }
    return result;
}

//> function draw_wavy(px, py, sprite, frame, amplitude, step, phase) {
//>     if (global.wavy_ini == 1) {
//>         i = 0;
//>         while (i < sprite_get_height(sprite)) {
//>             draw_sprite_part(sprite, frame, 0, i, sprite_get_width(sprite), 1, px + sin(phase) * amplitude, py + i);
//>             phase += step;
//>             i += 1;
//>         }
//>     } else if (global.wavy_ini == 0) {
//>         draw_sprite(sprite, frame, px, py);
//>     }
//> }
// The rows' positions are worked out as the script does, row by row, and handed to the renderer
// together, which draws the same pixels in one quad instead of a quad a row.
ZVRValue& vql_Script_draw_wavy(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(7);
    result = ZVRValue();
    if (GVAR(wavy_ini) == 1) {
        std::vector<float> lefts;
        VAR(i) = 0;
        while (VAR(i) < FUNC(sprite_get_height, arg[2])) {
            ZVRValue x = arg[0] + FUNC(sin, arg[6]) * arg[4];
            FUNC(sprite_get_width, arg[2]);  // each row's width, as the script asks it; the rows share it
            lefts.push_back(static_cast<float>(ZVReal(x)));
            arg[6] += arg[5];
            VAR(i) += 1;
        }
        if (!lefts.empty())
            ZVVQL_draw_sprite_rows(self, ZVInt(arg[2]), ZVInt(arg[3]), lefts.data(),
                                   static_cast<int32_t>(lefts.size()), ZVReal(arg[1]));
    } else if (GVAR(wavy_ini) == 0) {
        ZVVQL_draw_sprite(self, ZVInt(arg[2]), static_cast<float>(ZVReal(arg[3])),
                          static_cast<float>(ZVReal(arg[0])), static_cast<float>(ZVReal(arg[1])));
    }
    return result;
}
