// Two effects: the doom gauge (draw_ui_doom) and falling rain (scrRain).
#include "game/drawing/drawing.h"
#include "game/drawing/rain.h"

namespace {
ZVLiteral L_sp_percent(" %");

constexpr int32_t kBarSprite = 75, kStreakSprite = 248;
// The rain's area.
constexpr double kRainWidth = 512, kRainHeight = 288;

// The gauge: its label, its value and its bar of `factor` pixels at a doom of 100.
void DoomGauge(ZVObjectBase* self, ZVObjectBase* other, double factor) {
    //> text_init(4, 0, 0, 2);
    //> draw_text_zur(x + 1, 284, string_hash_to_newline("DOOM"), 1, 0, 0);
    //> text_init(4, 0, 2, 2);
    //> draw_text_zur(x + 157, 284, string_hash_to_newline(string(global.doom) + " %"), 1, 0, 0);
    //> draw_sprite_ext(spr_doombar, 0, x, y + 288, factor * (global.doom / 100), 7, 0, c_white, 1);
    CALL(text_init, 4, c_black, fa_left, fa_bottom);
    CALL(draw_text_zur, VAR(x) + 1, 284, FUNC(string_hash_to_newline, L_DOOM), 1, 0, 0);
    CALL(text_init, 4, c_black, fa_right, fa_bottom);
    CALL(draw_text_zur, VAR(x) + 157, 284,
         FUNC(string_hash_to_newline, FUNC(string, GVAR(doom)) + L_sp_percent), 1, 0, 0);
    ZVVQL_draw_sprite_ext(self, kBarSprite, 0, static_cast<float>(ZVReal(VAR(x))),
                          static_cast<float>(ZVReal(VAR(y) + 288)),
                          static_cast<float>(ZVReal(factor * (GVAR(doom) / 100))), 7, 0, c_white, 1);
}
}  // namespace

//> function draw_ui_doom(mode) {
//>     if (mode == 0) <the gauge, 163 pixels long at a doom of 100>;
//>     if (mode == 1 && check_mousehover(0, 170, 286, 293)) {
//>         draw_sprite(sprite_index, 3, x, 0);
//>         <the gauge, 157 pixels long at a doom of 100>;
//>     }
//> }
ZVRValue& vql_Script_draw_ui_doom(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (arg[0] == 0) DoomGauge(self, other, 163);
    if (arg[0] == 1 && ZVBool(CALL(check_mousehover, 0, 170, 286, 293))) {
        ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), 3, static_cast<float>(ZVReal(VAR(x))), 0);
        DoomGauge(self, other, 157);
    }
    return result;
}

//> function scrRain() {
//>     var dx = lengthdir_x(windspeed / 10, winddirection), dy = lengthdir_y(windspeed / 10, winddirection);
//>     while (ds_list_size(rainlist) / 3 < max_raindrops) {
//>         ds_list_add(rainlist, -edge + random(512 + 2 * edge));
//>         ds_list_add(rainlist, -edge + random(288 + 2 * edge));
//>         ds_list_add(rainlist, random(10) + 40);
//>     }
//>     var cx = 512 / 2 + lengthdir_x(windspeed * 2, winddirection);
//>     var cy = 288 / 2 + lengthdir_y(windspeed * 2, winddirection);
//>     draw_set_colour(c_white);
//>     for (var i = 0; i < ds_list_size(rainlist) / 3; i++) {
//>         var j = i * 3;
//>         ds_list_set(rainlist, j + 2, ds_list_find_value(rainlist, j + 2) - 1);
//>         ds_list_set(rainlist, j, ds_list_find_value(rainlist, j) + dx);
//>         ds_list_set(rainlist, j + 1, ds_list_find_value(rainlist, j + 1) + dy);
//>         var life = ds_list_find_value(rainlist, j + 2);
//>         if (life < 0) {
//>             ds_list_delete(rainlist, j); ds_list_delete(rainlist, j); ds_list_delete(rainlist, j);
//>         } else {
//>             var px = ds_list_find_value(rainlist, j), py = ds_list_find_value(rainlist, j + 1);
//>             var fx = (px - cx) / cx, fy = (py - cy) / cy;
//>             var a = sqr(life), b = sqr(life + length);
//>             var sx = px + fx * a, sy = py + fy * a, ex = px + fx * b, ey = py + fy * b;
//>             draw_sprite_ext(spr_rain, 0, sx, sy, ex - sx, 1, point_direction(sx, sy, ex, ey), c_white, 1);
//>         }
//>     }
//> }
namespace drawing {

void RainOver(ZVObjectBase* self, ZVObjectBase* other, double height) {
    float direction = static_cast<float>(ZVReal(VAR(winddirection)));
    double windspeed = ZVReal(VAR(windspeed)), edge = ZVReal(VAR(edge));
    double dx = ZVVQL_lengthdir_x(static_cast<float>(windspeed / 10), direction);
    double dy = ZVVQL_lengthdir_y(static_cast<float>(windspeed / 10), direction);
    ZVRValue list = VAR(rainlist);
    while (FUNC(ds_list_size, list) / 3 < VAR(max_raindrops)) {
        FUNC(ds_list_add, list, -edge + ZVVQL_random(kRainWidth + 2 * edge));
        FUNC(ds_list_add, list, -edge + ZVVQL_random(height + 2 * edge));
        FUNC(ds_list_add, list, ZVVQL_random(10) + 40);
    }
    double cx = kRainWidth / 2 + ZVVQL_lengthdir_x(static_cast<float>(windspeed * 2), direction);
    double cy = height / 2 + ZVVQL_lengthdir_y(static_cast<float>(windspeed * 2), direction);
    ZVVQL_draw_set_colour(c_white);
    for (int32_t i = 0; i < FUNC(ds_list_size, list) / 3; i++) {
        int32_t j = i * 3;
        FUNC(ds_list_set, list, j + 2, FUNC(ds_list_find_value, list, j + 2) - 1);
        FUNC(ds_list_set, list, j, FUNC(ds_list_find_value, list, j) + dx);
        FUNC(ds_list_set, list, j + 1, FUNC(ds_list_find_value, list, j + 1) + dy);
        double life = ZVReal(FUNC(ds_list_find_value, list, j + 2));
        if (life < 0) {
            FUNC(ds_list_delete, list, j);
            FUNC(ds_list_delete, list, j);
            FUNC(ds_list_delete, list, j);
            continue;
        }
        double px = ZVReal(FUNC(ds_list_find_value, list, j)),
               py = ZVReal(FUNC(ds_list_find_value, list, j + 1));
        double fx = (px - cx) / cx, fy = (py - cy) / cy;
        double a = life * life, b = (life + ZVReal(VAR(length))) * (life + ZVReal(VAR(length)));
        double sx = px + fx * a, sy = py + fy * a, ex = px + fx * b, ey = py + fy * b;
        float angle = ZVVQL_point_direction(static_cast<float>(sx), static_cast<float>(sy),
                                            static_cast<float>(ex), static_cast<float>(ey));
        ZVVQL_draw_sprite_ext(self, kStreakSprite, 0, static_cast<float>(sx), static_cast<float>(sy),
                              static_cast<float>(ex - sx), 1, angle, c_white, 1);
    }
}

}  // namespace drawing

ZVRValue& vql_Script_scrRain(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    drawing::RainOver(self, other, kRainHeight);
    return result;
}
