// The faces of the ally cards: a named ally's (newlook_allycard, with ally 22's paid service
// "use") and a student's, and the Draw of each: the footer labels, the face, the action buttons
// and their handling.
#include "game/allies/allies.h"

namespace {
constexpr int32_t kPictureSprite = 97, kCardSprite = 179, kDissolveSprite = 77;
constexpr int32_t kAllyFrame = 30, kStudentFrame = 1, kDissolveFrames = 11;
constexpr int32_t kCardWidth = 415, kCardHeight = 255;
constexpr int32_t kCurtain = 847, kServiceSound = 98;
// Ally 22's service: its price, and the log text it writes.
constexpr int32_t kServicePrice = 2, kServiceLine = 706;
// The languages whose second text block takes font 5.
constexpr int32_t kFirstWideLanguage = 1, kLastWideLanguage = 4;

float F(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

//> draw_sprite_ext(97, frame, x + 2, y + 10, 1, 1, 0, c_white, 1);
void Picture(ZVObjectBase* self, const ZVRValue& frame) {
    ZVVQL_draw_sprite_ext(self, kPictureSprite, F(frame), F(VAR(x) + 2), F(VAR(y) + 10), 1, 1, 0, c_white, 1);
}

//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void Dissolve(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(fade) < kDissolveFrames) {
        CALL(draw_sprite_tiled_area, kDissolveSprite, VAR(fade), 0, 0, VAR(x), VAR(y), VAR(x) + kCardWidth,
             VAR(y) + kCardHeight);
    }
}

//> if (spell_name == _transl.ally22[0] && thing_pressed == "use") {
//>     thing();
//>     instance_create(0, 0, o_curtain_event);
//>     audio_play_sound(98, 1, false);
//>     if (global.funds > 1) {
//>         global.funds -= 2;
//>         instance_destroy();
//>         var n = choose(0, 1, 1, 2, 3);
//>         doom_add(-n);
//>         log(scrScript(706, global.LOC_small) + " (-" + string(n) + ")");
//>     }
//> }
void AllyService(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(spell_name) != ZVAt(game_objects::_transl, g_VAR_ally22)[0] || VAR(thing_pressed) != L_use)
        return;
    CALL(thing);
    CALL(instance_create, 0, 0, kCurtain);
    FUNC(audio_play_sound, kServiceSound, 1, false);
    if (GVAR(funds) > 1) {
        GVAR(funds) -= kServicePrice;
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        ZVRValue n = ZVChoose(0, 1, 1, 2, 3);
        CALL(doom_add, 0 - n);
        CALL(log,
             CALL(scrScript, kServiceLine, GVAR(LOC_small)) + L_sp_lparen_dash + FUNC(string, n) + L_rparen);
    }
}
}  // namespace

//> function newlook_allycard() {
//>     draw_sprite_ext(97, back, x + 2, y + 10, 1, 1, 0, c_white, 1);
//>     draw_sprite_ext(97, spell_image, x + 2, y + 10, 1, 1, 0, c_white, 1);
//>     draw_sprite_ext(179, 30, x, y, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(x + 316, y + 13, string_hash_to_newline(spell_flavor), sep, 223);
//>     draw_text_hext(x + 316, y + 13, string_hash_to_newline("\r\n\r\n\t" + string(card[3])), sep, 223);
//>     draw_text_hext(x + 316, y + 13, string_hash_to_newline("\r\n\r\n\t" + string(card[3])), sep, 223);
//>     text_init(4, 0, 1, 0);
//>     if (global.language == 1 || global.language == 2 || global.language == 3 || global.language == 4) draw_set_font(5);
//>     draw_text_hext(x + 316, y + 125, string_hash_to_newline(spell_flavor2), sep, 223);
//>     if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
//>     (ally 22's service: AllyService)
//> }
ZVRValue& vql_Script_newlook_allycard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    Picture(self, VAR(back));
    Picture(self, VAR(spell_image));
    ZVVQL_draw_sprite_ext(self, kCardSprite, kAllyFrame, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 316, VAR(y) + 13, FUNC(string_hash_to_newline, VAR(spell_flavor)), VAR(sep),
         223);
    for (int twice = 0; twice < 2; ++twice) {
        CALL(draw_text_hext, VAR(x) + 316, VAR(y) + 13,
             FUNC(string_hash_to_newline, L_crlf2_tab + FUNC(string, VAR(card)[3])), VAR(sep), 223);
    }
    CALL(text_init, 4, c_black, fa_center, fa_top);
    if (GVAR(language) >= kFirstWideLanguage && GVAR(language) <= kLastWideLanguage) ZVVQL_draw_set_font(5);
    CALL(draw_text_hext, VAR(x) + 316, VAR(y) + 125, FUNC(string_hash_to_newline, VAR(spell_flavor2)),
         VAR(sep), 223);
    Dissolve(self, other);
    AllyService(self, other);
    return result;
}

//> small_card_ext();
//> newlook_allycard();
//> newscript_asset(asset);
//> small_card_genericoptions();
void AllyCardDraw(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(small_card_ext);
    CALL(newlook_allycard);
    CALL(newscript_asset, VAR(asset));
    CALL(small_card_genericoptions);
}

//> small_card_ext();
//> draw_sprite_ext(97, back, x + 2, y + 10, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(97, spell_image, x + 2, y + 10, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(179, 1, x, y, 1, 1, 0, c_white, 1);
//> text_init(2, 0, 1, 0);
//> draw_text_zur(x + 305, y + 13, string_hash_to_newline(spell_flavora), 0);
//> draw_text_zur(x + 306, y + 13, string_hash_to_newline("\r\n\r\n" + string(spell_flavorb)), 0);
//> draw_text_zur(x + 305, y + 13, string_hash_to_newline("\r\n\r\n" + string(spell_flavorb)), 0);
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
//> newscript_asset(asset);
//> small_card_genericoptions();
void StudentCardDraw(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(small_card_ext);
    Picture(self, VAR(back));
    Picture(self, VAR(spell_image));
    ZVVQL_draw_sprite_ext(self, kCardSprite, kStudentFrame, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, VAR(x) + 305, VAR(y) + 13, FUNC(string_hash_to_newline, VAR(spell_flavora)), 0);
    const ZVRValue label = FUNC(string_hash_to_newline, L_crlf2 + FUNC(string, VAR(spell_flavorb)));
    CALL(draw_text_zur, VAR(x) + 306, VAR(y) + 13, label, 0);
    CALL(draw_text_zur, VAR(x) + 305, VAR(y) + 13, label, 0);
    Dissolve(self, other);
    CALL(newscript_asset, VAR(asset));
    CALL(small_card_genericoptions);
}
