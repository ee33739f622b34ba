// The large card renderers: an item card and a weapon card (art, title, tag line, flavour or the
// weapon's numbers, the second text, the collection number), a spell card (rippling background,
// title, tags and flavour, the dissolve-in while it fades in) and a treatment card (its number out
// of six).
#include "game/cardhelpers/cardhelpers.h"

namespace {
ZVLiteral L_Up("Up");
ZVLiteral L_Tt("Tt");
ZVLiteral L_sp_slash_6(" /6");
constexpr int32_t kShadeSprite = 72, kArtSprite = 94, kCardSprite = 179, kDissolveSprite = 77;
constexpr int32_t kSpellBorder = 2, kTreatmentBorder = 8, kTreatmentBackground = 163;
constexpr int32_t kDissolveFrames = 11, kCardWidth = 415, kCardHeight = 255;

float F(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}

void Text(ZVObjectBase* self, ZVObjectBase* other, int32_t dx, int32_t dy, const ZVRValue& text) {
    FUNC(draw_text, VAR(x) + dx, VAR(y) + dy, FUNC(string_hash_to_newline, text));
}

//> (steps 1 to 7 of both cards, step 8 given, then steps 9 and 10)
//> draw_sprite_ext(94, item_background, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(94, item_image, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(179, card_type, x, y, 1, 1, 0, merge_color(0, c_white, alfa), 1);
//> text_init(2, 0, 0, 0); draw_text(x + 12, y + 16, string_hash_to_newline(item_name));
//> text_init(2, 0, 1, 0); draw_text(x + 306, y + 13, string_hash_to_newline("\r\n\r\n\t" + string(item_tags)));
//> draw_text(x + 305, y + 13, string_hash_to_newline(column));
//> text_init(4, c_white, 1, 0); draw_text(x + 305, y + 124, string_hash_to_newline(item_flavor2));
void CardFace(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& column) {
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(item_background)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(item_image)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVRValue border = FUNC(merge_color, 0, c_white, VAR(alfa));
    ZVVQL_draw_sprite_ext(self, kCardSprite, F(VAR(card_type)), F(VAR(x)), F(VAR(y)), 1, 1, 0, ZVInt(border),
                          1);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    Text(self, other, 12, 16, VAR(item_name));
    CALL(text_init, 2, c_black, fa_center, fa_top);
    Text(self, other, 306, 13, L_crlf2_tab + FUNC(string, VAR(item_tags)));
    Text(self, other, 305, 13, column);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    Text(self, other, 305, 124, VAR(item_flavor2));
}

//> text_init(2, 0, 0, 0);
//> if (typ == "I") draw_text(x + 356, y + 216, string_hash_to_newline("I" + string(numer) + slash + string(global.itemcards)));
//> if (typ == "Up") draw_text(x + 356, y + 216, string_hash_to_newline("Up" + string(numer) + slash + string(global.howmany_upgrades)));
void CardNumber(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& slash) {
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (VAR(typ) == L_I)
        Text(self, other, 356, 216, L_I + FUNC(string, VAR(numer)) + slash + FUNC(string, GVAR(itemcards)));
    if (VAR(typ) == L_Up) {
        Text(self, other, 356, 216,
             L_Up + FUNC(string, VAR(numer)) + slash + FUNC(string, GVAR(howmany_upgrades)));
    }
}
}  // namespace

//> function newlook_itemcard() {
//>     (the card's face, the flavour in its column)
//>     (the collection number, " /" before the total)
//> }
ZVRValue& vql_Script_newlook_itemcard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    CardFace(self, other, VAR(item_flavor));
    CardNumber(self, other, L_sp_slash);
    return result;
}

//> function newlook_weaponcard() {
//>     var g = _transl.trnsl_weapongeneric;
//>     (the card's face, the column: g[3] + "\r\n\r\n\t" + item_tags + "\r\n\t" + g[0] + string(my_damage) + " " + damage_result
//>         + "\r\n\t" + g[1] + string(my_speed) + " " + speed_result + "\r\n\t" + g[2] + string(my_chance) + " " + chance_result
//>         + "\r\n\t" + item_flavor)
//>     small_card_ext_deck();
//>     (the collection number, "/" before the total)
//> }
ZVRValue& vql_Script_newlook_weaponcard(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue g = ZVAt(game_objects::_transl, g_VAR_trnsl_weapongeneric);
    ZVRValue column = g[3] + L_crlf2_tab + VAR(item_tags) + L_crlf_tab + g[0] + FUNC(string, VAR(my_damage)) +
                      L_sp + VAR(damage_result) + L_crlf_tab + g[1] + FUNC(string, VAR(my_speed)) + L_sp +
                      VAR(speed_result) + L_crlf_tab + g[2] + FUNC(string, VAR(my_chance)) + L_sp +
                      VAR(chance_result) + L_crlf_tab + VAR(item_flavor);
    CardFace(self, other, column);
    CALL(small_card_ext_deck);
    CardNumber(self, other, L_slash);
    return result;
}

//> function newlook_spell() {
//>     draw_sprite(72, 2, 0, 0);
//>     if (global.debug == 1) draw_sprite(72, 2, 200, 0);
//>     draw_wavy(x + 19, y + 38, 94, spell_background, 1, 0.05, sinus);
//>     draw_sprite_ext(94, spell_image, x + 19, y + 38, 1, 1, 0, c_white, 1);
//>     draw_sprite_ext(179, 2, x, y, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 1, 0);
//>     draw_text_zur(x + 104, y + 16, spell_name, 0);
//>     draw_text_zur(x + 103, y + 16, spell_name, 0);
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(x + 306, y + 13, string_hash_to_newline("##" + string(spell_tags)), sep, 194);
//>     draw_text_hext(x + 305, y + 13, string_hash_to_newline(spell_flavor), sep, 194);
//>     draw_text_hext(x + 305, y + 13, string_hash_to_newline("##" + string(spell_tags)), sep, 194);
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(x + 305, y + 13, string_hash_to_newline(spell_flavor), sep, 194);
//>     if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
//> }
ZVRValue& vql_Script_newlook_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_draw_sprite(self, kShadeSprite, 2, 0, 0);
    if (GVAR(debug) == 1) ZVVQL_draw_sprite(self, kShadeSprite, 2, 200, 0);
    CALL(draw_wavy, VAR(x) + 19, VAR(y) + 38, kArtSprite, VAR(spell_background), 1, 0.05, VAR(sinus));
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(spell_image)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kCardSprite, kSpellBorder, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, VAR(x) + 104, VAR(y) + 16, VAR(spell_name), 0);
    CALL(draw_text_zur, VAR(x) + 103, VAR(y) + 16, VAR(spell_name), 0);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    ZVRValue tags = FUNC(string_hash_to_newline, L_hash2 + FUNC(string, VAR(spell_tags)));
    ZVRValue flavour = FUNC(string_hash_to_newline, VAR(spell_flavor));
    CALL(draw_text_hext, VAR(x) + 306, VAR(y) + 13, tags, VAR(sep), 194);
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13, flavour, VAR(sep), 194);
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13, tags, VAR(sep), 194);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13, flavour, VAR(sep), 194);
    if (VAR(fade) < kDissolveFrames) {
        CALL(draw_sprite_tiled_area, kDissolveSprite, VAR(fade), 0, 0, VAR(x), VAR(y), VAR(x) + kCardWidth,
             VAR(y) + kCardHeight);
    }
    return result;
}

//> function newlook_treatment() {
//>     draw_sprite(72, 2, 0, 0);
//>     draw_sprite(94, 163, x + 19, y + 38);
//>     draw_sprite(94, spell_image, x + 19, y + 38);
//>     draw_sprite_ext(179, 8, x, y, 1, 1, 0, c_white, 1);
//>     text_init(2, 0, 0, 0);
//>     draw_text(x + 12, y + 16, string_hash_to_newline(spell_name));
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(x + 305, y + 13, string_hash_to_newline(spell_flavor), sep, 190);
//>     text_init(4, 0, 2, 0);
//>     draw_text(x + 416, y + 188, string_hash_to_newline("Tt" + string(numer) + " /6"));
//> }
ZVRValue& vql_Script_newlook_treatment(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_draw_sprite(self, kShadeSprite, 2, 0, 0);
    ZVVQL_draw_sprite(self, kArtSprite, kTreatmentBackground, F(VAR(x) + 19), F(VAR(y) + 38));
    ZVVQL_draw_sprite(self, kArtSprite, F(VAR(spell_image)), F(VAR(x) + 19), F(VAR(y) + 38));
    ZVVQL_draw_sprite_ext(self, kCardSprite, kTreatmentBorder, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    Text(self, other, 12, 16, VAR(spell_name));
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13, FUNC(string_hash_to_newline, VAR(spell_flavor)), VAR(sep),
         190);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    Text(self, other, 416, 188, L_Tt + FUNC(string, VAR(numer)) + L_sp_slash_6);
    return result;
}
