// The message panels: a text (o_combat_message), or a title above a text (o_combatmessage_big),
// shown over the screen until the player presses the panel's close button.
#include "game/overlays/overlays.h"

namespace {
ZVLiteral L_click("click");
constexpr int32_t kOpenSound = 26;
constexpr int32_t kCloseSound = 27;

//> click_init();
//> audio_play_sound_ext(26, 1, 0);
//> thing_pressed = "";
void Open(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(click_init);
    CALL(audio_play_sound_ext, kOpenSound, 1, 0);
    VAR(thing_pressed) = L_empty;
}

void PanelAndButton(ZVObjectBase* self, ZVObjectBase* other, int frame, int top) {
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(frame), 0, 0);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    CALL(clickable, 492, top, 508, top + 16, L_click);
}

//> if (thing_pressed == "click") { thing(); instance_destroy(); audio_play_sound_ext(27, 1, 0); }
void CloseOnPress(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(thing_pressed) == L_click) {
        CALL(thing);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(audio_play_sound_ext, kCloseSound, 1, 0);
    }
}
}  // namespace

//> <open>
void vql_Object_o_combat_message_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Open(self, other);
}

void vql_Object_o_combat_message_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

void vql_Object_o_combat_message_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> <panel frame 0, the close button at y 171>
//> draw_text_hext(256, 154 + global.newvalign[2], my_text, sep, 500);
//> <close on a press>
void vql_Object_o_combat_message_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PanelAndButton(self, other, 0, 171);
    CALL(draw_text_hext, 256, 154 + GVAR(newvalign)[2], VAR(my_text), VAR(sep), 500);
    CloseOnPress(self, other);
}

//> <open>
void vql_Object_o_combatmessage_big_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    Open(self, other);
}

void vql_Object_o_combatmessage_big_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
}

void vql_Object_o_combatmessage_big_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> <panel frame 1, the close button at y 169>
//> draw_text_hext(256, 154 + global.newvalign[2], string_hash_to_newline(my_text), sep, 420);
//> text_init(2, 0, 1, 0);
//> draw_text_zur(256, 107, string_hash_to_newline(my_textbig), 0);
//> draw_text_zur(255, 107, string_hash_to_newline(my_textbig), 0);
//> <close on a press>
void vql_Object_o_combatmessage_big_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    PanelAndButton(self, other, 1, 169);
    CALL(draw_text_hext, 256, 154 + GVAR(newvalign)[2], FUNC(string_hash_to_newline, VAR(my_text)), VAR(sep),
         420);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 256, 107, FUNC(string_hash_to_newline, VAR(my_textbig)), 0);
    CALL(draw_text_zur, 255, 107, FUNC(string_hash_to_newline, VAR(my_textbig)), 0);
    CloseOnPress(self, other);
}
