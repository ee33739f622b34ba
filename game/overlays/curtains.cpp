// The transition curtains: short-lived covers that a screen puts over itself while it changes,
// each running its animation (or its slide) once and then ending itself.
#include <initializer_list>
#include <vector>

#include "game/overlays/overlays.h"

namespace {
using namespace game_objects;

// The glimpse of another picture that a curtain may show for its first steps.
constexpr int32_t kGlimpse = 99;
// The square curtain's tile.
constexpr int32_t kSquareTile = 282;
// The screen area that the full-screen curtains fill.
constexpr int32_t kScreenWidth = 512;
constexpr int32_t kScreenHeight = 288;
// The white curtain reaches below the screen area.
constexpr int32_t kWhiteHeight = 336;

ZVRValue Choose(std::initializer_list<int> values) {
    std::vector<ZVRValue> held(values.begin(), values.end());
    std::vector<ZVRValue*> choices;
    for (ZVRValue& value : held) choices.push_back(&value);
    ZVRValue picked;
    ZVVQL_choose(picked, static_cast<int>(choices.size()), choices.data());
    return picked;
}

//> chance = choose(0, 0, 0, 1);
//> image = choose(0, 1, 2, 3, 4, 5, 6, 7);
//> alarm[0] = 10;
//> xx = random(512);
//> yy = random(288);
void StartGlimpse(ZVObjectBase* self) {
    VAR(chance) = Choose({0, 0, 0, 1});
    VAR(image) = Choose({0, 1, 2, 3, 4, 5, 6, 7});
    ZVAlarm(self, 0) = 10;
    VAR(xx) = ZVVQL_random(kScreenWidth);
    VAR(yy) = ZVVQL_random(kScreenHeight);
}

//> if (chance == 1) draw_sprite(99, image, xx, yy);
void DrawGlimpse(ZVObjectBase* self) {
    if (VAR(chance) == 1)
        ZVVQL_draw_sprite(self, kGlimpse, static_cast<float>(ZVReal(VAR(image))),
                          static_cast<float>(ZVReal(VAR(xx))), static_cast<float>(ZVReal(VAR(yy))));
}

//> draw_sprite_tiled_area(sprite, image_index, 0, 0, left, 0, right, bottom);
void FillScreen(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& sprite, double left, double bottom) {
    CALL(draw_sprite_tiled_area, sprite, ZVRValue(ZVImageIndex(self)), 0, 0, left, 0, left + kScreenWidth,
         bottom);
}
}  // namespace

// o_curtain_big: a 4 × 6 block of its animated tile.

//> depth = -10;
//> image_speed = 0.5;
//> <start the glimpse>
void vql_Object_o_curtain_big_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVDepth(self) = -10;
    ZVImageSpeed(self) = 0.5;
    StartGlimpse(self);
}

void vql_Object_o_curtain_big_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(chance) = 0;
}

void vql_Object_o_curtain_big_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> for (var r = 0; r < 6; r++)
//>     for (var c = 0; c < 4; c++)
//>         draw_sprite(sprite_index, image_index, x + c * sprite_width, y + r * sprite_height);
//> <draw the glimpse>
void vql_Object_o_curtain_big_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 4; c++)
            ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(ZVReal(VAR(image_index))),
                              static_cast<float>(ZVReal(VAR(x) + c * VAR(sprite_width))),
                              static_cast<float>(ZVReal(VAR(y) + r * VAR(sprite_height))));
    DrawGlimpse(self);
}

// o_curtain_square: the screen tiled with the square curtain's tile, faster.

//> image_speed = 1;
//> <start the glimpse>
//> if (instance_exists(o_pax_map)) image_speed += 0.5;
void vql_Object_o_curtain_square_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 1;
    StartGlimpse(self);
    if (ZVVQL_instance_exists(self, other, o_pax_map)) ZVImageSpeed(self) += 0.5;
}

void vql_Object_o_curtain_square_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(chance) = 0;
}

void vql_Object_o_curtain_square_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> draw_sprite_tiled_area(282, image_index, 0, 0, 0, 0, 512, 288);
//> <draw the glimpse>
void vql_Object_o_curtain_square_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FillScreen(self, other, ZVRValue(kSquareTile), 0, kScreenHeight);
    DrawGlimpse(self);
}

// o_curtain_event: the second part of its animation over the screen.

void vql_Object_o_curtain_event_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVDepth(self) = -10;
    ZVImageIndex(self) = 5;
    ZVImageSpeed(self) = 0.5;
}

void vql_Object_o_curtain_event_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> draw_sprite_tiled_area(sprite_index, image_index, 0, 0, 0, 0, 512, 288);
void vql_Object_o_curtain_event_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FillScreen(self, other, ZVRValue(ZVSpriteIndex(self)), 0, kScreenHeight);
}

// o_curtain_small: its own sprite where it stands (the default drawing).

void vql_Object_o_curtain_small_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0.5;
}

void vql_Object_o_curtain_small_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

// o_curtain_white: played backwards by hand, half a frame a step.

void vql_Object_o_curtain_white_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0;
    ZVImageIndex(self) = 15;
}

void vql_Object_o_curtain_white_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageIndex(self) -= 0.5;
    if (ZVImageIndex(self) == 0) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> draw_sprite_tiled_area(sprite_index, image_index, 0, 0, x, 0, x + 512, 336);
void vql_Object_o_curtain_white_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    FillScreen(self, other, ZVRValue(ZVSpriteIndex(self)), ZVReal(VAR(x)), kWhiteHeight);
}

// o_curtain: slides down out of the screen area (the default drawing).

//> y += 8;
//> if (y > 288) instance_destroy();
void vql_Object_o_curtain_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVY(self) += 8;
    if (ZVY(self) > kScreenHeight) ZVVQL_instance_destroy(self, other, 0, nullptr);
}
