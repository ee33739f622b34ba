// An ally's talk bubble (o_allytalk): the box over the screen with the speaker's portrait sliding in,
// the line typed out two characters a step, then a prompt to close it; a left press anywhere
// closes it.
#include "game/overlays/overlays.h"

namespace {
ZVLiteral L_u300c_クリックして閉じる_u300d("「クリックして閉じる」");
constexpr int32_t kOpenSound = 26, kCloseSound = 27, kTypingSound = 41;
constexpr int32_t kCurtainBig = 845;
constexpr int32_t kShadeSprite = 80, kBoxSprite = 75, kPortraitSprite = 97, kOpeningSprite = 81;
constexpr int32_t kBoxFrame = 5, kOpeningFrames = 8;
constexpr int32_t kOpeningSteps = 30, kCharactersPerStep = 2, kPortraitStart = -32, kPortraitSpeed = 2;
constexpr int32_t kJapanese = 1;
constexpr int32_t kLeftButton = 1;
}  // namespace

//> image_speed = 0; image_index = 5;
//> audio_play_sound_ext(26, 1, 0);
//> characters = 0;
//> alarm[0] = 30;
//> trigger = 0;
//> instance_create(0, 0, o_curtain_big);
//> xx = -32; img = 0;
// The line stays empty until its creator sets it: a talk that chooses no line shows none.
void vql_Object_o_allytalk_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0;
    ZVImageIndex(self) = kBoxFrame;
    CALL(audio_play_sound_ext, kOpenSound, 1, 0);
    VAR(characters) = 0;
    ZVAlarm(self, 0) = kOpeningSteps;
    VAR(trigger) = 0;
    CALL(instance_create, 0, 0, kCurtainBig);
    VAR(xx) = kPortraitStart;
    VAR(img) = 0;
    VAR(text) = L_empty;
}

//> trigger = 1;
//> length = string_length(text);
void vql_Object_o_allytalk_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(trigger) = 1;
    VAR(length) = FUNC(string_length, VAR(text));
}

//> if (trigger == 1 && characters < length) { characters += 2; audio_play_sound_ext(41, 1, 0); }
//> if (xx < 0) xx += 2;
//> img += 1;
void vql_Object_o_allytalk_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(trigger) == 1 && VAR(characters) < VAR(length)) {
        VAR(characters) += kCharactersPerStep;
        CALL(audio_play_sound_ext, kTypingSound, 1, 0);
    }
    if (VAR(xx) < 0) VAR(xx) += kPortraitSpeed;
    VAR(img) += 1;
}

//> draw_sprite(80, 0, x, y);
//> draw_sprite_ext(75, image_index, x, y, 512, 130, 0, c_white, 1);
//> draw_sprite(97, image, x + xx, y);
//> text_init(2, c_white, 0, 0);
//> if (trigger == 1) {
//>     message_draw = string_copy(text, 0, characters);
//>     draw_text_hext(x + 200, y + 2, string_hash_to_newline(message_draw), sep, 300);
//>     text_init(4, c_white, 2, 0);
//>     if (characters >= length) {
//>         if (global.language == 1) draw_text_hext(x + 510, y + 118, "「クリックして閉じる」", sep, 300);
//>         else draw_text_hext(x + 510, y + 118, string_hash_to_newline(_transl.evt_anykey[0]), sep, 300);
//>     }
//> }
//> if (img < 8) draw_sprite(81, img, x, y);
void vql_Object_o_allytalk_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const float x = static_cast<float>(ZVReal(VAR(x))), y = static_cast<float>(ZVReal(VAR(y)));
    ZVVQL_draw_sprite(self, kShadeSprite, 0, x, y);
    ZVVQL_draw_sprite_ext(self, kBoxSprite, static_cast<float>(ZVReal(ZVRValue(ZVImageIndex(self)))), x, y,
                          512, 130, 0, c_white, 1);
    ZVVQL_draw_sprite(self, kPortraitSprite, static_cast<float>(ZVReal(VAR(image))),
                      x + static_cast<float>(ZVReal(VAR(xx))), y);
    CALL(text_init, 2, c_white, fa_left, fa_top);
    if (VAR(trigger) == 1) {
        VAR(message_draw) = FUNC(string_copy, VAR(text), 0, VAR(characters));
        CALL(draw_text_hext, VAR(x) + 200, VAR(y) + 2, FUNC(string_hash_to_newline, VAR(message_draw)),
             VAR(sep), 300);
        CALL(text_init, 4, c_white, fa_right, fa_top);
        if (VAR(characters) >= VAR(length)) {
            if (GVAR(language) == kJapanese)
                CALL(draw_text_hext, VAR(x) + 510, VAR(y) + 118, L_u300c_クリックして閉じる_u300d, VAR(sep),
                     300);
            else
                CALL(draw_text_hext, VAR(x) + 510, VAR(y) + 118,
                     FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_evt_anykey)[0]), VAR(sep),
                     300);
        }
    }
    if (VAR(img) < kOpeningFrames)
        ZVVQL_draw_sprite(self, kOpeningSprite, static_cast<float>(ZVReal(VAR(img))), x, y);
}

//> instance_destroy();
//> audio_play_sound_ext(27, 1, 0);
//> mouse_clear(1);
void vql_Object_o_allytalk_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(audio_play_sound_ext, kCloseSound, 1, 0);
    FUNC(mouse_clear, kLeftButton);
}
