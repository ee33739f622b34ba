// The old-god introduction card (cardgod_intro): a black field over the room, one old god's
// picture and name. Whoever opens it sets its picture, name and place, and closes it; a press only
// feeds the press feedback.
#include "game/charselect/charselect.h"

namespace {
constexpr float kRoomWidth = 683, kRoomHeight = 336;
}  // namespace

void vql_Object_cardgod_intro_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> draw_sprite_ext(75, 0, 0, 0, 683, 336, 0, c_black, 1);
//> draw_sprite(sprite_index, god_image, x, y);
//> text_init(7, c_black, 0, 0);
//> draw_text(x + 37, y + 11 + hh, string_hash_to_newline(god_name));
void vql_Object_cardgod_intro_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, 75, 0, 0, 0, kRoomWidth, kRoomHeight, 0, c_black, 1);
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), static_cast<float>(ZVReal(VAR(god_image))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, VAR(x) + 37, VAR(y) + 11 + VAR(hh), FUNC(string_hash_to_newline, VAR(god_name)));
}
