// The cursor object o_cursor: the owner of `device` (99 while mouse and keyboard are in use,
// else the gamepad slot that drives the pointer) and, in gamepad mode, the pointer itself: the
// sticks move its pointer position, the left-stick press snaps it onto the nearest button in the
// stick's direction, the D-pad hands a button's centre to the anchor follower, and a press button
// runs every instance's global left pressed event. In mouse mode it hides the platform's pointer
// and parks itself out of the way.
#include "game/pointer/pointer.h"

namespace {
// Gamepad codes.
constexpr int32_t kLeftStickX = 32785, kLeftStickY = 32786, kRightStickX = 32787, kRightStickY = 32788;
constexpr int32_t kLeftStickPress = 32779, kPressButton = 32770, kRightStickPress = 32780;
constexpr int32_t kShoulder = 32774;
// Where mouse mode parks the cursor, and how fast a full stick moves the pointer.
constexpr int32_t kPark = 500;
constexpr double kStickSpeed = 9;
// The pressed cursor's sprite, the tap ripple's and the saving sign's.
constexpr int32_t kPressedSprite = 135, kRippleSprite = 137, kSavingSprite = 286;
// The platform identifiers that take pad slot 0 and keep the pointer on the screen.
constexpr int32_t kConsoleA = 14, kConsoleB = 21;

// The four directions of the D-pad navigation: the cone, the target's flag and the button.
struct Direction {
    int32_t cone;
    const SZVVar& flag;
    int32_t button;
};
const Direction kDirections[] = {{game_objects::o_coner, g_VAR_my_coner, 32784},
                                 {game_objects::o_coneu, g_VAR_my_coneu, 32781},
                                 {game_objects::o_conel, g_VAR_my_conel, 32783},
                                 {game_objects::o_coned, g_VAR_my_coned, 32782}};
// The order in which the D-pad presses are handled: left, up, right, down.
constexpr int kPressOrder[] = {2, 1, 0, 3};
}  // namespace

//> ini_image = 0;
//> global.device = 99;
//> tapx = -1;
//> tapy = -1;
//> tapimg = 0;
//> claimed = 0;
//> targx = x;
//> targy = y;
//> canmove = 1;
//> truedir = 0;
//> rippler = 1;
//> triangang = 25;
//> triangdist = 250;
//> alarm[1] = 5;
//> image_speed = 0;
//> window_set_cursor(cr_none);
//> offset_x = 300;
//> offset_y = 150;
//> saving = 0;
//> if (global.device == 99) { x += 500; offset_x += 500; y += 500; offset_y += 500; }
void vql_Object_o_cursor_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(ini_image) = 0;
    GVAR(device) = 99;
    VAR(tapx) = -1;
    VAR(tapy) = -1;
    VAR(tapimg) = 0;
    VAR(claimed) = 0;
    VAR(targx) = VAR(x);
    VAR(targy) = VAR(y);
    VAR(canmove) = 1;
    VAR(truedir) = 0;
    VAR(rippler) = 1;
    VAR(triangang) = 25;
    VAR(triangdist) = 250;
    ZVAlarm(self, 1) = 5;
    ZVImageSpeed(self) = 0;
    FUNC(window_set_cursor, -1);
    VAR(offset_x) = 300;
    VAR(offset_y) = 150;
    VAR(saving) = 0;
    if (GVAR(device) == 99) {
        VAR(x) += kPark;
        VAR(offset_x) += kPark;
        VAR(y) += kPark;
        VAR(offset_y) += kPark;
    }
}

//> sprite_index = spr_cursor_pressed;
void vql_Object_o_cursor_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVSpriteIndex(self) = kPressedSprite;
}

//> if (global.controller_init == 1 && os_type == 0) {
//>     for (var k = 0; k <= 6; k++) if (gamepad_is_connected(k)) global.device = k;
//>     if (global.device != 99) { x -= 500; offset_x -= 500; y -= 500; offset_y -= 500; }
//> }
//> if (os_type == 14) global.device = 0;
//> if (os_type == 21) global.device = 0;
//> if (global.device != 99) window_set_cursor(cr_none);
void vql_Object_o_cursor_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(controller_init) == 1 && VAR(os_type) == 0) {
        for (int32_t k = 0; k <= 6; k++) {
            if (ZVBool(FUNC(gamepad_is_connected, k))) GVAR(device) = k;
        }
        if (GVAR(device) != 99) {
            VAR(x) -= kPark;
            VAR(offset_x) -= kPark;
            VAR(y) -= kPark;
            VAR(offset_y) -= kPark;
        }
    }
    if (VAR(os_type) == kConsoleA) GVAR(device) = 0;
    if (VAR(os_type) == kConsoleB) GVAR(device) = 0;
    if (GVAR(device) != 99) FUNC(window_set_cursor, -1);
}

//> if (global.device != 99) {
//>     if (!instance_exists(o_coner)) instance_create(0, 0, o_coner);
//>     if (!instance_exists(o_coneu)) instance_create(0, 0, o_coneu);
//>     if (!instance_exists(o_conel)) instance_create(0, 0, o_conel);
//>     if (!instance_exists(o_coned)) instance_create(0, 0, o_coned);
//> }
void vql_Object_o_cursor_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(device) == 99) return;
    for (const Direction& direction : kDirections) {
        if (!ZVVQL_instance_exists(self, other, direction.cone)) CALL(instance_create, 0, 0, direction.cone);
    }
}

//> // End Step
//> if (os_type == 21) {
//>     if (gamepad_button_check_pressed(0, scr_gamepadanykey(0))) global.device = 0;
//>     else if (gamepad_button_check_pressed(1, scr_gamepadanykey(0))) global.device = 1;
//>     if (gamepad_axis_value(global.device, 0) != 0) image_alpha = 1;
//>     if (gamepad_axis_value(global.device, 1) != 0) image_alpha = 1;
//>     window_mouse_set(2 * offset_x, 2 * offset_y);
//> }
//> var h = gamepad_axis_value(global.device, gp_axislh) + gamepad_axis_value(global.device, gp_axisrh) / 2;
//> var v = gamepad_axis_value(global.device, gp_axislv) + gamepad_axis_value(global.device, gp_axisrv) / 2;
//> if (canmove == 1) {
//>     offset_x += 9 * h;
//>     offset_y += 9 * v;
//>     if (gamepad_button_check(global.device, gp_stickl)) {
//>         if (claimed == 0 && instance_exists(obj_clickable)) {
//>             <the nearest target whose top-left corner lies in the cone; claimed = 1 and the target point its centre>
//>         }
//>         if (claimed == 1) {
//>             if (targx > 0 && targy < 1) claimed = 0;
//>             offset_x = lerp(offset_x, targx, 0.7);
//>             offset_y = lerp(offset_y, targy, 0.7);
//>         }
//>     } else {
//>         claimed = 0;
//>         targx = x;
//>         targy = y;
//>     }
//>     if (instance_exists(obj_clickable)) instance_destroy(obj_clickable);
//> }
//> x = offset_x;
//> y = offset_y;
//> if (h != 0 || v != 0) truedir = point_direction(0, 0, h, v);
//> if (os_type >= 14) { <the pointer clamped to the screen> }
//> if (gamepad_button_check_pressed(global.device, gp_face2) || gamepad_button_check_pressed(global.device, gp_stickr)) {
//>     alarm[0] = 2;
//>     with (all) event_perform(ev_mouse, ev_global_left_press);
//>     canmove = 1;
//>     tapx = x;
//>     tapy = y;
//>     tapimg = 1;
//>     if (os_type >= 14) window_mouse_set(offset_x * 2, offset_y * 2);
//> }
void vql_Object_o_cursor_Step_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(os_type) == kConsoleB) {
        if (ZVBool(FUNC(gamepad_button_check_pressed, 0, CALL(scr_gamepadanykey, 0))))
            GVAR(device) = 0;
        else if (ZVBool(FUNC(gamepad_button_check_pressed, 1, CALL(scr_gamepadanykey, 0))))
            GVAR(device) = 1;
        if (FUNC(gamepad_axis_value, GVAR(device), 0) != 0) ZVImageAlpha(self) = 1;
        if (FUNC(gamepad_axis_value, GVAR(device), 1) != 0) ZVImageAlpha(self) = 1;
        FUNC(window_mouse_set, 2 * VAR(offset_x), 2 * VAR(offset_y));
    }
    ZVRValue h = FUNC(gamepad_axis_value, GVAR(device), kLeftStickX) +
                 FUNC(gamepad_axis_value, GVAR(device), kRightStickX) / 2;
    ZVRValue v = FUNC(gamepad_axis_value, GVAR(device), kLeftStickY) +
                 FUNC(gamepad_axis_value, GVAR(device), kRightStickY) / 2;
    if (VAR(canmove) == 1) {
        VAR(offset_x) += kStickSpeed * h;
        VAR(offset_y) += kStickSpeed * v;
        if (ZVBool(FUNC(gamepad_button_check, GVAR(device), kLeftStickPress))) {
            if (VAR(claimed) == 0 && ZVVQL_instance_exists(self, other, game_objects::obj_clickable)) {
                //> var ax = x, ay = y;
                //> var bx = x + lengthdir_x(triangdist, truedir - triangang), by = y + lengthdir_y(triangdist, truedir - triangang);
                //> var cx = x + lengthdir_x(triangdist, truedir + triangang), cy = y + lengthdir_y(triangdist, truedir + triangang);
                //> var best = noone, best_distance = 1000000;
                //> with (obj_clickable) {
                //>     if (point_in_triangle(x, y, ax, ay, bx, by, cx, cy)) {
                //>         var d = point_distance(x, y, ax, ay);
                //>         if (d < best_distance) { best = id; best_distance = d; }
                //>     }
                //> }
                //> if (best != noone) { claimed = 1; targx = best.x + best.image_xscale / 2; targy = best.y + best.image_yscale / 2; }
                ZVRValue ax = VAR(x), ay = VAR(y);
                float dist = static_cast<float>(ZVReal(VAR(triangdist)));
                float low = static_cast<float>(ZVReal(VAR(truedir) - VAR(triangang)));
                float high = static_cast<float>(ZVReal(VAR(truedir) + VAR(triangang)));
                ZVRValue bx = ax + ZVVQL_lengthdir_x(dist, low), by = ay + ZVVQL_lengthdir_y(dist, low);
                ZVRValue cx = ax + ZVVQL_lengthdir_x(dist, high), cy = ay + ZVVQL_lengthdir_y(dist, high);
                ZVRValue best = -4, bestDistance = 1000000;
                WITH(game_objects::obj_clickable) {
                    if (ZVBool(FUNC(point_in_triangle, VAR(x), VAR(y), ax, ay, bx, by, cx, cy))) {
                        ZVRValue d = FUNC(point_distance, VAR(x), VAR(y), ax, ay);
                        if (d < bestDistance) {
                            best = VAR(id);
                            bestDistance = d;
                        }
                    }
                }
                if (best != -4) {
                    VAR(claimed) = 1;
                    VAR(targx) = ZVAt(best, g_VAR_x) + ZVAt(best, g_VAR_image_xscale) / 2;
                    VAR(targy) = ZVAt(best, g_VAR_y) + ZVAt(best, g_VAR_image_yscale) / 2;
                }
            }
            if (VAR(claimed) == 1) {
                if (VAR(targx) > 0 && VAR(targy) < 1) VAR(claimed) = 0;
                VAR(offset_x) = FUNC(lerp, VAR(offset_x), VAR(targx), 0.7);
                VAR(offset_y) = FUNC(lerp, VAR(offset_y), VAR(targy), 0.7);
            }
        } else {
            VAR(claimed) = 0;
            VAR(targx) = VAR(x);
            VAR(targy) = VAR(y);
        }
        if (ZVVQL_instance_exists(self, other, game_objects::obj_clickable)) {
            ZVRValue targets(game_objects::obj_clickable);
            ZVVQL_instance_destroy(self, other, 1, &targets);
        }
    }
    VAR(x) = VAR(offset_x);
    VAR(y) = VAR(offset_y);
    if (h != 0 || v != 0) {
        VAR(truedir) =
            ZVVQL_point_direction(0, 0, static_cast<float>(ZVReal(h)), static_cast<float>(ZVReal(v)));
    }
    if (VAR(os_type) >= kConsoleA) {
        VAR(x) = FUNC(clamp, VAR(x), 0, 680);
        VAR(offset_x) = FUNC(clamp, VAR(offset_x), 0, 680);
        VAR(y) = FUNC(clamp, VAR(y), 0, 320);
        VAR(offset_y) = FUNC(clamp, VAR(offset_y), 0, 320);
    }
    if (ZVBool(FUNC(gamepad_button_check_pressed, GVAR(device), kPressButton)) ||
        ZVBool(FUNC(gamepad_button_check_pressed, GVAR(device), kRightStickPress))) {
        ZVAlarm(self, 0) = 2;
        WITH(-3) ZVVQL_event_perform(self, other, 6, 53);
        VAR(canmove) = 1;
        VAR(tapx) = VAR(x);
        VAR(tapy) = VAR(y);
        VAR(tapimg) = 1;
        if (VAR(os_type) >= kConsoleA) FUNC(window_mouse_set, 2 * VAR(offset_x), 2 * VAR(offset_y));
    }
}

//> if (tapimg > 0) {
//>     draw_sprite(spr_ripple, tapimg - 1, tapx, tapy);
//>     tapimg += 1;
//>     if (tapimg > 6) tapimg = 0;
//> }
//> if (global.screen_trail == 1) {
//>     if (global.device == 99) a = instance_create_depth(mouse_x, mouse_y, depth + 1, obj_cursortrail);
//>     else a = instance_create_depth(x, y, depth + 1, obj_cursortrail);
//>     a.sprite_index = sprite_index;
//>     a.image_index = image_index;
//> }
//> draw_self();
//> if (instance_exists(o_coner)) {
//>     <for each direction, the nearest target flagged for it whose probe meets the direction's cone>
//>     <for each D-pad press, in the order left, up, right, down, a follower to that target's centre>
//> }
void vql_Object_o_cursor_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tapimg) > 0) {
        ZVVQL_draw_sprite(self, kRippleSprite, static_cast<float>(ZVReal(VAR(tapimg) - 1)),
                          static_cast<float>(ZVReal(VAR(tapx))), static_cast<float>(ZVReal(VAR(tapy))));
        VAR(tapimg) += 1;
        if (VAR(tapimg) > 6) VAR(tapimg) = 0;
    }
    if (GVAR(screen_trail) == 1) {
        if (GVAR(device) == 99) {
            VAR(a) = FUNC(instance_create_depth, VAR(mouse_x), VAR(mouse_y), VAR(depth) + 1,
                          game_objects::obj_cursortrail);
        } else {
            VAR(a) =
                FUNC(instance_create_depth, VAR(x), VAR(y), VAR(depth) + 1, game_objects::obj_cursortrail);
        }
        ZVAt(VAR(a), g_VAR_sprite_index) = VAR(sprite_index);
        ZVAt(VAR(a), g_VAR_image_index) = VAR(image_index);
    }
    ZVVQL_draw_self(self);
    if (!ZVVQL_instance_exists(self, other, game_objects::o_coner)) return;
    //> with (obj_clickable) for each direction:
    //>     if (<flag> == true) {
    //>         var d = distance_to_object(other);
    //>         if (chosen == noone || d < kept) {
    //>             var w = image_xscale, h = image_yscale;
    //>             if (collision_rectangle(x + w / 10, y + h / 10, x + w + w / 10, y + h - h / 10, <cone>, true, false)) {
    //>                 chosen = id; point_x = x + w / 2; point_y = y + h / 2; kept = d;
    //>             }
    //>         }
    //>     }
    struct Choice {
        ZVRValue target = -4, distance, px, py;
    };
    Choice choices[4];
    ZVRValue cursor = VAR(id);
    for (int k = 0; k < 4; ++k) {
        const Direction& direction = kDirections[k];
        Choice& choice = choices[k];
        WITH(game_objects::obj_clickable) {
            if (!(ZVVar(self, direction.flag) == true)) continue;
            ZVRValue d = FUNC(distance_to_object, cursor);
            if (!(choice.target == -4 || d < choice.distance)) continue;
            ZVRValue w = VAR(image_xscale), h = VAR(image_yscale);
            if (!ZVBool(FUNC(collision_rectangle, VAR(x) + w / 10, VAR(y) + h / 10, VAR(x) + w + w / 10,
                             VAR(y) + h - h / 10, direction.cone, true, false)))
                continue;
            choice.target = VAR(id);
            choice.px = VAR(x) + w / 2;
            choice.py = VAR(y) + h / 2;
            choice.distance = d;
        }
    }
    //> if (gamepad_button_check_pressed(global.device, <button>) && chosen != noone) {
    //>     if (instance_exists(obj_gamepadachorlerper)) instance_destroy(obj_gamepadachorlerper);
    //>     a = instance_create(x, y, obj_gamepadachorlerper);
    //>     a.targx = point_x;
    //>     a.targy = point_y;
    //> }
    for (int k : kPressOrder) {
        const Choice& choice = choices[k];
        if (!ZVBool(FUNC(gamepad_button_check_pressed, GVAR(device), kDirections[k].button)) ||
            choice.target == -4)
            continue;
        if (ZVVQL_instance_exists(self, other, game_objects::obj_gamepadachorlerper)) {
            ZVRValue followers(game_objects::obj_gamepadachorlerper);
            ZVVQL_instance_destroy(self, other, 1, &followers);
        }
        VAR(a) = CALL(instance_create, VAR(x), VAR(y), game_objects::obj_gamepadachorlerper);
        ZVAt(VAR(a), g_VAR_targx) = choice.px;
        ZVAt(VAR(a), g_VAR_targy) = choice.py;
    }
}

//> if (saving > 0) {
//>     ini_image += 0.5;
//>     draw_sprite_ext(spr_saving, ini_image, 5, -15, 1, 1, 0, c_white, 1);
//>     saving += 1;
//>     if (saving > 80) saving = 0;
//> }
//> if (global.shmoopdebug == 1 && gamepad_button_check(global.device, gp_shoulderr)) {
//>     draw_set_colour(c_black);
//>     draw_rectangle(x, y, x + 120, y + 120, false);
//>     draw_set_colour(c_white);
//>     draw_set_halign(fa_left);
//>     draw_text(x + 5, y + 20, tapx);
//>     draw_text(x + 5, y + 30, tapy);
//>     draw_set_colour(c_white);
//>     draw_self();
//>     draw_set_colour(c_green);
//>     draw_triangle(x, y, x + lengthdir_x(triangdist, truedir + triangang), y + lengthdir_y(triangdist, truedir + triangang),
//>                   x + lengthdir_x(triangdist, truedir - triangang), y + lengthdir_y(triangdist, truedir - triangang), false);
//>     draw_set_colour(c_red);
//> }
void vql_Object_o_cursor_Draw_73(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(saving) > 0) {
        VAR(ini_image) += 0.5;
        ZVVQL_draw_sprite_ext(self, kSavingSprite, static_cast<float>(ZVReal(VAR(ini_image))), 5, -15, 1, 1,
                              0, c_white, 1);
        VAR(saving) += 1;
        if (VAR(saving) > 80) VAR(saving) = 0;
    }
    if (GVAR(shmoopdebug) == 1 && ZVBool(FUNC(gamepad_button_check, GVAR(device), kShoulder))) {
        float x = static_cast<float>(ZVReal(VAR(x))), y = static_cast<float>(ZVReal(VAR(y)));
        ZVVQL_draw_set_colour(c_black);
        ZVVQL_draw_rectangle(x, y, x + 120, y + 120, false);
        ZVVQL_draw_set_colour(c_white);
        ZVVQL_draw_set_halign(fa_left);
        FUNC(draw_text, VAR(x) + 5, VAR(y) + 20, VAR(tapx));
        FUNC(draw_text, VAR(x) + 5, VAR(y) + 30, VAR(tapy));
        ZVVQL_draw_set_colour(c_white);
        ZVVQL_draw_self(self);
        ZVVQL_draw_set_colour(c_green);
        float dist = static_cast<float>(ZVReal(VAR(triangdist)));
        float high = static_cast<float>(ZVReal(VAR(truedir) + VAR(triangang)));
        float low = static_cast<float>(ZVReal(VAR(truedir) - VAR(triangang)));
        FUNC(draw_triangle, VAR(x), VAR(y), x + ZVVQL_lengthdir_x(dist, high),
             y + ZVVQL_lengthdir_y(dist, high), x + ZVVQL_lengthdir_x(dist, low),
             y + ZVVQL_lengthdir_y(dist, low), false);
        ZVVQL_draw_set_colour(c_red);
    }
}

//> // Draw GUI End: nothing
void vql_Object_o_cursor_Draw_75(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}

//> // Gesture, global tap
//> if (os_type == 21) {
//>     tapx = mouse_x;
//>     tapy = mouse_y;
//>     offset_x = mouse_x;
//>     offset_y = mouse_y;
//>     tapimg = 1;
//>     rippler = 1;
//> }
void vql_Object_o_cursor_Gesture_64(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!(VAR(os_type) == kConsoleB)) return;
    VAR(tapx) = VAR(mouse_x);
    VAR(tapy) = VAR(mouse_y);
    VAR(offset_x) = VAR(mouse_x);
    VAR(offset_y) = VAR(mouse_y);
    VAR(tapimg) = 1;
    VAR(rippler) = 1;
}
