// The setup screen's display page (`state` 3): palette, bit depth, screen filter and the
// "remember" switch that skips the page from then on.
#include "game/runsetup/runsetup.h"

namespace {
ZVLiteral L_filter("filter");
ZVLiteral L_2bit("2bit");
ZVLiteral L_1bit("1bit");
ZVLiteral L_prev("prev");
ZVLiteral L_remember("remember");

// A button at a fixed screen rectangle, its gamepad target at the rectangle's top-left corner.
void ScreenButton(ZVObjectBase* self, ZVObjectBase* other, int x1, int y1, int x2, int y2,
                  const ZVRValue& id) {
    CALL(clickable, x1 - VAR(x), y1 - VAR(y), x2 - VAR(x), y2 - VAR(y), id, VAR(x), VAR(y));
}

// Fade tiles of frame `frame` over the backdrop, while the frame is below 11.
void Fade(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& frame) {
    if (frame < 11) CALL(draw_sprite_tiled_area, 73, frame, 0, 0, 0, 0, 666, 336);
}
}  // namespace

//> fade_img += 0.25;
//> draw_sprite(267, 2, 0, 0);
//> if (fade_img < 11) draw_sprite_tiled_area(73, fade_img, 0, 0, 0, 0, 666, 336);
//> draw_sprite(267, 1, 0, 0);
//> if (fade_img + 4 < 11) draw_sprite_tiled_area(73, fade_img + 4, 0, 0, 0, 0, 666, 336);
//> draw_sprite(267, 0, 0, 0);
//> text_init(2, c_white, 1, 0);
//> draw_text_hext(335, 93, text_heading, sep, 200);
//> if (global.display_allowfilter == 1) clickable(363 - x, 177 - y, 437 - x, 196 - y, "filter");
//> else draw_sprite_ext(75, 0, 363, 177, 75, 20, 0, c_white, 1);
//> clickable(314 - x, 178 - y, 334 - x, 197 - y, "2bit", x, y);
//> clickable(338 - x, 178 - y, 358 - x, 197 - y, "1bit", x, y);
//> clickable(232 - x, 200 - y, 252 - x, 219 - y, "prev", x, y);
//> clickable(254 - x, 200 - y, 419 - x, 219 - y, "random", x, y);
//> clickable(421 - x, 200 - y, 441 - x, 219 - y, "next", x, y);
//> clickable(232 - x, 222 - y, 441 - x, 241 - y, "continue", x, y);
//> clickable(232 - x, 242 - y, 441 - x, 261 - y, "remember", x, y);
//> if (thing_pressed == "remember") {
//>     thing(); fade_img = 5;
//>     if (global.askagain_ini == 0) global.askagain_ini = 1; else global.askagain_ini = 0;
//> }
//> text_init(4, c_black, 1, 0);
//> draw_text_zur(335, 204, text_random, 1);
//> draw_text_zur(335, 226, text_continue, 0);
//> draw_text_zur(336, 226, text_continue, 0);
//> if (global.askagain_ini == 0) draw_text_zur(335, 248, text_remember_off, 1);
//> if (global.askagain_ini == 1) draw_text_zur(335, 248, text_remember_on, 1);
//> if (thing_pressed == "filter") {
//>     thing(); audio_play_sound_ext(27, 1, false);
//>     if (global.display_noise == false) global.display_noise = true; else global.display_noise = false;
//> }
//> if (thing_pressed == "random") {
//>     thing(); audio_play_sound_ext(27, 1, false);
//>     if (global.display_allowfilter) global.display_noise = choose(false, false, false, true);
//>     else global.display_noise = false;
//>     fade_img = 5;
//>     global.my_palette = irandom(pallete_max - 1) + 1;
//>     global.bit_ini = choose(1, 2);
//> }
//> if (global.loading) thing_pressed = "continue";
//> if (thing_pressed == "continue") {
//>     thing(); audio_play_sound_ext(27, 1, false);
//>     if (global.paxdemo == 1) { global.seedcode = 0; state = 2; }
//>     else {
//>         audio_sound_gain(51, 0, 0); audio_sound_pitch(51, 1);
//>         audio_play_sound(57, 1, true); audio_sound_gain(57, global.volume_ini, 0); audio_sound_pitch(57, 0.6);
//>         state = 4;
//>     }
//>     if (!global.loading) audio_play_sound_ext(39, 1, false);
//>     a = instance_create(0, 0, o_curtain_big); a.depth = -99999;   (and at (512, 0), (0, 288), (512, 288))
//> }
//> if (thing_pressed == "prev") { audio_play_sound_ext(27, 1, false); options_palette("minus"); }
//> if (thing_pressed == "next") { audio_play_sound_ext(27, 1, false); options_palette("plus"); }
//> if (thing_pressed == "1bit") { thing(); global.bit_ini = 1; }
//> if (thing_pressed == "2bit") { thing(); global.bit_ini = 2; }
void SetupDisplayPage(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(fade_img) += 0.25;
    ZVVQL_draw_sprite(self, 267, 2, 0, 0);
    Fade(self, other, VAR(fade_img));
    ZVVQL_draw_sprite(self, 267, 1, 0, 0);
    Fade(self, other, VAR(fade_img) + 4);
    ZVVQL_draw_sprite(self, 267, 0, 0, 0);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 335, 93, VAR(text_heading), VAR(sep), 200);
    if (GVAR(display_allowfilter) == 1) {
        CALL(clickable, 363 - VAR(x), 177 - VAR(y), 437 - VAR(x), 196 - VAR(y), L_filter);
    } else {
        ZVVQL_draw_sprite_ext(self, 75, 0, 363, 177, 75, 20, 0, c_white, 1);
    }
    ScreenButton(self, other, 314, 178, 334, 197, L_2bit);
    ScreenButton(self, other, 338, 178, 358, 197, L_1bit);
    ScreenButton(self, other, 232, 200, 252, 219, L_prev);
    ScreenButton(self, other, 254, 200, 419, 219, L_random);
    ScreenButton(self, other, 421, 200, 441, 219, L_next);
    ScreenButton(self, other, 232, 222, 441, 241, L_continue);
    ScreenButton(self, other, 232, 242, 441, 261, L_remember);
    if (VAR(thing_pressed) == L_remember) {
        CALL(thing);
        VAR(fade_img) = 5;
        GVAR(askagain_ini) = GVAR(askagain_ini) == 0 ? 1 : 0;
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 335, 204, VAR(text_random), 1);
    CALL(draw_text_zur, 335, 226, VAR(text_continue), 0);
    CALL(draw_text_zur, 336, 226, VAR(text_continue), 0);
    if (GVAR(askagain_ini) == 0) CALL(draw_text_zur, 335, 248, VAR(text_remember_off), 1);
    if (GVAR(askagain_ini) == 1) CALL(draw_text_zur, 335, 248, VAR(text_remember_on), 1);
    if (VAR(thing_pressed) == L_filter) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        GVAR(display_noise) = GVAR(display_noise) == ZVRValue(false) ? true : false;
    }
    if (VAR(thing_pressed) == L_random) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        if (GVAR(display_allowfilter)) {
            GVAR(display_noise) = ZVChoose(false, false, false, true);
        } else {
            GVAR(display_noise) = false;
        }
        VAR(fade_img) = 5;
        GVAR(my_palette) = ZVVQL_irandom(ZVReal(VAR(pallete_max) - 1)) + 1;
        GVAR(bit_ini) = ZVChoose(1, 2);
    }
    if (GVAR(loading)) VAR(thing_pressed) = L_continue;
    if (VAR(thing_pressed) == L_continue) {
        CALL(thing);
        CALL(audio_play_sound_ext, 27, 1, false);
        if (GVAR(paxdemo) == 1) {
            GVAR(seedcode) = 0;
            VAR(state) = 2;
        } else {
            SetupMusicOn(self, other);
            VAR(state) = 4;
        }
        if (!ZVBool(GVAR(loading))) CALL(audio_play_sound_ext, 39, 1, false);
        SetupCornerCurtains(self, other);
    }
    if (VAR(thing_pressed) == L_prev) {
        CALL(audio_play_sound_ext, 27, 1, false);
        CALL(options_palette, L_minus);
    }
    if (VAR(thing_pressed) == L_next) {
        CALL(audio_play_sound_ext, 27, 1, false);
        CALL(options_palette, L_plus);
    }
    if (VAR(thing_pressed) == L_1bit) {
        CALL(thing);
        GVAR(bit_ini) = 1;
    }
    if (VAR(thing_pressed) == L_2bit) {
        CALL(thing);
        GVAR(bit_ini) = 2;
    }
}
