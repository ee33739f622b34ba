// The stock record of a shop card: `shop`[slot] holds the offer's art frame, name, flavour text,
// price, tags line and item number, `type`[slot] the item's kind. An offer is read from a short-lived
// instance of the item's own card, so it always shows what the item card itself has.
#include "game/shops/shops.h"

namespace {
// Where the short-lived item card stands while it is read.
constexpr double kCardX = 500, kCardY = 500;

// Steps 3 to 9 of stocking a slot: the item card `object` made and read into row `slot`, the
// discounts, the town surcharge (`surcharged`), the kind, the card destroyed.
void Stock(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& object, int slot, bool dog,
           bool surcharged) {
    //> aa = instance_create(500, 500, object);
    VAR(aa) = CALL(instance_create, kCardX, kCardY, object);
    //> shop[slot, 1] = aa.item_image; shop[slot, 2] = aa.item_name; shop[slot, 3] = aa.item_flavor;
    //> shop[slot, 4] = aa.price; shop[slot, 5] = aa.item_tags; shop[slot, 6] = aa.numer;
    VAR(shop)[slot][1] = ZVAt(VAR(aa), g_VAR_item_image);
    VAR(shop)[slot][2] = ZVAt(VAR(aa), g_VAR_item_name);
    VAR(shop)[slot][3] = ZVAt(VAR(aa), g_VAR_item_flavor);
    VAR(shop)[slot][4] = ZVAt(VAR(aa), g_VAR_price);
    VAR(shop)[slot][5] = ZVAt(VAR(aa), g_VAR_item_tags);
    VAR(shop)[slot][6] = ZVAt(VAR(aa), g_VAR_numer);
    //> if (shop[slot, 4] > 1 && global.item_dogtreats > 0 && dog == true) shop[slot, 4] -= 1;
    if (VAR(shop)[slot][4] > 1 && GVAR(item_dogtreats) > 0 && dog) VAR(shop)[slot][4] -= 1;
    //> if (shop[slot, 4] > 1 && global.upgrade_irezumi > 0) shop[slot, 4] -= 1;
    if (VAR(shop)[slot][4] > 1 && GVAR(upgrade_irezumi) > 0) VAR(shop)[slot][4] -= 1;
    //> shop[slot, 4] += global.townstatus_pricehike;
    if (surcharged) VAR(shop)[slot][4] += GVAR(townstatus_pricehike);
    //> type[slot] = dtb.idb[shop[slot, 6]][1];
    VAR(type)[slot] = ZVAt(game_objects::dtb, g_VAR_idb)[VAR(shop)[slot][6]][1];
    //> if (instance_exists(aa)) with (aa) instance_destroy();
    if (ZVVQL_instance_exists(self, other, ZVInt(VAR(aa)))) {
        WITH(VAR(aa)) {
            ZVVQL_instance_destroy(self, other, 0, nullptr);
        }
    }
}
}  // namespace

//> function scriptshop_init(deck, slot, dog) {
//>     event_location = "shop";
//>     <the slot stocked from ds_list_find_value(deck, slot), with the town surcharge>
//> }
ZVRValue& vql_Script_scriptshop_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(event_location) = L_shop;
    const ZVRValue object = FUNC(ds_list_find_value, arg[0], arg[1]);
    Stock(self, other, object, ZVInt(arg[1]), arg[2] == 1, true);
    return result;
}

//> function scriptshop_init_ext(object, slot, dog) {
//>     event_location = "shop";
//>     <the slot stocked from the object itself, without the town surcharge>
//> }
ZVRValue& vql_Script_scriptshop_init_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    VAR(event_location) = L_shop;
    Stock(self, other, arg[0], ZVInt(arg[1]), arg[2] == 1, false);
    return result;
}

//> function scriptshop_price(surcharge) {
//>     for (var k = 0; k < 6; k++) shop[k, 4] += surcharge;
//>     if (global.difficulty == 3) for (var k = 0; k < 6; k++) shop[k, 4] += 1;
//> }
ZVRValue& vql_Script_scriptshop_price(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    shops::AddToPrices(self, shops::kShelfRows - 1, ZVReal(arg[0]));
    if (GVAR(difficulty) == 3) shops::AddToPrices(self, shops::kShelfRows - 1, 1);
    return result;
}

namespace shops {
void AddToPrices(ZVObjectBase* self, int last, double amount) {
    for (int k = 0; k <= last; ++k) VAR(shop)[k][4] += amount;
}
}  // namespace shops
