// The eye scene's worms: each crawls out on a wobbling course, drops blood marks as it goes and
// leaves with the room's edge; it draws itself under the scene's foreground while the scene shows
// its first page. The marks hide when the scene turns its page.
#include "game/overlays/overlays.h"

namespace {
using namespace game_objects;
// The scene's foreground pieces that cover the worms.
constexpr int32_t kEyePicture = 214;
constexpr int32_t kEyeFrame = 223;
// The pointer piece follows the pointer, but no further left or up than this.
constexpr int kPointerLeft = 185;
constexpr int kPointerTop = 140;

//> alarm[0] = random(15) + 5 + 15 * global.screen_fps;
void NextMark(ZVObjectBase* self) {
    ZVAlarm(self, 0) = ZVVQL_random(15) + 5 + 15 * ZVReal(GVAR(screen_fps));
}
}  // namespace

void vql_Object_o_eyecard_worm_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageIndex(self) = ZVChoose(0, 1, 2);
    ZVImageSpeed(self) = 0.5;
    VAR(direction) = ZVVQL_random(360);
    VAR(image_angle) = ZVRValue(VAR(direction));
    //> speed = random(1) + 2;
    VAR(speed) = ZVVQL_random(1) + 2;
    NextMark(self);
    ZVAlarm(self, 1) = 10;
}

void vql_Object_o_eyecard_worm_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 1) = ZVVQL_random(5) + 5;
    VAR(image_angle) += ZVVQL_random(30) - ZVVQL_random(30);
    VAR(direction) = ZVRValue(VAR(image_angle));
}

void vql_Object_o_eyecard_worm_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(a) = CALL(instance_create, ZVX(self), ZVY(self), o_eyecard_blood);
    //> a.image_angle = image_angle; a.speed = 0; a.image_index = choose(0, 1, 2);
    ZVAt(VAR(a), g_VAR_image_angle) = ZVRValue(VAR(image_angle));
    ZVAt(VAR(a), g_VAR_speed) = 0;
    ZVAt(VAR(a), g_VAR_image_index) = ZVChoose(0, 1, 2);
    NextMark(self);
}

void vql_Object_o_eyecard_worm_Other_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

void vql_Object_o_eyecard_worm_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVAt(card_eyescene, g_VAR_tab) != 0) return;
    //> xx = mouse_x < 185 ? 185 : mouse_x; yy = mouse_y < 140 ? 140 : mouse_y;
    VAR(xx) = VAR(mouse_x) < kPointerLeft ? ZVRValue(kPointerLeft) : ZVRValue(VAR(mouse_x));
    VAR(yy) = VAR(mouse_y) < kPointerTop ? ZVRValue(kPointerTop) : ZVRValue(VAR(mouse_y));
    //> draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, image_angle, c_white, 1);
    ZVVQL_draw_sprite_ext(self, ZVInt(ZVRValue(ZVSpriteIndex(self))),
                          static_cast<float>(ZVImageIndex(self).Number()),
                          static_cast<float>(ZVX(self).Number()), static_cast<float>(ZVY(self).Number()), 1,
                          1, static_cast<float>(ZVReal(VAR(image_angle))), c_white, 1);
    //> draw_sprite(214, 4, 0, 0);
    ZVVQL_draw_sprite(self, kEyePicture, 4, 0, 0);
    //> draw_sprite(214, 7, xx - 177, yy - 96);
    ZVVQL_draw_sprite(self, kEyePicture, 7, static_cast<float>(ZVReal(VAR(xx)) - 177),
                      static_cast<float>(ZVReal(VAR(yy)) - 96));
    //> draw_sprite(223, 13, 0, 288);
    ZVVQL_draw_sprite(self, kEyeFrame, 13, 0, 288);
}

void vql_Object_o_eyecard_blood_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0;
}

void vql_Object_o_eyecard_blood_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVAt(card_eyescene, g_VAR_tab) == 1) ZVVisible(self) = false;
}
