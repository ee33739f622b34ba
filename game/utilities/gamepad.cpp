// The gamepad helpers: a press that arms the screen's click latch, the glyph of a gamepad button
// beside a control that pulls the cursor there, any button of a pad, a stick's axis, and the n-th
// nearest instance of an object (the cursor's snapping uses it).
#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_switch("switch");

// The anchor names: the engine's button code, and the glyph frames of the two glyph families.
struct AnchorButton {
    ZVLiteral& name;
    int32_t code, ps4Frame, switchFrame;
};
ZVLiteral L_L2("L2");
ZVLiteral L_R2("R2");
ZVLiteral L_L1("L1");
ZVLiteral L_R1("R1");
const AnchorButton kAnchorButtons[] = {
    {L_triangle, 32772, 0, 2}, {L_square, 32771, 1, 3}, {L_cross, 32769, 2, 4}, {L_L2, 32775, 7, 11},
    {L_R2, 32776, 8, 12},      {L_L1, 32773, 9, 13},    {L_R1, 32774, 10, 14}};

// The sprite of the gamepad glyphs.
constexpr int32_t kGlyphSprite = 256;
}  // namespace

//> function gamepad_click() {
//>     if (click == 0) {
//>         click = 1;
//>         tick = 2;
//>     }
//> }
ZVRValue& vql_Script_gamepad_click(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(click) == 0) {
        VAR(click) = 1;
        VAR(tick) = 2;
    }
    return result;
}

//> function gamepad_anchor(name, move_dx, move_dy, glyph_dx, glyph_dy, slot) {
//>     if (global.device == 99) exit;
//>     if (name == <name>) {
//>         button_gamepad[slot] = <button>;
//>         if (global.console_type == "ps4") button_image[slot] = <ps4 image>;
//>         if (global.console_type == "switch") button_image[slot] = <switch image>;
//>     }  // each row of kAnchorButtons: "triangle", "square", "cross", "L2", "R2", "L1", "R1"
//>     if (gamepad_button_check_pressed(global.device, button_gamepad[slot])) {
//>         if (instance_exists(obj_gamepadachorlerper)) instance_destroy(obj_gamepadachorlerper);
//>         a = instance_create(x, y, obj_gamepadachorlerper);
//>         a.targx = x + move_dx;
//>         a.targy = y + move_dy;
//>     }
//>     draw_sprite(spr_gamepad_glyphs, button_image[slot], x + glyph_dx, y + glyph_dy);
//> }
ZVRValue& vql_Script_gamepad_anchor(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    if (GVAR(device) == 99) return result;
    const ZVRValue& slot = arg[5];
    for (const AnchorButton& button : kAnchorButtons) {
        if (arg[0] == button.name) {
            VAR(button_gamepad)[slot] = button.code;
            if (GVAR(console_type) == L_ps4) VAR(button_image)[slot] = button.ps4Frame;
            if (GVAR(console_type) == L_switch) VAR(button_image)[slot] = button.switchFrame;
        }
    }
    if (ZVBool(FUNC(gamepad_button_check_pressed, GVAR(device), VAR(button_gamepad)[slot]))) {
        if (ZVVQL_instance_exists(self, other, game_objects::obj_gamepadachorlerper)) {
            ZVRValue follower(game_objects::obj_gamepadachorlerper);
            ZVVQL_instance_destroy(self, other, 1, &follower);
        }
        VAR(a) = CALL(instance_create, VAR(x), VAR(y), game_objects::obj_gamepadachorlerper);
        ZVAt(VAR(a), g_VAR_targx) = VAR(x) + arg[1];
        ZVAt(VAR(a), g_VAR_targy) = VAR(y) + arg[2];
    }
    ZVVQL_draw_sprite(self, kGlyphSprite, static_cast<float>(ZVReal(VAR(button_image)[slot])),
                      static_cast<float>(ZVReal(VAR(x) + arg[3])),
                      static_cast<float>(ZVReal(VAR(y) + arg[4])));
    return result;
}

//> function scr_gamepadanykey(pad) {
//>     var pressed = false;
//>     for (var button = 0; button < 16; button++) {
//>         if (gamepad_button_check_pressed(pad, button)) pressed = true;
//>     }
//>     return pressed;
//> }
ZVRValue& vql_Script_scr_gamepadanykey(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    bool pressed = false;
    for (int32_t button = 0; button < 16; button++) {
        if (ZVBool(FUNC(gamepad_button_check_pressed, arg[0], button))) pressed = true;
    }
    result = pressed;
    return result;
}

//> function scr_gamepadstick(axis) {
//>     if (gamepad_axis_value(0, axis) != 0) return gamepad_axis_value(0, axis);
//>     if (gamepad_axis_value(1, axis) != 0) return gamepad_axis_value(1, axis);
//>     return undefined;
//> }
ZVRValue& vql_Script_scr_gamepadstick(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (FUNC(gamepad_axis_value, 0, arg[0]) != 0) {
        result = FUNC(gamepad_axis_value, 0, arg[0]);
    } else if (FUNC(gamepad_axis_value, 1, arg[0]) != 0) {
        result = FUNC(gamepad_axis_value, 1, arg[0]);
    }
    return result;
}

//> function instance_nth_nearest(px, py, object, n) {
//>     n = min(max(1, n), instance_number(object));
//>     var queue = ds_priority_create();
//>     var nearest = noone;
//>     with (object) ds_priority_add(queue, id, distance_to_point(px, py));
//>     repeat (n) nearest = ds_priority_delete_min(queue);
//>     ds_priority_destroy(queue);
//>     return nearest;
//> }
ZVRValue& vql_Script_instance_nth_nearest(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    ZVRValue one(1), count(ZVVQL_instance_number(self, other, ZVInt(arg[2])));
    ZVRValue atLeastOne;
    ZVRValue* lower[] = {&one, &arg[3]};
    ZVVQL_max(atLeastOne, 2, lower);
    ZVRValue* upper[] = {&atLeastOne, &count};
    ZVVQL_min(arg[3], 2, upper);
    ZVRValue queue = FUNC(ds_priority_create);
    ZVRValue nearest = -4;
    WITH(arg[2]) FUNC(ds_priority_add, queue, VAR(id), FUNC(distance_to_point, arg[0], arg[1]));
    for (int32_t i = 0, repeats = ZVInt(arg[3]); i < repeats; ++i)
        nearest = FUNC(ds_priority_delete_min, queue);
    FUNC(ds_priority_destroy, queue);
    result = nearest;
    return result;
}
