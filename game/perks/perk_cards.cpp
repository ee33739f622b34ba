// The perk cards: each one's Create (a row of perk_cards.tsv through PerkCardCreate), the face of a
// perk shown on its own (the first perk card's Draw, which the others inherit), and the level-up
// card's offers (script_upgrade_init).
#include "game/perks/perks.h"

namespace {
ZVLiteral L_occult_light("occult_light");
ZVLiteral L_hide("hide");
constexpr int32_t kShadeSprite = 72, kArtSprite = 94, kCardSprite = 179, kDissolveSprite = 77;
constexpr int32_t kPerkFrame = 6, kDissolveFrames = 11, kCardWidth = 415, kCardHeight = 255;
// The perk the level-up card offers in a slot the offer list cannot fill.
constexpr int32_t kFillerPerk = 829;
// Where the level-up card makes a perk card for a moment, off the screen.
constexpr int32_t kOffScreen = 500;

float F(const ZVRValue& value) {
    return static_cast<float>(ZVReal(value));
}
}  // namespace

//> card_art("upgrade", "occult_light", art);
//> small_card_upgrade_init(_transl.trnsl_upgrade, "upgrade", number, art, "dedez", 0);
//> numer = number;
//> spell_name = _transl.trnsl_upgrade[floor(numer)];
//> spell_flavor = _transl.trnsl_upgrade_name[floor(numer)];
void PerkCardCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, const ZVRValue& art) {
    CALL(card_art, L_upgrade, L_occult_light, art);
    CALL(small_card_upgrade_init, ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)), L_upgrade,
         number, art, L_dedez, 0);
    VAR(numer) = number;
    const int32_t element = ZVInt(VAR(numer));
    VAR(spell_name) = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[element];
    VAR(spell_flavor) = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade_name)[element];
}

//> draw_sprite(72, 2, 0, 0);
//> draw_sprite_ext(94, spell_background, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(94, spell_image, x + 19, y + 38, 1, 1, 0, c_white, 1);
//> draw_sprite_ext(179, 6, x, y, 1, 1, 0, c_white, 1);
//> text_init(2, 0, 1, 0);
//> draw_text(x + 106, y + 16, string_hash_to_newline(spell_name));
//> draw_text(x + 105, y + 16, string_hash_to_newline(spell_name));
//> text_init(2, 0, 1, 0);
//> draw_text_hext(x + 305, y + 13, string_hash_to_newline(_transl.trnsl_upgrade_basic[0] + "##" + spell_flavor), sep, 195);
//> draw_text(x + 306, y + 13, _transl.trnsl_upgrade_basic[0]);
//> clickable(389, 160, 410, 180, "hide");
//> small_card_genericoptions();
//> if (fade < 11) draw_sprite_tiled_area(77, fade, 0, 0, x, y, x + 415, y + 255);
void PerkCardDraw(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_draw_sprite(self, kShadeSprite, 2, 0, 0);
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(spell_background)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kArtSprite, F(VAR(spell_image)), F(VAR(x) + 19), F(VAR(y) + 38), 1, 1, 0,
                          c_white, 1);
    ZVVQL_draw_sprite_ext(self, kCardSprite, kPerkFrame, F(VAR(x)), F(VAR(y)), 1, 1, 0, c_white, 1);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    FUNC(draw_text, VAR(x) + 106, VAR(y) + 16, FUNC(string_hash_to_newline, VAR(spell_name)));
    FUNC(draw_text, VAR(x) + 105, VAR(y) + 16, FUNC(string_hash_to_newline, VAR(spell_name)));
    CALL(text_init, 2, c_black, fa_center, fa_top);
    ZVRValue heading = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade_basic)[0];
    CALL(draw_text_hext, VAR(x) + 305, VAR(y) + 13,
         FUNC(string_hash_to_newline, heading + L_hash2 + VAR(spell_flavor)), VAR(sep), 195);
    FUNC(draw_text, VAR(x) + 306, VAR(y) + 13, heading);
    CALL(clickable, 389, 160, 410, 180, L_hide);
    CALL(small_card_genericoptions);
    if (VAR(fade) < kDissolveFrames) {
        CALL(draw_sprite_tiled_area, kDissolveSprite, VAR(fade), 0, 0, VAR(x), VAR(y), VAR(x) + kCardWidth,
             VAR(y) + kCardHeight);
    }
}

//> function script_upgrade_init(index, slot) {
//>     var v = ds_list_find_value(overload.available_upgrades, argument0);
//>     if (is_undefined(v)) aa = instance_create(500, 500, upg_033_genericboost);
//>     else aa = instance_create(500, 500, v);
//>     upgrade[argument1][1] = aa.spell_image;
//>     upgrade[argument1][2] = aa.spell_name;
//>     upgrade[argument1][3] = aa.spell_flavor;
//>     upgrade[argument1][4] = ds_list_find_value(overload.available_upgrades, argument0);
//>     if (instance_exists(aa)) instance_destroy(aa);
//> }
ZVRValue& vql_Script_script_upgrade_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(2);
    result = ZVRValue();
    ZVRValue entry = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_available_upgrades), arg[0]);
    if (ZVBool(FUNC(is_undefined, entry)))
        VAR(aa) = CALL(instance_create, kOffScreen, kOffScreen, kFillerPerk);
    else
        VAR(aa) = CALL(instance_create, kOffScreen, kOffScreen, entry);
    const int32_t slot = ZVInt(arg[1]);
    VAR(upgrade)[slot][1] = ZVAt(VAR(aa), g_VAR_spell_image);
    VAR(upgrade)[slot][2] = ZVAt(VAR(aa), g_VAR_spell_name);
    VAR(upgrade)[slot][3] = ZVAt(VAR(aa), g_VAR_spell_flavor);
    VAR(upgrade)
    [slot][4] = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_available_upgrades), arg[0]);
    if (ZVVQL_instance_exists(self, other, ZVInt(VAR(aa)))) {
        ZVRValue target = VAR(aa);
        ZVVQL_instance_destroy(self, other, 1, &target);
    }
    return result;
}
