// A shelf row of a shop card (scriptshop_shelf): its button, the offer's details while the pointer
// rests on it, and the purchase (script_shiba_shop), which ends the visit whether it is paid or
// refused.
#include "game/shops/shops.h"

namespace {
ZVLiteral L_lt_価格_colon_sp("<価格: ");
ZVLiteral L_gt(">");
ZVLiteral L_lbracket2("[[");
ZVLiteral L_rbracket2("]]");

// The detail area, right of the shelf: texts centred on x 227, the art at (132, 54).
constexpr int kTextX = 217 + 10;
constexpr int kTextWidth = 190;
constexpr int kPriceY = 233;
constexpr int kTagsY = 169, kFlavourY = 157;
constexpr int32_t kItemArt = 94;
constexpr int kArtX = 132, kArtY = 54;

ZVRValue Shops(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_transl_shops)[entry];
}
}  // namespace

namespace shops {
//> if (global.language == 1) draw_text(227, 233 + hh, "<価格: " + price + ">");
//> else { var line = "[[" + transl_shops[6] + ": " + price + " " + transl_shops[7] + "]]";
//>        draw_text(227, 233 + hh, line); draw_text(<second x>, 233 + hh, line); }
void DrawPrice(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& price, int secondX) {
    if (GVAR(language) == 1) {
        FUNC(draw_text, kTextX, kPriceY + VAR(hh), L_lt_価格_colon_sp + price + L_gt);
        return;
    }
    const ZVRValue line = L_lbracket2 + Shops(6) + L_colon_sp + price + L_sp + Shops(7) + L_rbracket2;
    FUNC(draw_text, kTextX, kPriceY + VAR(hh), line);
    FUNC(draw_text, secondX, kPriceY + VAR(hh), line);
}
}  // namespace shops

//> function scriptshop_shelf(slot, id, x1, y1, x2, y2) {
ZVRValue& vql_Script_scriptshop_shelf(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(6);
    result = ZVRValue();
    const int s = ZVInt(arg[0]);
    //>     temp_numb = slot; temp_button = id;
    VAR(temp_numb) = arg[0];
    VAR(temp_button) = arg[1];
    //>     var bold = !(global.language == 1 || global.language == 2 || global.language == 3);
    const bool bold = !(GVAR(language) == 1 || GVAR(language) == 2 || GVAR(language) == 3);
    //>     if (!checkfor_smallcards()) clickable(x1, y1, x2, y2, id);
    if (!ZVBool(CALL(checkfor_smallcards))) CALL(clickable, arg[2], arg[3], arg[4], arg[5], arg[1]);
    //>     if (check_mousehover(x1, y1, x2, y2)) {
    if (ZVBool(CALL(check_mousehover, arg[2], arg[3], arg[4], arg[5]))) {
        //>         text_init(4, c_white, fa_center, fa_top);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        //>         <the price line of string(shop[slot, 4]), its second pass at x 228>
        shops::DrawPrice(self, other, FUNC(string, VAR(shop)[s][4]), kTextX + 1);
        //>         draw_sprite(94, shop[slot, 1], 132, 54 + hh);
        ZVVQL_draw_sprite(self, kItemArt, static_cast<float>(ZVReal(VAR(shop)[s][1])), kArtX,
                          static_cast<float>(kArtY + ZVReal(VAR(hh))));
        //>         if (type[slot] == "item") { <tags at 227 (and 228 when bold), 169>; <flavour at 227, 157> }
        if (VAR(type)[s] == L_item) {
            CALL(draw_text_hext, kTextX, kTagsY, VAR(shop)[s][5], VAR(sep), kTextWidth);
            if (bold) CALL(draw_text_hext, kTextX + 1, kTagsY, VAR(shop)[s][5], VAR(sep), kTextWidth);
            CALL(draw_text_hext, kTextX, kFlavourY, VAR(shop)[s][3], VAR(sep), kTextWidth);
            //>         else if (type[slot] == "weapon") { <tags by draw_text_zur at 157>; <figures and flavour at 169> }
        } else if (VAR(type)[s] == L_weapon) {
            CALL(draw_text_zur, kTextX, kFlavourY, VAR(shop)[s][5], 0);
            if (bold) CALL(draw_text_zur, kTextX + 1, kFlavourY, VAR(shop)[s][5], 0);
            const ZVRValue number = VAR(shop)[s][6];
            auto figure = [&](int column) {
                return FUNC(string, ZVAt(game_objects::dtb, g_VAR_idb)[number][column]);
            };
            auto label = [&](int entry) {
                return ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_weapongeneric)[entry]);
            };
            const ZVRValue figures = label(0) + figure(3) + L_crlf_tab + label(1) + figure(4) + L_crlf_tab +
                                     label(2) + figure(5) + L_crlf_tab + VAR(shop)[s][3];
            CALL(draw_text_hext, kTextX, kTagsY, figures, GVAR(line_separation)[0], kTextWidth);
        }
    }
    //>     if (thing_pressed == id) { thing(); boughtitem_name = shop[slot, 2]; boughtitem_price = shop[slot, 4]; script_shiba_shop(); }
    if (VAR(thing_pressed) == arg[1]) {
        CALL(thing);
        VAR(boughtitem_name) = VAR(shop)[s][2];
        VAR(boughtitem_price) = VAR(shop)[s][4];
        CALL(script_shiba_shop);
    }
    //> }
    return result;
}

//> function script_shiba_shop() {
ZVRValue& vql_Script_script_shiba_shop(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //>     var suffix = ""; if (instance_exists(card_shop) || instance_exists(card_action_villageshop)) suffix = transl_shops[13];
    ZVRValue suffix = L_empty;
    if (ZVVQL_instance_exists(self, other, shops::kDogShop) ||
        ZVVQL_instance_exists(self, other, shops::kVillageShop))
        suffix = Shops(13);
    //>     if (global.funds > boughtitem_price - 1) {
    if (GVAR(funds) > VAR(boughtitem_price) - 1) {
        //>         global.funds -= boughtitem_price; audio_play_sound_ext(26, 1, 0);
        GVAR(funds) -= VAR(boughtitem_price);
        CALL(audio_play_sound_ext, shops::kPaymentSound, 1, 0);
        //>         a = instance_create(519, 0, o_item_small); a.spell_name = boughtitem_name; spell_name = boughtitem_name;
        VAR(a) = CALL(instance_create, 519, 0, game_objects::o_item_small);
        ZVAt(VAR(a), g_VAR_spell_name) = VAR(boughtitem_name);
        VAR(spell_name) = VAR(boughtitem_name);
        //>         log(transl_shops[11] + " " + suffix);
        CALL(log, Shops(11) + L_sp + suffix);
        //>         if (global.upgrade_quickshopper > 0) doom_add(-2);
        if (GVAR(upgrade_quickshopper) > 0) CALL(doom_add, -2);
        //>         if (global.upgrade_bigspender > 0) { miniroll = choose(0, 0, 1); if (miniroll == 1) { log(trnsl_upgrade_extra[60]); global.funds += 1; } }
        if (GVAR(upgrade_bigspender) > 0) {
            VAR(miniroll) = ZVChoose(0, 0, 1);
            if (VAR(miniroll) == 1) {
                CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade_extra)[60]);
                GVAR(funds) += 1;
            }
        }
        //>     } else { new_card(); audio_play_sound_ext(26, 1, 0); log(transl_shops[12] + " " + suffix); }
    } else {
        CALL(new_card);
        CALL(audio_play_sound_ext, shops::kPaymentSound, 1, 0);
        CALL(log, Shops(12) + L_sp + suffix);
    }
    //>     draw_card(0);
    CALL(draw_card, 0);
    //> }
    return result;
}
