// The opening of every card-style screen (new_card, new_card_ext), and the pointer's hit tests:
// a rectangle relative to the caller (check_mousehover, check_mouse, check_mouse_ext), the
// caller's own mask, an open card over the screen, and the first instance along a line.
#include "game/cardhelpers/cardhelpers.h"

ZVRValue HoverPointerX(ZVObjectBase* self) {
    return GVAR(device) == 99 ? ZVRValue(VAR(mouse_x))
                              : ZVRValue(ZVAt(game_objects::o_cursor, g_VAR_offset_x));
}
ZVRValue HoverPointerY(ZVObjectBase* self) {
    return GVAR(device) == 99 ? ZVRValue(VAR(mouse_y))
                              : ZVRValue(ZVAt(game_objects::o_cursor, g_VAR_offset_y));
}

namespace {
// The rectangle test of the hover scripts: inside, edges excluded, each bound read in turn.
bool PointerInside(ZVObjectBase* self, ZVLocalArgs& arg) {
    return HoverPointerX(self) > VAR(x) + arg[0] && HoverPointerX(self) < VAR(x) + arg[2] &&
           HoverPointerY(self) > VAR(y) + arg[1] && HoverPointerY(self) < VAR(y) + arg[3];
}
}  // namespace

// Each offset is the second of its two draws minus the first.
//> function new_card() {
//>     alfa = 0;
//>     xx = random(2) - random(2);
//>     yy = random(2) - random(2);
//>     alarm[0] = 2;
//>     sinus = 0;
//>     roll = choose(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
//>     mov = 0;
//>     characters = 0;
//>     img = 0;
//>     button_pressed = 0;
//>     thing_pressed = "";
//>     hh = 0;
//>     click_init();
//> }
ZVRValue& vql_Script_new_card(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(alfa) = 0;
    double first = ZVVQL_random(2);
    VAR(xx) = ZVVQL_random(2) - first;
    first = ZVVQL_random(2);
    VAR(yy) = ZVVQL_random(2) - first;
    ZVAlarm(self, 0) = 2;
    VAR(sinus) = 0;
    VAR(roll) = ZVChoose(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    VAR(mov) = 0;
    VAR(characters) = 0;
    VAR(img) = 0;
    VAR(button_pressed) = 0;
    VAR(thing_pressed) = L_empty;
    VAR(hh) = 0;
    CALL(click_init);
    return result;
}

//> function new_card_ext(alpha, spread) {
//>     alfa = alpha;
//>     xx = random(spread) - random(spread);
//>     yy = random(spread) - random(spread);
//>     alarm[0] = 2;
//>     sinus = 0;
//>     roll = choose(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
//>     mov = 0;
//>     characters = 0;
//>     img = 0;
//>     button_pressed = 0;
//>     click_init();
//> }
ZVRValue& vql_Script_new_card_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    VAR(alfa) = arg[0];
    double spread = ZVReal(arg[1]);
    double first = ZVVQL_random(spread);
    VAR(xx) = ZVVQL_random(spread) - first;
    first = ZVVQL_random(spread);
    VAR(yy) = ZVVQL_random(spread) - first;
    ZVAlarm(self, 0) = 2;
    VAR(sinus) = 0;
    VAR(roll) = ZVChoose(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    VAR(mov) = 0;
    VAR(characters) = 0;
    VAR(img) = 0;
    VAR(button_pressed) = 0;
    CALL(click_init);
    return result;
}

//> function check_mousehover(x1, y1, x2, y2) {
//>     var px = (global.device == 99) ? mouse_x : o_cursor.offset_x;
//>     var py = (global.device == 99) ? mouse_y : o_cursor.offset_y;
//>     return px > x + x1 && px < x + x2 && py > y + y1 && py < y + y2;
//> }
ZVRValue& vql_Script_check_mousehover(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = PointerInside(self, arg);
    return result;
}

//> function check_mouse(x1, y1, x2, y2) {
//>     var px = (global.device == 99) ? mouse_x : o_cursor.offset_x;
//>     var py = (global.device == 99) ? mouse_y : o_cursor.offset_y;
//>     return px > x + x1 && px < x + x2 && py > y + y1 && py < y + y2;
//> }
ZVRValue& vql_Script_check_mouse(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = PointerInside(self, arg);
    return result;
}

//> function check_mouse_ext(x1, y1, x2, y2, value, wanted) {
//>     var px = (global.device == 99) ? mouse_x : o_cursor.offset_x;
//>     var py = (global.device == 99) ? mouse_y : o_cursor.offset_y;
//>     return px > x + x1 && px < x + x2 && py > y + y1 && py < y + y2 && value == wanted;
//> }
ZVRValue& vql_Script_check_mouse_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = PointerInside(self, arg) && arg[4] == arg[5];
    return result;
}

//> function check_mousecollision() {
//>     var px = (global.device == 99) ? mouse_x : o_cursor.offset_x;
//>     var py = (global.device == 99) ? mouse_y : o_cursor.offset_y;
//>     return collision_point(px, py, id, true, false) != noone;
//> }
ZVRValue& vql_Script_check_mousecollision(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    ZVRValue found = FUNC(collision_point, HoverPointerX(self), HoverPointerY(self), VAR(id), true, false);
    result = found != -4;
    return result;
}

ZVRValue& vql_Script_checkfor_smallcards(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVVQL_instance_exists(self, other, game_objects::o_item) ||
             ZVVQL_instance_exists(self, other, game_objects::o_spell) ||
             ZVVQL_instance_exists(self, other, game_objects::o_status_card) ||
             ZVVQL_instance_exists(self, other, game_objects::o_treatment);
    return result;
}

//> function collision_line_first(x1, y1, x2, y2, object, precise, notme) {
//>     var sx = x2 - x1, sy = y2 - y1;
//>     var inst = collision_line(x1, y1, x2, y2, object, precise, notme);
//>     if (inst == noone) return noone;
//>     while (abs(sx) >= 1 || abs(sy) >= 1) {
//>         sx /= 2;
//>         sy /= 2;
//>         var i = collision_line(x1, y1, x2, y2, object, precise, notme);
//>         if (i != noone) { x2 -= sx; y2 -= sy; inst = i; } else { x2 += sx; y2 += sy; }
//>     }
//>     return inst;
//> }
ZVRValue& vql_Script_collision_line_first(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(7);
    ZVRValue sx = arg[2] - arg[0], sy = arg[3] - arg[1];
    ZVRValue inst = FUNC(collision_line, arg[0], arg[1], arg[2], arg[3], arg[4], arg[5], arg[6]);
    if (inst == -4) {
        result = -4;
        return result;
    }
    while (ZVRValue(ZVVQL_abs(ZVReal(sx))) >= 1 || ZVRValue(ZVVQL_abs(ZVReal(sy))) >= 1) {
        sx /= ZVRValue(2);
        sy /= ZVRValue(2);
        ZVRValue i = FUNC(collision_line, arg[0], arg[1], arg[2], arg[3], arg[4], arg[5], arg[6]);
        if (i != -4) {
            arg[2] -= sx;
            arg[3] -= sy;
            inst = i;
        } else {
            arg[2] += sx;
            arg[3] += sy;
        }
    }
    result = inst;
    return result;
}
