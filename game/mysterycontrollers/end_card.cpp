// The mystery end card (o_quest_end): a picture, the card's own sprite, a title that darkens as the
// card comes up, a text and one button that opens the screen the card names in `location` behind
// the big curtain. Nothing creates the card by its index: objects of the game data that derive
// from it set its variables before their first step.
#include "game/mysterycontrollers/mysterycontrollers.h"

namespace {
constexpr int32_t kPictures = 98;
constexpr int32_t kFont = 2;

// Left press strictly inside the button, which slides with the card.
bool ButtonPressed(ZVObjectBase* self, ZVObjectBase* other) {
    return ZVBool(FUNC(mouse_check_button_pressed, 1)) && VAR(mouse_x) > 375 && VAR(mouse_x) < 504 &&
           VAR(mouse_y) > 247 + VAR(hh) && VAR(mouse_y) < 262 + VAR(hh);
}
}  // namespace

void vql_Object_o_quest_end_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(xx) = 0;
    VAR(yy) = 0;
}

void vql_Object_o_quest_end_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.02;
    if (VAR(death) == 1) VAR(alfa) -= 0.1;
    if (VAR(alfa) < 0.1 && VAR(death) == 1) {
        CALL(instance_create, 0, 0, game_objects::o_curtain);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    VAR(sinus) += 0.01;
    if (VAR(hh) > 0) VAR(hh) -= 16;
    if (VAR(freq) > 0) {
        VAR(freq) -= 0.01;
        VAR(amp_mix) += 0.01;
    }
}

void vql_Object_o_quest_end_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite_ext(self, kPictures, static_cast<float>(ZVReal(VAR(quest_image))), 6,
                          static_cast<float>(6 + ZVReal(VAR(hh))), 1, 1, 0, c_white, 1);
    //> draw_sprite(sprite_index, image_index, x, y + hh);
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(ZVReal(VAR(image_index))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y) + VAR(hh))));
    ZVVQL_draw_set_font(kFont);
    ZVVQL_draw_set_halign(fa_center);
    ZVVQL_draw_set_colour(ZVInt(FUNC(merge_color, c_white, c_black, VAR(alfa))));
    // The title keeps the vertical alignment that stands.
    FUNC(draw_text, 378, 12 + VAR(hh), FUNC(string_hash_to_newline, VAR(quest_name)));
    ZVVQL_draw_set_colour(c_white);
    ZVVQL_draw_set_font(kFont);
    ZVVQL_draw_set_halign(fa_center);
    ZVVQL_draw_set_valign(fa_top);
    FUNC(draw_text, 378, 40 + VAR(hh), FUNC(string_hash_to_newline, VAR(quest_flavor)));
    CALL(script_button, 375, 247 + VAR(hh), 504, 262 + VAR(hh));
    // The button opens one screen: once pressed it stays drawn while the card fades, but a
    // second press does nothing.
    if (VAR(death) == 0 && ButtonPressed(self, other)) {
        VAR(death) = 1;
        ZVDepth(self) += 1;
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        CALL(instance_create, 0, 0, VAR(location));
    }
}
