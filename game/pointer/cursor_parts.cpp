// The parts of the gamepad pointer: the one-frame gamepad targets that buttons leave
// (obj_clickable), the fading trail pieces (obj_cursortrail), the four direction cones that follow
// the cursor (o_coner, o_coneu, o_conel, o_coned), and the anchor follower that glides the pointer
// to a point (obj_gamepadachorlerper).
#include "game/pointer/pointer.h"

namespace {
constexpr int32_t kShoulder = 32774, kSpace = 32;
// The trail's other shader.
constexpr int32_t kTrailShader = 4;

//> visible = false;
//> image_alpha = <the cone's alpha>;
//> depth = -100;
//> image_angle = <the cone's angle>;   (not set for the right cone)
void ConeCreate(ZVObjectBase* self, double angle, double alpha) {
    ZVVisible(self) = false;
    ZVImageAlpha(self) = alpha;
    ZVDepth(self) = -100;
    if (angle != 0) VAR(image_angle) = angle;
}

// Without a cursor a cone keeps its place.
//> x = o_cursor.x;
//> y = o_cursor.y;
void ConeStep(ZVObjectBase* self, ZVObjectBase* other) {
    if (!ZVVQL_instance_exists(self, other, game_objects::o_cursor)) return;
    VAR(x) = ZVAt(game_objects::o_cursor, g_VAR_x);
    VAR(y) = ZVAt(game_objects::o_cursor, g_VAR_y);
}
}  // namespace

void vql_Object_obj_clickable_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(strin) = L_empty;
    VAR(my_coner) = false;
    VAR(my_conel) = false;
    VAR(my_coneu) = false;
    VAR(my_coned) = false;
}

void vql_Object_obj_clickable_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(y) == 0) ZVVQL_instance_destroy(self, other, 0, nullptr);
    if (GVAR(oldgodactive) == 1 && VAR(y) > 305 && VAR(x) > 580)
        ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> if (instance_exists(o_coner)) {
//>     var w = image_xscale, h = image_yscale;
//>     var left = x + w / 5, top = y + h / 5, right = x + w - w / 5, bottom = y + h - h / 5;
//>     my_coner = collision_rectangle(left, top, right, bottom, o_coner, true, false);
//>     my_coneu = collision_rectangle(left, top, right, bottom, o_coneu, true, false);
//>     my_conel = collision_rectangle(left, top, right, bottom, o_conel, true, false);
//>     my_coned = collision_rectangle(left, top, right, bottom, o_coned, true, false);
//>     if (collision_rectangle(x, y, x + w, y + h, o_cursor, true, false)) {
//>         my_coner = false; my_coneu = false; my_conel = false; my_coned = false;
//>     }
//> }
void vql_Object_obj_clickable_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!ZVVQL_instance_exists(self, other, game_objects::o_coner)) return;
    ZVRValue w = VAR(image_xscale), h = VAR(image_yscale);
    ZVRValue left = VAR(x) + w / 5, top = VAR(y) + h / 5, right = VAR(x) + w - w / 5,
             bottom = VAR(y) + h - h / 5;
    auto inCone = [&](int32_t cone) {
        return FUNC(collision_rectangle, left, top, right, bottom, cone, true, false) != -4;
    };
    VAR(my_coner) = inCone(game_objects::o_coner);
    VAR(my_coneu) = inCone(game_objects::o_coneu);
    VAR(my_conel) = inCone(game_objects::o_conel);
    VAR(my_coned) = inCone(game_objects::o_coned);
    if (FUNC(collision_rectangle, VAR(x), VAR(y), VAR(x) + w, VAR(y) + h, game_objects::o_cursor, true,
             false) != -4) {
        VAR(my_coner) = false;
        VAR(my_coneu) = false;
        VAR(my_conel) = false;
        VAR(my_coned) = false;
    }
}

//> if (global.shmoopdebug == 1 && global.debug == 1 && (gamepad_button_check(global.device, gp_shoulderr) || keyboard_check(vk_space))) {
//>     draw_self();
//>     draw_set_colour(c_green);
//>     draw_rectangle(x - 1 + image_xscale / 2, y - 1 + image_yscale / 2, x + 1 + image_xscale / 2, y + 1 + image_yscale / 2, false);
//>     draw_set_colour(c_white);
//>     draw_set_halign(fa_center);
//>     draw_set_valign(fa_middle);
//>     draw_text(x + image_xscale / 2, y + image_yscale / 2, strin);
//> }
void vql_Object_obj_clickable_Draw_73(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!(GVAR(shmoopdebug) == 1 && GVAR(debug) == 1 &&
          (ZVBool(FUNC(gamepad_button_check, GVAR(device), kShoulder)) || ZVVQL_keyboard_check(kSpace))))
        return;
    ZVVQL_draw_self(self);
    ZVVQL_draw_set_colour(c_green);
    double cx = ZVReal(VAR(x) + VAR(image_xscale) / 2), cy = ZVReal(VAR(y) + VAR(image_yscale) / 2);
    ZVVQL_draw_rectangle(static_cast<float>(cx - 1), static_cast<float>(cy - 1), static_cast<float>(cx + 1),
                         static_cast<float>(cy + 1), false);
    ZVVQL_draw_set_colour(c_white);
    ZVVQL_draw_set_halign(fa_center);
    ZVVQL_draw_set_valign(fa_middle);
    FUNC(draw_text, cx, cy, VAR(strin));
}

void vql_Object_obj_cursortrail_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageAlpha(self) = 0.8;
}

//> // Animation End
//> instance_destroy();
void vql_Object_obj_cursortrail_Other_7(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}

//> depth += 1;
//> if (global.display_noise) {
//>     shader_set(shd_trail);
//>     shader_set(global.Pal_Shader);
//>     draw_self();
//> } else {
//>     shader_set(shd_trail);
//>     draw_self();
//>     shader_set(global.Pal_Shader);
//> }
//> image_alpha -= 0.3;
//> if (image_alpha < 0) instance_destroy();
void vql_Object_obj_cursortrail_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVDepth(self) += 1;
    if (ZVBool(GVAR(display_noise))) {
        ZVVQL_shader_set(kTrailShader);
        ZVVQL_shader_set(ZVInt(GVAR(Pal_Shader)));
        ZVVQL_draw_self(self);
    } else {
        ZVVQL_shader_set(kTrailShader);
        ZVVQL_draw_self(self);
        ZVVQL_shader_set(ZVInt(GVAR(Pal_Shader)));
    }
    ZVImageAlpha(self) -= 0.3;
    if (ZVImageAlpha(self) < 0) ZVVQL_instance_destroy(self, other, 0, nullptr);
}

void vql_Object_o_conel_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeCreate(self, 180, 0.2);
}
void vql_Object_o_coner_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeCreate(self, 0, 0.3);
}
void vql_Object_o_coned_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeCreate(self, 270, 0.2);
}
void vql_Object_o_coneu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeCreate(self, 90, 0.3);
}
void vql_Object_o_conel_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeStep(self, other);
}
void vql_Object_o_coner_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeStep(self, other);
}
void vql_Object_o_coned_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeStep(self, other);
}
void vql_Object_o_coneu_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ConeStep(self, other);
}

void vql_Object_obj_gamepadachorlerper_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(targx) = VAR(x);
    VAR(targy) = VAR(y);
    VAR(ticks) = 0;
}

// Without a cursor the follower ends at once.
//> o_cursor.canmove = 0;
//> o_cursor.offset_x = lerp(o_cursor.offset_x, targx, 0.3);
//> o_cursor.offset_y = lerp(o_cursor.offset_y, targy, 0.3);
//> ticks += 1;
//> if (ticks > 15) {
//>     instance_destroy();
//>     o_cursor.canmove = 1;
//> }
void vql_Object_obj_gamepadachorlerper_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!ZVVQL_instance_exists(self, other, game_objects::o_cursor)) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        return;
    }
    ZVAt(game_objects::o_cursor, g_VAR_canmove) = 0;
    ZVAt(game_objects::o_cursor, g_VAR_offset_x) =
        FUNC(lerp, ZVAt(game_objects::o_cursor, g_VAR_offset_x), VAR(targx), 0.3);
    ZVAt(game_objects::o_cursor, g_VAR_offset_y) =
        FUNC(lerp, ZVAt(game_objects::o_cursor, g_VAR_offset_y), VAR(targy), 0.3);
    VAR(ticks) += 1;
    if (VAR(ticks) > 15) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        ZVAt(game_objects::o_cursor, g_VAR_canmove) = 1;
    }
}
