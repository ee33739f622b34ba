// The dog shop `card_shop`: its shelf from the dog-shop deck with the dog-treats discount, the shop
// dog that shows more often as doom rises, the "discount" lucky dip for 1 fund, the "boop" on the
// dog's nose, the visit counter's achievement and its own doom ending.
#include "game/shops/shops.h"

namespace {
ZVLiteral L_discount("discount");
ZVLiteral L_boop("boop");

constexpr int kHappyFace = 2, kDoomFace = 4;
constexpr int32_t kItemArt = 94;
constexpr int kDipArt = 176;
constexpr int32_t kBoopSound = 54;
constexpr int32_t kBlueGem = 559, kEmptyBottle = 576, kBottleMilk = 579;
// The doom from which the shop warns and shows its doom face.
constexpr double kWarningDoom = 90;
// The visits after which the counter's achievement comes, and its cell; the boop's cell.
constexpr double kVisits = 9;
constexpr int kVisitRow = 1, kVisitColumn = 6, kBoopRow = 5, kBoopColumn = 6;
// The lucky dip's price, and the steps the boop's happy face lasts.
constexpr double kDipPrice = 1;
constexpr int kHappySteps = 5;

ZVRValue Shops(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_transl_shops)[entry];
}
ZVRValue FirstName(const SZVVar& record) {
    return ZVAt(game_objects::_transl, record)[0];
}

// The shop's own face frame, drawn over what is there at the face's place.
void Face(ZVObjectBase* self, int frame) {
    ZVVQL_draw_sprite_ext(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), static_cast<float>(frame),
                          static_cast<float>(ZVReal(VAR(xx))), static_cast<float>(ZVReal(VAR(yy))), 1, 1, 0,
                          c_white, 1);
}

// The lucky dip: one of three cheap items for 1 fund (the blue gem only while none is owned), or
// the refusal; the visit ends either way.
void Discount(ZVObjectBase* self, ZVObjectBase* other) {
    //> thing();
    CALL(thing);
    const ZVRValue suffix = Shops(13);
    //> if (global.funds > 0) {
    if (GVAR(funds) > 0) {
        //>     if (global.item_bluegem == 0) zakup = choose(<blue gem>, <empty bottle>, <bottle of milk>);
        //>     else zakup = choose(<empty bottle>, <bottle of milk>);
        const ZVRValue gem = FirstName(g_VAR_trnsl_bluegem);
        const ZVRValue bottle = FirstName(g_VAR_trnsl_emptybottle);
        const ZVRValue milk = FirstName(g_VAR_trnsl_bottlemilk);
        VAR(zakup) = GVAR(item_bluegem) == 0 ? ZVChoose(gem, bottle, milk) : ZVChoose(bottle, milk);
        //>     if (zakup == <blue gem>) newcard_item(559); if (zakup == <empty bottle>) newcard_item(576);
        //>     if (zakup == <bottle of milk>) newcard_item(579);
        if (VAR(zakup) == gem) CALL(newcard_item, kBlueGem);
        if (VAR(zakup) == bottle) CALL(newcard_item, kEmptyBottle);
        if (VAR(zakup) == milk) CALL(newcard_item, kBottleMilk);
        //>     log(transl_shops[11] + " " + suffix); global.funds -= 1; audio_play_sound_ext(26, 1, 0); draw_card(0);
        CALL(log, Shops(11) + L_sp + suffix);
        GVAR(funds) -= kDipPrice;
        CALL(audio_play_sound_ext, shops::kPaymentSound, 1, 0);
        CALL(draw_card, 0);
        //> } else { log(transl_shops[12] + " " + suffix); audio_play_sound_ext(26, 1, 0); draw_card(0); }
    } else {
        CALL(log, Shops(12) + L_sp + suffix);
        CALL(audio_play_sound_ext, shops::kPaymentSound, 1, 0);
        CALL(draw_card, 0);
    }
}

// The boop: the happy face and a shake for five steps, and its achievement once.
void Boop(ZVObjectBase* self, ZVObjectBase* other) {
    //> thing(); audio_play_sound_ext(54, 1, 0); happy_dog = 1;
    CALL(thing);
    CALL(audio_play_sound_ext, kBoopSound, 1, 0);
    VAR(happy_dog) = 1;
    //> if (global.achiev[5][6] == "") achievement_unlock(5, 6);
    if (GVAR(achiev)[kBoopRow][kBoopColumn] == L_empty) CALL(achievement_unlock, kBoopRow, kBoopColumn);
    //> xx = random(2) - random(2); yy = random(2) - random(2); alarm[0] = 5;
    double first = ZVVQL_random(2);
    VAR(xx) = ZVVQL_random(2) - first;
    first = ZVVQL_random(2);
    VAR(yy) = ZVVQL_random(2) - first;
    ZVAlarm(self, 0) = kHappySteps;
}
}  // namespace

//> (card_shop: Create)
void vql_Object_card_shop_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> click_init(); new_card(); location = "shop";
    CALL(click_init);
    CALL(new_card);
    VAR(location) = L_shop;
    //> log(transl_shops[0]); doom_add(4);
    CALL(log, Shops(0));
    CALL(doom_add, 4);
    shops::ResetCard(self, other);
    VAR(dogChance) = shops::DogChance();
    //> <the shelf: dogshop_deck, slots 0 to 5, with the dog-treats discount>; scriptshop_price(0);
    shops::StockFromDeck(self, other, g_VAR_dogshop_deck, 0, 5, true);
    CALL(scriptshop_price, 0);
    shops::StartTune(self, other, shops::kShopTune);
    //> happy_dog = 0;
    VAR(happy_dog) = 0;
    //> global.achiev_shibashop += 1; if (global.achiev_shibashop > 9 && global.achiev[1][6] == "") achievement_unlock(1, 6);
    GVAR(achiev_shibashop) += 1;
    if (GVAR(achiev_shibashop) > kVisits && GVAR(achiev)[kVisitRow][kVisitColumn] == L_empty)
        CALL(achievement_unlock, kVisitRow, kVisitColumn);
    //> if (global.doom >= 90) log(transl_shops[1]);
    if (GVAR(doom) >= kWarningDoom) CALL(log, Shops(1));
    //> if (global.doom > 99) { instance_destroy(); instance_create(0, 0, ending_doomdog); }
    if (GVAR(doom) > 99) {
        ZVVQL_instance_destroy(self, other, 0, nullptr);
        CALL(instance_create, 0, 0, shops::kDogEnding);
    }
}

namespace shops {
void DogShopContent(ZVObjectBase* self, ZVObjectBase* other, Stage stage) {
    switch (stage) {
        case Stage::kFace:
            DrawDog(self);
            break;
        case Stage::kHeader:
            //> if (global.doom >= 90) draw_sprite_ext(sprite_index, 4, xx, yy, 1, 1, 0, c_white, 1);
            if (GVAR(doom) >= kWarningDoom) Face(self, kDoomFace);
            break;
        case Stage::kRows:
            //> if (check_mousehover(8, 222, 126, 241)) { <the lucky dip's picture, description and price 1> }
            if (ZVBool(CALL(check_mousehover, 8, 222, 126, 241))) {
                CALL(text_init, 2, c_white, fa_center, fa_top);
                ZVVQL_draw_sprite(self, kItemArt, kDipArt, 132, 54);
                CALL(draw_text_hext, 227, 169, Shops(8), VAR(sep), 185);
                DrawPrice(self, other, FUNC(string, kDipPrice), 226);
            }
            break;
        case Stage::kButtons:
            //> clickable(8, 222, 126, 241, "discount");
            CALL(clickable, 8, 222, 126, 241, L_discount);
            break;
        case Stage::kLastButtons:
            //> text_init(4, c_black, fa_center, fa_top); draw_text_hext(67, 226, transl_shops[14], sep, 168); (and at 66)
            CALL(text_init, 4, c_black, fa_center, fa_top);
            CALL(draw_text_hext, 67, 226, Shops(14), VAR(sep), 168);
            CALL(draw_text_hext, 66, 226, Shops(14), VAR(sep), 168);
            //> clickable(450, 66, 460, 73, "boop");
            CALL(clickable, 450, 66, 460, 73, L_boop);
            break;
        case Stage::kHandlers:
            //> if (thing_pressed == "discount") <the lucky dip>
            if (VAR(thing_pressed) == L_discount) Discount(self, other);
            break;
        case Stage::kLastHandlers:
            //> if (thing_pressed == "boop") <the boop>
            if (VAR(thing_pressed) == L_boop) Boop(self, other);
            break;
        case Stage::kTop:
            //> if (happy_dog == 1) draw_sprite_ext(sprite_index, 2, xx, yy, 1, 1, 0, c_white, 1);
            if (VAR(happy_dog) == 1) Face(self, kHappyFace);
            break;
        case Stage::kNames:
            break;
    }
}
}  // namespace shops
