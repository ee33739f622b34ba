// The look of every immediate-mode button: the hover fill while the pointer is inside, and the
// animated white outline while the player has asked to see all buttons (the Z key).
#include "game/cards/cards.h"

namespace {
constexpr int32_t kHoverSprite = 86;
constexpr int32_t kOutlineSprite = 88;
// The gamepad slot the buttons ask about.
constexpr int32_t kPadSlot = 4;

// Inside the rectangle relative to the caller, edges excluded.
bool Inside(ZVObjectBase* self, const ZVRValue& px, const ZVRValue& py, ZVLocalArgs& arg) {
    return px > VAR(x) + arg[0] && px < VAR(x) + arg[2] && py > VAR(y) + arg[1] && py < VAR(y) + arg[3];
}

//> draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2);
void HoverFill(ZVObjectBase* self, ZVObjectBase* other, ZVLocalArgs& arg) {
    CALL(draw_sprite_tiled_area, kHoverSprite, 0, 0, 0, VAR(x) + arg[0], VAR(y) + arg[1], VAR(x) + arg[2],
         VAR(y) + arg[3]);
}
}  // namespace

//> function script_button(x1, y1, x2, y2) {
//>     var cx = o_cursor.x, cy = o_cursor.y;   (read where the cursor counts)
//>     if (os_type < 14) {
//>         if (gamepad_is_connected(4)) {
//>             if (<cursor inside>) draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2);
//>             if (<mouse inside>) draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2);
//>         } else if (<mouse inside>) draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2);
//>     }
//>     if (os_type >= 14 && <cursor inside>) draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2);
//>     if (os_type == 18) {
//>         if (gamepad_is_connected(4)) { if (<cursor inside>) draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2); }
//>         else if (<mouse inside>) draw_sprite_tiled_area(86, 0, 0, 0, x + x1, y + y1, x + x2, y + y2);
//>     }
//>     if (_transl.text_highlight == 1) {
//>         draw_sprite_ext(88, _transl.highlight_step, x + x1, y + y1, x2 - x1, 2, 0, c_white, 1);
//>         draw_sprite_ext(88, _transl.highlight_step, x + x1, y + y2, x2 - x1, -2, 0, c_white, 1);
//>         draw_sprite_ext(88, _transl.highlight_step, x + x1, y + y1, 2, y2 - y1, 0, c_white, 1);
//>         draw_sprite_ext(88, _transl.highlight_step, x + x2, y + y1, -2, y2 - y1, 0, c_white, 1);
//>     }
//> }
ZVRValue& vql_Script_script_button(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    result = ZVRValue();
    using game_objects::o_cursor;
    if (VAR(os_type) < 14) {
        if (ZVBool(FUNC(gamepad_is_connected, kPadSlot))) {
            if (Inside(self, ZVAt(o_cursor, g_VAR_x), ZVAt(o_cursor, g_VAR_y), arg))
                HoverFill(self, other, arg);
            if (Inside(self, VAR(mouse_x), VAR(mouse_y), arg)) HoverFill(self, other, arg);
        } else if (Inside(self, VAR(mouse_x), VAR(mouse_y), arg)) {
            HoverFill(self, other, arg);
        }
    }
    if (VAR(os_type) >= 14 && Inside(self, ZVAt(o_cursor, g_VAR_x), ZVAt(o_cursor, g_VAR_y), arg)) {
        HoverFill(self, other, arg);
    }
    if (VAR(os_type) == 18) {
        if (ZVBool(FUNC(gamepad_is_connected, kPadSlot))) {
            if (Inside(self, ZVAt(o_cursor, g_VAR_x), ZVAt(o_cursor, g_VAR_y), arg))
                HoverFill(self, other, arg);
        } else if (Inside(self, VAR(mouse_x), VAR(mouse_y), arg)) {
            HoverFill(self, other, arg);
        }
    }
    if (ZVAt(game_objects::_transl, g_VAR_text_highlight) == 1) {
        float step = static_cast<float>(ZVReal(ZVAt(game_objects::_transl, g_VAR_highlight_step)));
        float left = static_cast<float>(ZVReal(VAR(x) + arg[0])),
              top = static_cast<float>(ZVReal(VAR(y) + arg[1]));
        float right = static_cast<float>(ZVReal(VAR(x) + arg[2])),
              bottom = static_cast<float>(ZVReal(VAR(y) + arg[3]));
        float width = static_cast<float>(ZVReal(arg[2] - arg[0])),
              height = static_cast<float>(ZVReal(arg[3] - arg[1]));
        ZVVQL_draw_sprite_ext(self, kOutlineSprite, step, left, top, width, 2, 0, c_white, 1);
        ZVVQL_draw_sprite_ext(self, kOutlineSprite, step, left, bottom, width, -2, 0, c_white, 1);
        ZVVQL_draw_sprite_ext(self, kOutlineSprite, step, left, top, 2, height, 0, c_white, 1);
        ZVVQL_draw_sprite_ext(self, kOutlineSprite, step, right, top, -2, height, 0, c_white, 1);
    }
    return result;
}
