// The game introduction (cardgod_gameintro): six illustrated pages whose texts type themselves,
// turned by a click, a cursor tap or a pad button; then the character selection screen.
#include "game/charselect/charselect.h"
#include "game/runstart/runstart.h"

namespace {
constexpr int kPages = 6;
constexpr int32_t perm_curtain = 852;

// The page text k of the text holder.
ZVRValue PageText(int k) {
    return ZVRValue(ZVAt(game_objects::_transl, g_VAR_transl_intro_game)[k]);
}

//> instance_create(0, 0, o_curtain_big);
//> audio_play_sound_ext(30, 1, 0);
//> global.demo = 0;
//> global.current_mystery = 99;
//> instance_create(85, 24, cardgod_character);
//> instance_destroy();
//> with (perm_curtain) image_speed = 1;
void HandOver(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    CALL(audio_play_sound_ext, 30, 1, 0);
    GVAR(demo) = 0;
    GVAR(current_mystery) = 99;
    CALL(instance_create, 85, 24, game_objects::cardgod_character);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    WITH(perm_curtain) ZVImageSpeed(self) = 1.0f;
}
}  // namespace

//> click_init(); ttt = 0; hh = 0;
//> <the four quadrant curtains>
//> characters = 0; kart = 0;
//> for (var k = 0; k < 6; k++) length[k] = string_length(_transl.transl_intro_game[k]);
//> if (global.loading == true) {
//>     global.demo = 0; global.current_mystery = 99;
//>     instance_create(85, 24, cardgod_character);
//>     instance_destroy();
//>     exit;
//> }
//> if (global.intro_ini == 0) <hand-over>
void vql_Object_cardgod_gameintro_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_init);
    VAR(ttt) = 0;
    VAR(hh) = 0;
    QuadrantCurtains(self, other, -1000);
    VAR(characters) = 0;
    VAR(kart) = 0;
    for (int k = 0; k < kPages; ++k) VAR(length)[k] = FUNC(string_length, PageText(k));
    if (GVAR(loading) == true) {
        GVAR(demo) = 0;
        GVAR(current_mystery) = 99;
        CALL(instance_create, 85, 24, game_objects::cardgod_character);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        return;
    }
    if (GVAR(intro_ini) == 0) HandOver(self, other);
}

//> characters += 1;
//> click_load();
//> if (instance_exists(o_cursor) && o_cursor.tapimg > 0) { o_cursor.tapimg = 0; event_user(0); }
//> if (mouse_check_button_pressed(mb_left)) event_user(0);
//> else if (gamepad_button_check_pressed(4, gp_face2)) event_user(0);
//> ttt += 0.3;
void vql_Object_cardgod_gameintro_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(characters) += 1;
    CALL(click_load);
    if (ZVVQL_instance_exists(self, other, game_objects::o_cursor) &&
        ZVAt(game_objects::o_cursor, g_VAR_tapimg) > 0) {
        ZVAt(game_objects::o_cursor, g_VAR_tapimg) = 0;
        ZVVQL_event_perform(self, other, 7, 10);
    }
    if (ZVBool(FUNC(mouse_check_button_pressed, 1)))
        ZVVQL_event_perform(self, other, 7, 10);
    else if (ZVBool(FUNC(gamepad_button_check_pressed, 4, 32770)))
        ZVVQL_event_perform(self, other, 7, 10);
    VAR(ttt) += 0.3;
}

void vql_Object_cardgod_gameintro_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

//> if (kart == 5) <hand-over>
//> else if (characters < length[kart]) characters = length[kart];
//> else { <the four quadrant curtains>; ttt = 0; kart += 1; characters = 0; }
void vql_Object_cardgod_gameintro_Other_10(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(kart) == 5) {
        HandOver(self, other);
    } else if (VAR(characters) < VAR(length)[VAR(kart)]) {
        VAR(characters) = VAR(length)[VAR(kart)];
    } else {
        QuadrantCurtains(self, other, -1000);
        VAR(ttt) = 0;
        VAR(kart) += 1;
        VAR(characters) = 0;
    }
}

//> draw_sprite(133, <first frame of the page>, 0, 0);
//> if (<the page has static> && ttt < 11) draw_sprite_tiled_area(77, floor(ttt), 0, 0, 0, 0, 683, 336);
//> draw_sprite(133, <second frame>, 0, 0); [draw_sprite(133, 10, 0, 0);]
//> message_draw = string_copy(_transl.transl_intro_game[kart], 0, characters);
//> text_init(2, c_white, 1, 0);
//> if (kart < 5) draw_text_zur(341, 308 + hh, string_hash_to_newline(message_draw), 0);
//> else draw_text_hext(102, 29 + hh, message_draw, sep, 164);
void vql_Object_cardgod_gameintro_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    // The frames of sprite 133 of each page, in drawing order (page 4 has no static: -1).
    constexpr int kFrames[kPages][3] = {{1, 0, 10}, {3, 2, 10},  {5, 4, 10},
                                        {7, 6, 10}, {8, -1, 10}, {12, 9, 10}};
    int page = ZVInt(VAR(kart));
    if (page < 0 || page >= kPages) return;
    const int* frames = kFrames[page];
    ZVVQL_draw_sprite(self, 133, static_cast<float>(frames[0]), 0, 0);
    if (frames[1] >= 0 && VAR(ttt) < 11)
        CALL(draw_sprite_tiled_area, 77, FUNC(floor, VAR(ttt)), 0, 0, 0, 0, 683, 336);
    if (frames[1] >= 0) ZVVQL_draw_sprite(self, 133, static_cast<float>(frames[1]), 0, 0);
    ZVVQL_draw_sprite(self, 133, static_cast<float>(frames[2]), 0, 0);
    VAR(message_draw) = FUNC(string_copy, PageText(page), 0, VAR(characters));
    CALL(text_init, 2, c_white, fa_center, fa_top);
    if (page < 5)
        CALL(draw_text_zur, 341, 308 + VAR(hh), FUNC(string_hash_to_newline, VAR(message_draw)), 0);
    else
        CALL(draw_text_hext, 102, 29 + VAR(hh), VAR(message_draw), VAR(sep), 164);
}
