// The status cards' faces: the common face `newlook_status` (wavy backdrop, picture, frame, title,
// two descriptions, the counter, the fade-in), and the two cards that draw their own: the misery
// parasite (its slots, its doom share and the yen button) and the strength in numbers (a still
// backdrop, another frame, no counter, a single hide button).
#include "game/statuses/statuses.h"

namespace {
ZVLiteral L_St("St");
ZVLiteral L_yen("yen");
ZVLiteral L_hide("hide");
constexpr int32_t kShadeSprite = 72, kArtSprite = 94, kCardSprite = 179, kDissolveSprite = 77;
constexpr int32_t kWavyBackdrop = 182, kStatusFrame = 3, kStillFrame = 6, kParasiteFrame = 26;
constexpr int32_t kDissolveFrames = 11, kCardWidth = 415, kCardHeight = 255, kTextWidth = 200;
constexpr int32_t kYenSound = 26;
// The parasite's rows of LOC_ichi: the heading, the percentage's label, the texts below the list.
constexpr int32_t kParasiteHeading = 84, kParasiteShare = 98, kYenHover = 99, kParasiteNote = 83;

float F(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

void Text(ZVObjectBase* self, ZVObjectBase* other, int32_t dx, int32_t dy, const ZVRValue& text) {
    FUNC(draw_text, VAR(x) + dx, VAR(y) + dy, FUNC(string_hash_to_newline, text));
}

void Wrapped(ZVObjectBase* self, ZVObjectBase* other, int32_t dx, int32_t dy, const ZVRValue& text,
             int32_t width) {
    CALL(draw_text_hext, VAR(x) + dx, VAR(y) + dy, FUNC(string_hash_to_newline, text), VAR(sep), width);
}

//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void FadeIn(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(fade) < kDissolveFrames) {
        CALL(draw_sprite_tiled_area, kDissolveSprite, VAR(fade), 0, 0, VAR(x), VAR(y), VAR(x) + kCardWidth,
             VAR(y) + kCardHeight);
    }
}

// The name twice, a pixel apart, and the two descriptions, at the rows `top` lays out.
void Texts(ZVObjectBase* self, ZVObjectBase* other, int32_t nameY, int32_t flavorY, int32_t flavor2Y) {
    CALL(text_init, 2, c_black, fa_center, fa_top);
    Text(self, other, 106, nameY, VAR(spell_name));
    Text(self, other, 105, nameY, VAR(spell_name));
    CALL(text_init, 2, c_black, fa_center, fa_top);
    Wrapped(self, other, 305, flavorY, VAR(spell_flavor), kTextWidth);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    Wrapped(self, other, 305, flavor2Y, VAR(spell_flavor2), kTextWidth);
}
}  // namespace

//> function newlook_status() {
//>     draw_sprite(72, 2, 0, 0);
//>     draw_wavy(x + 19, y + 38, 94, 182, 1, 0.05, sinus);
//>     draw_sprite_ext(94, spell_image, x + 19, y + 38, 1, 1, 0, c_white, 1);
//>     draw_sprite_ext(179, 3, x, y, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 1, 0);
//>     draw_text(x + 106, y + 16, string_hash_to_newline(spell_name));
//>     draw_text(x + 105, y + 16, string_hash_to_newline(spell_name));
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(x + 305, y + 14, string_hash_to_newline(spell_flavor), sep, 200);
//>     text_init(4, c_white, 1, 0);
//>     draw_text_hext(x + 305, y + 124, string_hash_to_newline(spell_flavor2), sep, 200);
//>     text_init(4, 0, 2, 0);
//>     draw_text(x + 416, y + 188, string_hash_to_newline("St" + string(numer) + " /" + string(global.howmanystatus)));
//>     depth = -5;
//>     if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
//> }
ZVRValue& vql_Script_newlook_status(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_draw_sprite(self, kShadeSprite, 2, 0, 0);
    CALL(draw_wavy, VAR(x) + 19, VAR(y) + 38, kArtSprite, kWavyBackdrop, 1, 0.05, VAR(sinus));
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(spell_image)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kCardSprite, kStatusFrame, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    Texts(self, other, 16, 14, 124);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    Text(self, other, 416, 188,
         L_St + FUNC(string, VAR(numer)) + L_sp_slash + FUNC(string, GVAR(howmanystatus)));
    ZVDepth(self) = -5;
    FadeIn(self, other);
    return result;
}

//> draw_sprite(72, 2, 0, 0);
//> draw_sprite_ext(94, spell_background, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(94, spell_image, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(179, 6, x, y, 1, 1, 0, c_white, 1);
//> (the name at y + 17, the descriptions at y + 13 and y + 123)
//> clickable(389, 160, 410, 180, "hide");
//> small_card_genericoptions();
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void vql_Object_stat_058_strengthinnumbers_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kShadeSprite, 2, 0, 0);
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(spell_background)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(spell_image)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kCardSprite, kStillFrame, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    Texts(self, other, 17, 13, 123);
    CALL(clickable, 389, 160, 410, 180, L_hide);
    CALL(small_card_genericoptions);
    FadeIn(self, other);
}

//> draw_sprite(72, 2, 0, 0);
//> draw_sprite_ext(179, 26, x, y, 1, 1, 0, c_white, 1);
//> text_init(4, c_white, 0, 0);
//> draw_text_hext(x + 155, y + 7, scrScript(84, global.LOC_ichi), sep, 260);
//> draw_text_hext(x + 154, y + 7, scrScript(84, global.LOC_ichi) + my_akta + my_aktb + my_aktc + my_aktd + my_akte, sep, 260);
//> text_init(4, c_white, 0, 0);
//> draw_text_hext(x + 154, y + 126, "(" + scrScript(98, global.LOC_ichi) + ": " + string(temp_doom) + string(global.ouioui) + "%)", sep, 192);
//> clickable(389, 160, 410, 180, "hide");
//> clickable(400, 204, 418, 222, "yen");
//> if (check_mousehover(401, 207, 418, 224)) mOpis = scrScript(99, global.LOC_ichi); else mOpis = scrScript(83, global.LOC_ichi);
//> text_init(2, 0, 0, 0);
//> draw_text_hext(x + 7, y + 169, mOpis, sep, 370);
//> if (thing_pressed == "yen") {
//>     thing();
//>     audio_play_sound_ext(26, 1, 0);
//>     instance_create(0, 0, o_curtain_white);
//>     if (global.funds > 0) global.funds -= 1;
//> }
//> small_card_genericoptions();
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void vql_Object_stat_059_miseryparasite_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_draw_sprite(self, kShadeSprite, 2, 0, 0);
    ZVVQL_draw_sprite_ext(self, kCardSprite, kParasiteFrame, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    ZVRValue heading = CALL(scrScript, kParasiteHeading, GVAR(LOC_ichi));
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(draw_text_hext, VAR(x) + 155, VAR(y) + 7, heading, VAR(sep), 260);
    CALL(draw_text_hext, VAR(x) + 154, VAR(y) + 7,
         heading + VAR(my_akta) + VAR(my_aktb) + VAR(my_aktc) + VAR(my_aktd) + VAR(my_akte), VAR(sep), 260);
    CALL(text_init, 4, c_white, fa_left, fa_top);
    CALL(draw_text_hext, VAR(x) + 154, VAR(y) + 126,
         L_lparen + CALL(scrScript, kParasiteShare, GVAR(LOC_ichi)) + L_colon_sp +
             FUNC(string, VAR(temp_doom)) + FUNC(string, GVAR(ouioui)) + L_percent_rparen,
         VAR(sep), 192);
    // The card stands at its own place (the start makes it at 16, 16) and its presses are read
    // there: the gamepad targets go where the presses are read.
    CALL(clickable, 389, 160, 410, 180, L_hide, VAR(x), VAR(y));
    CALL(clickable, 400, 204, 418, 222, L_yen, VAR(x), VAR(y));
    const bool hover = ZVBool(CALL(check_mousehover, 401, 207, 418, 224));
    VAR(mOpis) = CALL(scrScript, hover ? kYenHover : kParasiteNote, GVAR(LOC_ichi));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    CALL(draw_text_hext, VAR(x) + 7, VAR(y) + 169, VAR(mOpis), VAR(sep), 370);
    if (VAR(thing_pressed) == L_yen) {
        CALL(thing);
        CALL(audio_play_sound_ext, kYenSound, 1, 0);
        CALL(instance_create, 0, 0, game_objects::o_curtain_white);
        if (GVAR(funds) > 0) GVAR(funds) -= 1;
    }
    CALL(small_card_genericoptions);
    FadeIn(self, other);
}
