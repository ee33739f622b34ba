// An open item card, drawn every frame (smallcard_draw): backdrop, wavy background and art, the
// frame, the name, the tag line, the flavour or the weapon's numbers, the second flavour line, the
// item counter, the action strip and, in the combat tutorial, its marker.
#include "game/cards/cards.h"

namespace {
ZVLiteral L_Up("Up");
constexpr int32_t kBackdropSprite = 72, kArtSprite = 94, kCardSprite = 179;
constexpr int32_t kMemeArt = 144, kTutorialMarker = 9, kCombat = 397;
}  // namespace

//> function smallcard_draw() {
//>     if (what == "weapon") {
//>         var kind = "", handed = "", stat = "", illicit_word = "";
//>         if (weapon_type == "sharp") kind = _transl.weapontag[0];
//>         if (weapon_type == "blunt") kind = _transl.weapontag[3];
//>         if (weapon_type == "firearm") kind = _transl.weapontag[5];
//>         if (weapon_type == "fire") kind = _transl.weapontag[6];
//>         if (weapon_type == "magic") kind = _transl.weapontag[10];
//>         if (hands == 1) handed = _transl.weapontag[1];
//>         if (hands == 2) handed = _transl.weapontag[4];
//>         if (my_boost == "dex") stat = _transl.weapontag[2];
//>         if (my_boost == "str") stat = _transl.weapontag[7];
//>         if (my_boost == "per") stat = _transl.weapontag[8];
//>         if (my_boost == "knw") stat = _transl.weapontag[9];
//>         if (illicit == true) illicit_word = scrScript(62, global.LOC_small);
//>         if (global.language == 5) item_tags = kind + handed + stat;
//>         else item_tags = illicit_word + kind + handed + stat;
//>     }
//>     draw_sprite(72, 2, 0, 0);
//>     draw_wavy(x + 19, y + 38, 94, item_background, 1, 0.05, sinus);
//>     draw_sprite_ext(94, (global.status_meme > 3) ? 144 : item_image, x + 19, y + 38, 1, 1, 0, c_white, 1);
//>     draw_sprite_ext(179, (card_look == "standard") ? card_type : card_look, x, y, 1, 1, 0, c_white, 1);
//>     if (card_look == "standard") {
//>         text_init(2, 0, 1, 0); draw_text_zur(x + 104, y + 17, item_name, 0);
//>         text_init(2, 0, 1, 0); draw_text_zur(x + 103, y + 17, item_name, 0);
//>     }
//>     text_init(2, 0, 1, 0);
//>     draw_text_hext(x + 306, y + 13, "\r\n\r\n\t" + item_tags, sep, 282);
//>     if (what != "weapon") {
//>         draw_text_hext(x + 305, y + 13, item_flavor, sep, 190);
//>         draw_text_hext(x + 306, y + 13, string_hash_to_newline("\r\n\r\n\t" + item_tags), sep, 190);
//>         draw_text_hext(x + 305, y + 13, string_hash_to_newline("\r\n\r\n\t" + item_tags), sep, 190);
//>     } else {
//>         text_init(2, 0, 1, 0);
//>         var g = _transl.trnsl_weapongeneric;
//>         draw_text_hext(x + 305, y + 13, g[3] + "\r\n\r\n\t" + item_tags + "\r\n\t" + g[0] + string(my_damage) + " " + damage_result
//>             + "\r\n\t" + g[1] + string(my_speed) + " " + speed_result + "\r\n\t" + g[2] + string(my_chance) + " " + chance_result
//>             + "\r\n\t" + item_flavor, sep, 195);
//>     }
//>     text_init(4, c_white, 1, 0);
//>     draw_text_zur(x + 305, y + 124, string_hash_to_newline(item_flavor2), 0);
//>     text_init(4, c_white, 2, 0);
//>     if (typ == "I") {
//>         draw_text(x + 417, y + 193, string_hash_to_newline("I" + string(numer) + "/" + string(global.itemcards)));
//>         draw_text(x + 418, y + 193, string_hash_to_newline("I" + string(numer) + "/" + string(global.itemcards)));
//>     }
//>     if (typ == "Up") draw_text(x + 416, y + 188, string_hash_to_newline("Up" + string(numer) + " /" + string(global.howmany_upgrades)));
//>     newscript_asset(asset);
//>     if (instance_exists(parent_newcombat) && parent_newcombat.combat_tutorial == 3 && parent_newcombat.phase == 1)
//>         draw_sprite(179, 9, x, y);
//> }
ZVRValue& vql_Script_smallcard_draw(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    using game_objects::_transl;
    if (VAR(what) == L_weapon) {
        ZVRValue kind = L_empty, handed = L_empty, stat = L_empty, illicit_word = L_empty;
        ZVRValue tags = ZVAt(_transl, g_VAR_weapontag);
        if (VAR(weapon_type) == L_sharp) kind = tags[0];
        if (VAR(weapon_type) == L_blunt) kind = tags[3];
        if (VAR(weapon_type) == L_firearm) kind = tags[5];
        if (VAR(weapon_type) == L_fire) kind = tags[6];
        if (VAR(weapon_type) == L_magic) kind = tags[10];
        if (VAR(hands) == 1) handed = tags[1];
        if (VAR(hands) == 2) handed = tags[4];
        if (VAR(my_boost) == L_dex) stat = tags[2];
        if (VAR(my_boost) == L_str) stat = tags[7];
        if (VAR(my_boost) == L_per) stat = tags[8];
        if (VAR(my_boost) == L_knw) stat = tags[9];
        if (VAR(illicit) == true) illicit_word = CALL(scrScript, 62, GVAR(LOC_small));
        if (GVAR(language) == 5) {
            VAR(item_tags) = kind + handed + stat;
        } else {
            VAR(item_tags) = illicit_word + kind + handed + stat;
        }
    }
    ZVVQL_draw_sprite(self, kBackdropSprite, 2, 0, 0);
    CALL(draw_wavy, VAR(x) + 19, VAR(y) + 38, kArtSprite, VAR(item_background), 1, 0.05, VAR(sinus));
    float x = static_cast<float>(ZVReal(VAR(x))), y = static_cast<float>(ZVReal(VAR(y)));
    ZVRValue art = GVAR(status_meme) > 3 ? ZVRValue(kMemeArt) : ZVRValue(VAR(item_image));
    ZVVQL_draw_sprite_ext(self, kArtSprite, static_cast<float>(ZVReal(art)), x + 19, y + 38, 1, 1, 0, c_white,
                          1);
    ZVRValue frame = VAR(card_look) == L_standard ? ZVRValue(VAR(card_type)) : ZVRValue(VAR(card_look));
    ZVVQL_draw_sprite_ext(self, kCardSprite, static_cast<float>(ZVReal(frame)), x, y, 1, 1, 0, c_white, 1);
    if (VAR(card_look) == L_standard) {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_zur, VAR(x) + 104, VAR(y) + 17, VAR(item_name), 0);
        CALL(text_init, 2, c_black, fa_center, fa_top);
        CALL(draw_text_zur, VAR(x) + 103, VAR(y) + 17, VAR(item_name), 0);
    }
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, VAR(x) + 306, VAR(y) + 13, L_crlf2_tab + VAR(item_tags), VAR(sep), 282);
    if (VAR(what) != L_weapon) {
        CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13, VAR(item_flavor), VAR(sep), 190);
        CALL(draw_text_hext, VAR(x) + 306, VAR(y) + 13,
             FUNC(string_hash_to_newline, L_crlf2_tab + VAR(item_tags)), VAR(sep), 190);
        CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13,
             FUNC(string_hash_to_newline, L_crlf2_tab + VAR(item_tags)), VAR(sep), 190);
    } else {
        CALL(text_init, 2, c_black, fa_center, fa_top);
        ZVRValue g = ZVAt(_transl, g_VAR_trnsl_weapongeneric);
        ZVRValue block = g[3] + L_crlf2_tab + VAR(item_tags) + L_crlf_tab + g[0] +
                         FUNC(string, VAR(my_damage)) + L_sp + VAR(damage_result) + L_crlf_tab + g[1] +
                         FUNC(string, VAR(my_speed)) + L_sp + VAR(speed_result) + L_crlf_tab + g[2] +
                         FUNC(string, VAR(my_chance)) + L_sp + VAR(chance_result) + L_crlf_tab +
                         VAR(item_flavor);
        CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13, block, VAR(sep), 195);
    }
    CALL(text_init, 4, c_white, fa_center, fa_top);
    CALL(draw_text_zur, VAR(x) + 305, VAR(y) + 124, FUNC(string_hash_to_newline, VAR(item_flavor2)), 0);
    CALL(text_init, 4, c_white, fa_right, fa_top);
    if (VAR(typ) == L_I) {
        ZVRValue counter = FUNC(string_hash_to_newline,
                                L_I + FUNC(string, VAR(numer)) + L_slash + FUNC(string, GVAR(itemcards)));
        FUNC(draw_text, VAR(x) + 417, VAR(y) + 193, counter);
        FUNC(draw_text, VAR(x) + 418, VAR(y) + 193, counter);
    }
    if (VAR(typ) == L_Up) {
        FUNC(draw_text, VAR(x) + 416, VAR(y) + 188,
             FUNC(string_hash_to_newline,
                  L_Up + FUNC(string, VAR(numer)) + L_sp_slash + FUNC(string, GVAR(howmany_upgrades))));
    }
    CALL(newscript_asset, VAR(asset));
    if (ZVVQL_instance_exists(self, other, kCombat) && ZVAt(kCombat, g_VAR_combat_tutorial) == 3 &&
        ZVAt(kCombat, g_VAR_phase) == 1) {
        ZVVQL_draw_sprite(self, kCardSprite, kTutorialMarker, x, y);
    }
    return result;
}
