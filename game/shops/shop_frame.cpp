// The frame the seven shop cards share: the common steps of their Creates, their Step, Alarm 0 and
// Destroy, and the screen template of their Draw with its restock and exit buttons. Each shop's
// values are its rows of shops.tsv; its own additions are drawn at the template's places by
// OwnContent (the shops' own files).
#include "game/shops/shops.h"

namespace {
ZVLiteral L_restock("restock");
ZVLiteral L_option("option");

constexpr int32_t kBlock = 75;
constexpr int kLockX = 9, kLockWidth = 117, kLockHeight = 15;
constexpr int kNameX = 67, kNameTop = 99, kNameStep = 22;

ZVRValue Shops(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_transl_shops)[entry];
}

// The row's button id: "option1" for row 0, and so on.
ZVRValue RowId(ZVObjectBase* self, ZVObjectBase* other, int row) {
    return L_option + FUNC(string, row + 1);
}
}  // namespace

namespace shops {
void DoomLimit(ZVObjectBase* self, ZVObjectBase* other) {
    //> if (global.doom > 99 && !instance_exists(ending_doom)) { drawcard_doomending(); instance_destroy(); }
    if (GVAR(doom) > 99 && !ZVVQL_instance_exists(self, other, game_objects::ending_doom)) {
        CALL(drawcard_doomending);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
}

void ResetCard(ZVObjectBase* self, ZVObjectBase*) {
    //> thing_pressed = ""; hh = 0; death = 0; mov = 0;
    VAR(thing_pressed) = L_empty;
    VAR(hh) = 0;
    VAR(death) = 0;
    VAR(mov) = 0;
}

void StockFromDeck(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& deck, int first, int last,
                   bool dog) {
    //> ds_list_shuffle(overload.<deck>); for (k = first; k <= last; k++) scriptshop_init(overload.<deck>, k, dog);
    const ZVRValue list = ZVAt(game_objects::overload, deck);
    FUNC(ds_list_shuffle, list);
    for (int k = first; k <= last; ++k) CALL(scriptshop_init, list, k, dog);
}

void StartTune(ZVObjectBase* self, ZVObjectBase* other, int32_t tune) {
    //> audio_sound_gain(global.music_mystery, 0 * global.volume_ini, 0);
    //> audio_play_sound(tune, 1, true); audio_sound_gain(tune, 1 * global.volume_ini, 0);
    //> instance_create(0, 0, o_curtain_white);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
    FUNC(audio_play_sound, tune, 1, true);
    FUNC(audio_sound_gain, tune, 1 * GVAR(volume_ini), 0);
    CALL(instance_create, 0, 0, game_objects::o_curtain_white);
}
}  // namespace shops

//> (every shop card: Step)
//> if (<loads clicks>) click_load();
//> if (alfa < 1 && death == 0) alfa += 0.02;
//> if (death == 1) alfa -= 0.05;
//> if (alfa < 0.1 && death == 1) { if (<deals on close>) draw_card(0); instance_destroy(); }
//> sinus += 0.01; if (hh > 0 && mov == 0) hh -= 32; characters += 32;
void ShopStep(ZVObjectBase* self, ZVObjectBase* other, bool loadsClicks, bool dealsOnClose) {
    if (loadsClicks) CALL(click_load);
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.02;
    if (VAR(death) == 1) VAR(alfa) -= 0.05;
    if (VAR(alfa) < 0.1 && VAR(death) == 1) {
        if (dealsOnClose) CALL(draw_card, 0);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    VAR(sinus) += 0.01;
    if (VAR(hh) > 0 && VAR(mov) == 0) VAR(hh) -= 32;
    VAR(characters) += 32;
}

//> (every shop card: Alarm 0)
//> xx = 0; yy = 0; if (<calms the dog>) happy_dog = 0;
//> (the pharmacy) audio_play_sound(18, 1, true); audio_sound_gain(global.music_mystery, 0, 0);
//>                audio_sound_gain(18, 1 * global.volume_ini, 0); instance_create(0, 0, o_curtain_white);
void ShopAlarm(ZVObjectBase* self, ZVObjectBase* other, bool calmsDog, double tune) {
    VAR(xx) = 0;
    VAR(yy) = 0;
    if (calmsDog) VAR(happy_dog) = 0;
    if (tune > 0) shops::StartTune(self, other, static_cast<int32_t>(tune));
}

//> (every shop card: Destroy)
//> audio_sound_gain(global.music_mystery, 1 * global.volume_ini, 0); audio_stop_sound(<tune>);
void ShopDestroy(ZVObjectBase* self, ZVObjectBase* other, double tune) {
    FUNC(audio_sound_gain, GVAR(music_mystery), 1 * GVAR(volume_ini), 0);
    FUNC(audio_stop_sound, tune);
}

//> (every shop card: Draw)
void ShopDraw(ZVObjectBase* self, ZVObjectBase* other, const ShopDrawRow& row) {
    const int32_t shop = static_cast<int32_t>(row.index);
    using shops::Stage;
    if (shops::OwnPage(self, other, shop)) return;
    const int shown = static_cast<int>(row.rows);
    const bool perk = row.perk && GVAR(upgrade_yakuzacard) > 0;
    //> draw_sprite_ext(sprite_index, <face>, xx, yy (+ hh), 1, 1, 0, c_white, 1);
    const double faceY = ZVReal(VAR(yy)) + (row.slides ? ZVReal(VAR(hh)) : 0.0);
    ZVVQL_draw_sprite_ext(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), static_cast<float>(row.face),
                          static_cast<float>(ZVReal(VAR(xx))), static_cast<float>(faceY), 1, 1, 0, c_white,
                          1);
    shops::OwnContent(self, other, shop, Stage::kFace);
    //> if (global.upgrade_yakuzacard == 0) { draw_sprite_ext(75, 0, 9, <lock y>, 117, 15, 0, c_white, 1);
    //>     text_init(4, c_white, fa_center, fa_top); draw_text(67, <lock y> + 2, transl_shops[4]); }
    if (row.lock >= 0 && GVAR(upgrade_yakuzacard) == 0) {
        ZVVQL_draw_sprite_ext(self, kBlock, 0, kLockX, static_cast<float>(row.lock), kLockWidth, kLockHeight,
                              0, c_white, 1);
        CALL(text_init, 4, c_white, fa_center, fa_top);
        FUNC(draw_text, kNameX, row.lock + 2, Shops(4));
    }
    //> text_init(4, c_black, fa_right, fa_top); draw_text(126, 77, transl_shops[5]); draw_text(125, 77, transl_shops[5]);
    CALL(text_init, 4, c_black, fa_right, fa_top);
    FUNC(draw_text, 126, 77, Shops(5));
    FUNC(draw_text, 125, 77, Shops(5));
    shops::OwnContent(self, other, shop, Stage::kHeader);
    //> text_init(7, c_black, fa_left, fa_top); draw_text(37, 12, transl_shops[2]);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    FUNC(draw_text, 37, 12, Shops(2));
    //> text_init(2, c_black, fa_center, fa_middle); draw_text_hext(425, 248 + global.newvalign[0], transl_shops[3], sep, 158);
    CALL(text_init, 2, c_black, fa_center, fa_middle);
    CALL(draw_text_hext, 425, 248 + GVAR(newvalign)[0], Shops(3), VAR(sep), 158);
    //> draw_set_font(global.language == 1 ? 5 : 6);
    ZVVQL_draw_set_font(GVAR(language) == 1 ? 5 : 6);
    //> draw_text_zur(67, 99 + 22 * k + global.newvalign[2], <name of row k>, 1);  // each shown row
    const int named = shown + (row.perk && GVAR(upgrade_yakuzacard) != 0 ? 1 : 0);
    for (int k = 0; k < named; ++k)
        CALL(draw_text_zur, kNameX, kNameTop + kNameStep * k + GVAR(newvalign)[2],
             shops::ShelfName(self, other, shop, k), 1);
    shops::OwnContent(self, other, shop, Stage::kNames);
    //> scriptshop_shelf(k, "option" + string(k + 1), 8, <row top>, 126, <row bottom>);  // each shown row
    for (int k = 0; k < shown + (perk ? 1 : 0); ++k)
        CALL(scriptshop_shelf, k, RowId(self, other, k), 8, shops::kRowTop[k], 126, shops::kRowBottom[k]);
    shops::OwnContent(self, other, shop, Stage::kRows);
    //> if (!checkfor_smallcards()) {
    if (!ZVBool(CALL(checkfor_smallcards))) {
        shops::OwnContent(self, other, shop, Stage::kButtons);
        //>     clickable(129, 250, 324, 275, "restock");
        //>     text_init(4, c_black, fa_center, fa_top); draw_text_hext(227, 251, transl_shops[9], sep, 120);
        //>     draw_text_hext(226, 251, transl_shops[9], sep, 120); draw_text_zur(227, 263, transl_shops[10], 1);
        if (row.restocks) {
            CALL(clickable, 129, 250, 324, 275, L_restock);
            CALL(text_init, 4, c_black, fa_center, fa_top);
            CALL(draw_text_hext, 227, 251, Shops(9), VAR(sep), 120);
            CALL(draw_text_hext, 226, 251, Shops(9), VAR(sep), 120);
            CALL(draw_text_zur, 227, 263, Shops(10), 1);
        }
        //>     clickable(342, 224, 505, 273, "exit");
        CALL(clickable, 342, 224, 505, 273, L_exit);
        shops::OwnContent(self, other, shop, Stage::kLastButtons);
    }
    //> }
    shops::OwnContent(self, other, shop, Stage::kHandlers);
    //> if (thing_pressed == "restock") { <thing() or io_clear()>; instance_destroy(); doom_add(<restock doom>); instance_create(0, 0, <shop>); }
    if (row.restocks && VAR(thing_pressed) == L_restock) {
        if (row.clicks)
            CALL(thing);
        else
            FUNC(io_clear);
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        if (row.doom != 0) CALL(doom_add, row.doom);
        CALL(instance_create, 0, 0, shop);
    }
    //> if (thing_pressed == "exit") draw_card(0);
    if (VAR(thing_pressed) == L_exit) CALL(draw_card, 0);
    shops::OwnContent(self, other, shop, Stage::kLastHandlers);
    shops::OwnContent(self, other, shop, Stage::kTop);
}
