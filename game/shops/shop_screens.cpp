// The vending machine, the occult shop, the pharmacy, the hardware store and the village festival's
// dog stall: their Creates and their own additions to the shop template, and the dispatch of every
// shop's additions.
#include "game/achievements/achievements.h"
#include "game/shops/shops.h"

namespace {
ZVLiteral L_boop("boop");
ZVLiteral L_HoD_difficulty_3190aefd("[HoD]: difficulty: ");
ZVLiteral L_HoD_scary_hardware_43a19de5("[HoD]: scary hardware!");

constexpr int32_t kBlock = 75;
constexpr int32_t kDogSprite = 109;
constexpr int kDogFrame = 13;
constexpr int kOccultArt = 13, kHardwareOverlay = 14;
// The vending machine's free brick: its achievement cell, the brick's card and its log rows.
constexpr int kBrickRow = 4, kBrickColumn = 7;
constexpr int32_t kBrick = 671;
constexpr int kBrickLine = 587;

ZVRValue Shops(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_transl_shops)[entry];
}

// The soft drink's picture frames by the doom band before the visit's cost.
ZVRValue SoftDrinkPicture(double doom) {
    //> if (global.doom < 21) global.happylemon = choose(275, 276);
    if (doom < 21) return ZVChoose(275, 276);
    //> else if (global.doom < 41) global.happylemon = choose(275, 276, 275, 276, 277, 278);
    if (doom < 41) return ZVChoose(275, 276, 275, 276, 277, 278);
    //> else if (global.doom < 61) global.happylemon = choose(275, 276, 277, 278, 279);
    if (doom < 61) return ZVChoose(275, 276, 277, 278, 279);
    //> else global.happylemon = choose(278, 279, 280, 281);
    return ZVChoose(278, 279, 280, 281);
}
}  // namespace

//> (card_vendingshop: Create)
void vql_Object_card_vendingshop_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> if (global.item_softdrink == 0) global.happylemon = <choose by the doom band>;
    if (GVAR(item_softdrink) == 0) GVAR(happylemon) = SoftDrinkPicture(ZVReal(GVAR(doom)));
    //> click_init(); new_card(); location = "shop"; log(transl_shops[15]); doom_add(2);
    CALL(click_init);
    CALL(new_card);
    VAR(location) = L_shop;
    CALL(log, Shops(15));
    CALL(doom_add, 2);
    shops::DoomLimit(self, other);
    shops::ResetCard(self, other);
    //> <the shelf: vendingshop_deck, slots 0 to 3>; shop[4, 4] = 0; shop[5, 4] = 0; scriptshop_price(1);
    shops::StockFromDeck(self, other, g_VAR_vendingshop_deck, 0, 3, false);
    VAR(shop)[4][4] = 0;
    VAR(shop)[5][4] = 0;
    CALL(scriptshop_price, 1);
    shops::StartTune(self, other, shops::kShopTune);
    //> if (global.achiev[4][7] == <its unlock code>) {
    if (AchievementEarned(kBrickRow, kBrickColumn)) {
        //>     if (global.item_brick == 0) my_chanc = choose(0, 0, 0, 0, 0, 1, 1, 1, 1); else my_chanc = choose(0, 0, 0, 0, 0, 1);
        VAR(my_chanc) =
            GVAR(item_brick) == 0 ? ZVChoose(0, 0, 0, 0, 0, 1, 1, 1, 1) : ZVChoose(0, 0, 0, 0, 0, 1);
        //>     if (my_chanc == 1) { newcard_item(671); log(scrScript(587, global.LOC_small)); log(scrScript(588, global.LOC_small)); }
        if (VAR(my_chanc) == 1) {
            CALL(newcard_item, kBrick);
            CALL(log, CALL(scrScript, kBrickLine, GVAR(LOC_small)));
            CALL(log, CALL(scrScript, kBrickLine + 1, GVAR(LOC_small)));
        }
    }
}

//> (card_occultshop: Create)
void vql_Object_card_occultshop_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> click_init(); global.achiev_shibashop += 1; log(transl_shops[0]); doom_add(4);
    CALL(click_init);
    GVAR(achiev_shibashop) += 1;
    CALL(log, Shops(0));
    CALL(doom_add, 4);
    shops::DoomLimit(self, other);
    //> new_card();
    CALL(new_card);
    shops::ResetCard(self, other);
    //> <the shelf: magicshop_deck, slots 0 to 5>; scriptshop_price(0);
    shops::StockFromDeck(self, other, g_VAR_magicshop_deck, 0, 5, false);
    CALL(scriptshop_price, 0);
    shops::StartTune(self, other, shops::kShopTune);
}

//> (card_shop_pharmacy: Create)
void vql_Object_card_shop_pharmacy_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> new_card(); thing_pressed = ""; event_location = ""; hh = 0; death = 0; mov = 0;
    CALL(new_card);
    shops::ResetCard(self, other);
    VAR(event_location) = L_empty;
    //> <the shelf: pharmacyshop_deck, slots 0 to 4>; doom_add(3);
    shops::StockFromDeck(self, other, g_VAR_pharmacyshop_deck, 0, 4, false);
    CALL(doom_add, 3);
    shops::DoomLimit(self, other);
    //> if (global.student_cheaperpharmacy == 1) for (k = 0; k < 5; k++) shop[k, 4] -= 1;
    if (GVAR(student_cheaperpharmacy) == 1) shops::AddToPrices(self, 4, -1);
    //> if (global.difficulty == 3) for (k = 0; k < 5; k++) shop[k, 4] += 1;
    if (GVAR(difficulty) == 3) shops::AddToPrices(self, 4, 1);
}

//> (card_actionhardwarestore: Create)
void vql_Object_card_actionhardwarestore_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> global.achiev_shibashop += 1; event_location = ""; if (global.debug == 1) log(global.mystery_location);
    GVAR(achiev_shibashop) += 1;
    VAR(event_location) = L_empty;
    if (GVAR(debug) == 1) CALL(log, GVAR(mystery_location));
    //> show_debug_message("[HoD]: difficulty: " + string(global.difficulty));
    ZVVQL_show_debug_message(L_HoD_difficulty_3190aefd + FUNC(string, GVAR(difficulty)));
    //> if (global.difficulty == 3) { doom_add(1); show_debug_message("[HoD]: scary hardware!"); }
    if (GVAR(difficulty) == 3) {
        CALL(doom_add, 1);
        ZVVQL_show_debug_message(L_HoD_scary_hardware_43a19de5);
    }
    //> doom_add(4);
    CALL(doom_add, 4);
    shops::DoomLimit(self, other);
    //> new_card();
    CALL(new_card);
    shops::ResetCard(self, other);
    //> <the shelf: hardwareshop_deck, slots 0 to 4>; if (global.difficulty == 3) for (k = 0; k < 5; k++) shop[k, 4] += 1;
    shops::StockFromDeck(self, other, g_VAR_hardwareshop_deck, 0, 4, false);
    if (GVAR(difficulty) == 3) shops::AddToPrices(self, 4, 1);
    shops::StartTune(self, other, shops::kShopTune);
}

//> (card_action_villageshop: Create)
void vql_Object_card_action_villageshop_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> click_init(); event_location = ""; global.achiev_shibashop += 1; location = "shop";
    CALL(click_init);
    VAR(event_location) = L_empty;
    GVAR(achiev_shibashop) += 1;
    VAR(location) = L_shop;
    //> log(transl_shops[0]); doom_add(4); new_card();
    CALL(log, Shops(0));
    CALL(doom_add, 4);
    CALL(new_card);
    shops::ResetCard(self, other);
    VAR(dogChance) = shops::DogChance();
    shops::DoomLimit(self, other);
    //> <the shelf: dogvillageshop_deck, slots 0 to 5, with the dog-treats discount>; scriptshop_price(0);
    shops::StockFromDeck(self, other, g_VAR_dogvillageshop_deck, 0, 5, true);
    CALL(scriptshop_price, 0);
    //> happy_dog = 0;
    VAR(happy_dog) = 0;
    shops::StartTune(self, other, shops::kShopTune);
}

namespace shops {
double DogChance() {
    //> if (global.timeline == 1) dogChance = random(0.5) + (global.doom + 1) / 100; else dogChance = 0;
    return GVAR(timeline) == 1 ? ZVVQL_random(0.5) + (ZVReal(GVAR(doom)) + 1) / 100 : 0.0;
}

void DrawDog(ZVObjectBase* self) {
    //> if (dogChance > 0.5) draw_sprite(109, 13, xx, yy);
    if (VAR(dogChance) > 0.5)
        ZVVQL_draw_sprite(self, kDogSprite, kDogFrame, static_cast<float>(ZVReal(VAR(xx))),
                          static_cast<float>(ZVReal(VAR(yy))));
}

ZVRValue ShelfName(ZVObjectBase* self, ZVObjectBase* other, int32_t shop, int row) {
    const ZVRValue name = VAR(shop)[row][2];
    //> (hardware store) if (global.language == 0 && shop[k, 2] == trnsl_heavydutyflashlight[0]) name = "H. DUTY FLASHLIGHT";
    if (shop == kHardwareStore && GVAR(language) == 0 &&
        name == ZVAt(game_objects::_transl, g_VAR_trnsl_heavydutyflashlight)[0])
        return L_H_dot_sp_DUTY_FLASHLIGHT;
    //> (dog shop, the perk's row) string_hash_to_newline(shop[5, 2])
    if (shop == kDogShop && row == kShelfRows - 1) return FUNC(string_hash_to_newline, name);
    return name;
}

bool OwnPage(ZVObjectBase* self, ZVObjectBase* other, int32_t shop) {
    return shop == kDen && DenPage(self, other);
}

void OwnContent(ZVObjectBase* self, ZVObjectBase* other, int32_t shop, Stage stage) {
    switch (shop) {
        case kDogShop:
            DogShopContent(self, other, stage);
            return;
        case kDen:
            DenContent(self, other, stage);
            return;
        case kOccultShop:
            //> draw_sprite_part(sprite_index, 13, 0, 0, 303, 153, xx, yy + hh);
            if (stage == Stage::kFace)
                ZVVQL_draw_sprite_part(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), kOccultArt, 0, 0, 303, 153,
                                       static_cast<float>(ZVReal(VAR(xx))),
                                       static_cast<float>(ZVReal(VAR(yy)) + ZVReal(VAR(hh))));
            return;
        case kVillageShop:
            if (stage == Stage::kFace) DrawDog(self);
            //> clickable(450, 66, 460, 73, "boop");  (nothing here answers it)
            if (stage == Stage::kLastButtons) CALL(clickable, 450, 66, 460, 73, L_boop);
            return;
        case kHardwareStore:
            //> if (global.difficulty == 3) draw_sprite_ext(sprite_index, 14, xx, yy + hh, 1, 1, 0, c_white, 1);
            if (stage == Stage::kFace && GVAR(difficulty) == 3)
                ZVVQL_draw_sprite_ext(self, ZVInt(ZVRValue(ZVSpriteIndex(self))), kHardwareOverlay,
                                      static_cast<float>(ZVReal(VAR(xx))),
                                      static_cast<float>(ZVReal(VAR(yy)) + ZVReal(VAR(hh))), 1, 1, 0, c_white,
                                      1);
            //> draw_sprite_ext(75, 0, 128, 156, 197, 90, 0, c_white, 1);
            if (stage == Stage::kNames)
                ZVVQL_draw_sprite_ext(self, kBlock, 0, 128, 156, 197, 90, 0, c_white, 1);
            return;
        default:
            return;
    }
}
}  // namespace shops
