// TGS_menu, the title screen of a further trade-show demo, which a room places: its Create presets
// the run (old god, attributes, starting values), its Draw shows the picture with two start
// buttons, a tagline and the translation credit, and V restarts the game.
#include "game/devmenus/devmenus.h"

namespace {
ZVLiteral L_CTHAC_dash_ATORASU("CTHAC-ATORASU");
// Our wording: the genre and its literary inspirations, and the Japanese translation's credit.
ZVLiteral L_A_COSMIC_HORROR_51f1835b("A COSMIC HORROR ROGUELITE AFTER LOVECRAFT AND ITO");
ZVLiteral L_日本語翻訳_uff1a_翻訳チーム("日本語翻訳：翻訳チーム");

constexpr int kStartSound = 30;

// A start button: its frame and the strict hot area inside it.
struct StartButton {
    int x1, y1, x2, y2;
};
constexpr StartButton kStartButtons[] = {{269, 200, 293, 214}, {388, 200, 412, 214}};
}  // namespace

//> global.my_palette = 0; global.chosen_god = 0; global.god_name = "CTHAC-ATORASU";
//> global.strength = 5; global.dexterity = 7; global.knowledge = 8; global.charisma = 6; global.perception = 7; global.luck = 6;
//> global.char_portrait = 307; global.backstory = 1; global.difficulty = 2;
//> global.body = 20; global.sanity = 20; global.funds = 4; global.music_mystery = 21; global.music_combat = 20;
void vql_Object_TGS_menu_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(my_palette) = 0;
    GVAR(chosen_god) = 0;
    GVAR(god_name) = L_CTHAC_dash_ATORASU;
    GVAR(strength) = 5;
    GVAR(dexterity) = 7;
    GVAR(knowledge) = 8;
    GVAR(charisma) = 6;
    GVAR(perception) = 7;
    GVAR(luck) = 6;
    GVAR(char_portrait) = 307;
    GVAR(backstory) = 1;
    GVAR(difficulty) = 2;
    GVAR(body) = 20;
    GVAR(sanity) = 20;
    GVAR(funds) = 4;
    GVAR(music_mystery) = 21;
    GVAR(music_combat) = 20;
}

//> with (o_event) instance_destroy();
//> draw_sprite(sprite_index, image_index, x, y);
//> script_button(269, 200, 293, 214);
//> script_button(388, 200, 412, 214);
//> if (mouse_check_button_pressed(1) && mouse_x > <x1> && mouse_x < <x2> && mouse_y > <y1> && mouse_y < <y2>) {
//>     audio_play_sound_ext(30, 1, 0); room_goto_next(); }  // each button of kStartButtons
//> text_init(4, 16777215, 1, 0);
//> draw_text(341, 13, string_hash_to_newline(<tagline>));
//> draw_set_halign(2); draw_set_colour(16777215);
//> draw_text(room_width - 4, room_height - 15, string_hash_to_newline(<credit>));
//> draw_text(room_width - 6, room_height - 15, string_hash_to_newline(<credit>));
//> draw_set_colour(0);
//> draw_text(room_width - 5, room_height - 15, string_hash_to_newline(<credit>));
void vql_Object_TGS_menu_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    WITH(game_objects::o_event) ZVVQL_instance_destroy(self, other, 0, nullptr);
    ZVVQL_draw_sprite(self, ZVInt(ZVRValue(ZVSpriteIndex(self))),
                      static_cast<float>(ZVReal(ZVRValue(ZVImageIndex(self)))),
                      static_cast<float>(ZVReal(VAR(x))), static_cast<float>(ZVReal(VAR(y))));
    for (const StartButton& b : kStartButtons) CALL(script_button, b.x1, b.y1, b.x2, b.y2);
    for (const StartButton& b : kStartButtons) {
        if (ZVBool(FUNC(mouse_check_button_pressed, 1)) && VAR(mouse_x) > b.x1 && VAR(mouse_x) < b.x2 &&
            VAR(mouse_y) > b.y1 && VAR(mouse_y) < b.y2) {
            CALL(audio_play_sound_ext, kStartSound, 1, 0);
            ZVVQL_room_goto_next();
        }
    }
    CALL(text_init, 4, c_white, fa_center, fa_top);
    FUNC(draw_text, 341, 13, FUNC(string_hash_to_newline, L_A_COSMIC_HORROR_51f1835b));
    ZVRValue credit = FUNC(string_hash_to_newline, L_日本語翻訳_uff1a_翻訳チーム);
    ZVVQL_draw_set_halign(fa_right);
    ZVVQL_draw_set_colour(c_white);
    FUNC(draw_text, VAR(room_width) - 4, VAR(room_height) - 15, credit);
    FUNC(draw_text, VAR(room_width) - 6, VAR(room_height) - 15, credit);
    ZVVQL_draw_set_colour(c_black);
    FUNC(draw_text, VAR(room_width) - 5, VAR(room_height) - 15, credit);
}

//> action_restart_game();
void vql_Object_TGS_menu_KeyPress_86(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(action_restart_game);
}
