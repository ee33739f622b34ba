// Immediate-mode buttons: a screen's Draw event calls a button script for each button in each
// frame; a press inside the rectangle puts the button's identifier in the screen's
// `thing_pressed`. A mouse press fires every button that holds the mouse (the last call wins); a
// gamepad press arms the screen's click latch, which the first button under the cursor takes. Each
// call also leaves a one-frame gamepad target over the button.
#include "game/pointer/pointer.h"

namespace {
ZVLiteral L_tick("tick");
ZVLiteral L_click("click");

// The gamepad target's depth.
constexpr int32_t kTargetDepth = -90;

// The press test of the button scripts: in mouse mode a left press inside the rectangle, in
// gamepad mode an armed latch with the cursor inside (the latch is taken); the identifier then
// goes to `thing_pressed`. `enabled` holds the extra condition of a layered button.
void PressTest(ZVObjectBase* self, ZVObjectBase* other, ZVLocalArgs& arg, bool enabled) {
    if (GVAR(device) == 99) {
        //> if (mouse_check_button_pressed(mb_left) && x + x1 < mouse_x && mouse_x < x + x2 && y + y1 < mouse_y && mouse_y < y + y2)
        //>     thing_pressed = id;
        if (enabled && ZVBool(FUNC(mouse_check_button_pressed, 1)) && VAR(x) + arg[0] < VAR(mouse_x) &&
            VAR(mouse_x) < VAR(x) + arg[2] && VAR(y) + arg[1] < VAR(mouse_y) &&
            VAR(mouse_y) < VAR(y) + arg[3])
            VAR(thing_pressed) = arg[4];
        return;
    }
    //> if (click == 1 && x + x1 < o_cursor.x && o_cursor.x < x + x2 && y + y1 < o_cursor.y && o_cursor.y < y + y2) {
    //>     click = 0;
    //>     thing_pressed = id;
    //> }
    if (enabled && VAR(click) == 1) {
        ZVRValue cx = ZVAt(game_objects::o_cursor, g_VAR_x), cy = ZVAt(game_objects::o_cursor, g_VAR_y);
        if (VAR(x) + arg[0] < cx && cx < VAR(x) + arg[2] && VAR(y) + arg[1] < cy && cy < VAR(y) + arg[3]) {
            VAR(click) = 0;
            VAR(thing_pressed) = arg[4];
        }
    }
}

// A gamepad target over a rectangle: its top-left corner at (left, top) of the room, its scales
// the rectangle's size, its label the identifier's text.
ZVRValue MakeTarget(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& left, const ZVRValue& top,
                    const ZVRValue& width, const ZVRValue& height, const ZVRValue& id) {
    ZVRValue target = FUNC(instance_create_depth, left, top, kTargetDepth, game_objects::obj_clickable);
    ZVAt(target, g_VAR_image_xscale) = width;
    ZVAt(target, g_VAR_image_yscale) = height;
    ZVAt(target, g_VAR_strin) = FUNC(string, id);
    return target;
}

// The rectangle (x1, y1, x2, y2) kept on the screen, the target's place its top-left corner.
void KeepRectangle(ZVObjectBase* self, ZVLocalArgs& arg) {
    VAR(clickerx1) = arg[0];
    VAR(clickery1) = arg[1];
    VAR(clickerx2) = arg[2];
    VAR(clickery2) = arg[3];
    VAR(clickerspawnx) = VAR(clickerx1);
    VAR(clickerspawny) = VAR(clickery1);
}

// The kept rectangle's target, moved by the offsets (kept too).
ZVRValue OffsetTarget(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& id, const ZVRValue& dx,
                      const ZVRValue& dy) {
    VAR(clickerspawnxoff) = dx;
    VAR(clickerspawnyoff) = dy;
    return MakeTarget(self, other, VAR(clickerspawnx) + VAR(clickerspawnxoff),
                      VAR(clickerspawny) + VAR(clickerspawnyoff), VAR(clickerx2) - VAR(clickerx1),
                      VAR(clickery2) - VAR(clickery1), id);
}
}  // namespace

//> function clickable(x1, y1, x2, y2, id, dx, dy) {
//>     clickerx1 = x1;
//>     clickery1 = y1;
//>     clickerx2 = x2;
//>     clickery2 = y2;
//>     clickerspawnx = clickerx1;
//>     clickerspawny = clickery1;
//>     if (id != "") {
//>         if (argument_count > 5) { clickerspawnxoff = dx; clickerspawnyoff = dy; }
//>         else { clickerspawnxoff = 0; clickerspawnyoff = 0; }
//>         newbutt = instance_create_depth(clickerspawnx + clickerspawnxoff, clickerspawny + clickerspawnyoff, -90, obj_clickable);
//>         newbutt.image_xscale = clickerx2 - clickerx1;
//>         newbutt.image_yscale = clickery2 - clickery1;
//>         newbutt.strin = string(id);
//>     }
//>     script_button(x1, y1, x2, y2);
//>     <the press test>
//> }
ZVRValue& vql_Script_clickable(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(7);
    result = ZVRValue();
    KeepRectangle(self, arg);
    if (arg[4] != L_empty) {
        if (argc > 5)
            VAR(newbutt) = OffsetTarget(self, other, arg[4], arg[5], arg[6]);
        else
            VAR(newbutt) = OffsetTarget(self, other, arg[4], 0, 0);
    }
    CALL(script_button, arg[0], arg[1], arg[2], arg[3]);
    PressTest(self, other, arg, true);
    return result;
}

//> function clickable_text(x1, y1, x2, y2, id, dx, dy, text) {
//>     clickerx1 = x1; clickery1 = y1; clickerx2 = x2; clickery2 = y2;
//>     clickerspawnx = clickerx1; clickerspawny = clickery1;
//>     if (id != "") {
//>         a = instance_create_depth(clickerspawnx + dx, clickerspawny + dy, -90, obj_clickable);
//>         a.image_xscale = clickerx2 - clickerx1; a.image_yscale = clickery2 - clickery1; a.strin = string(id);
//>     }
//>     script_button(x1, y1, x2, y2);
//>     <the press test>
//>     draw_text_hext(round(x1 + (x2 - x1) / 2) + dx, round(y1 + (y2 - y1) / 2) + dy - 1, text, sep, 300);
//> }
ZVRValue& vql_Script_clickable_text(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(8);
    result = ZVRValue();
    KeepRectangle(self, arg);
    if (arg[4] != L_empty) VAR(a) = OffsetTarget(self, other, arg[4], arg[5], arg[6]);
    CALL(script_button, arg[0], arg[1], arg[2], arg[3]);
    PressTest(self, other, arg, true);
    CALL(draw_text_hext, FUNC(round, arg[0] + (arg[2] - arg[0]) / 2) + arg[5],
         FUNC(round, arg[1] + (arg[3] - arg[1]) / 2) + arg[6] - 1, arg[7], VAR(sep), 300);
    return result;
}

namespace pointer {
void TargetOverPress(ZVObjectBase* self) {
    const ZVRValue target = VAR(a);
    ZVAt(target, g_VAR_x) = VAR(x) + VAR(clickerx1);
    ZVAt(target, g_VAR_y) = VAR(y) + VAR(clickery1);
}
}  // namespace pointer

//> function clickable_hidden(x1, y1, x2, y2, id) {
//>     <the press test>
//> }
ZVRValue& vql_Script_clickable_hidden(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(5);
    result = ZVRValue();
    PressTest(self, other, arg, true);
    return result;
}

//> function clickable_ext(x1, y1, x2, y2, id, layer) {
//>     a = instance_create_depth(x1, y1, -90, obj_clickable);
//>     a.image_xscale = x2 - x1;
//>     a.image_yscale = y2 - y1;
//>     a.strin = string(id);
//>     script_button(x1, y1, x2, y2);
//>     <the press test, only while global.warstwa == layer>
//> }
ZVRValue& vql_Script_clickable_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    VAR(a) = MakeTarget(self, other, arg[0], arg[1], arg[2] - arg[0], arg[3] - arg[1], arg[4]);
    CALL(script_button, arg[0], arg[1], arg[2], arg[3]);
    PressTest(self, other, arg, GVAR(warstwa) == arg[5]);
    return result;
}

//> function click_init() {
//>     click = 0;
//>     tick = 0;
//>     thing_pressed = "";
//> }
ZVRValue& vql_Script_click_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(click) = 0;
    VAR(tick) = 0;
    VAR(thing_pressed) = L_empty;
    return result;
}

//> function click_load() {
//>     if (!variable_instance_exists(id, "tick") || !variable_instance_exists(id, "click")) exit;
//>     if (tick > 0) tick -= 1;
//>     if (tick == 0) click = 0;
//> }
ZVRValue& vql_Script_click_load(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (!ZVBool(FUNC(variable_instance_exists, VAR(id), L_tick)) ||
        !ZVBool(FUNC(variable_instance_exists, VAR(id), L_click)))
        return result;
    if (VAR(tick) > 0) VAR(tick) -= 1;
    if (VAR(tick) == 0) VAR(click) = 0;
    return result;
}
