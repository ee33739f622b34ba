// The history club `card_action_historyclub`: 1 doom to enter, then one of three offers bought for
// doom (an occult item at its price + 1, the brain worms spell at 3, a perk at 10, 15 for the
// investigator of portrait 301); one purchase ends the visit, and the run's fourth opens the club's
// ending instead of granting anything.
#include <array>

#include "game/actioncards/actioncards.h"
#include "game/clubrooms/clubrooms.h"

namespace {
ZVLiteral L_lbracket2_代償_colon_sp("[[代償: ");
ZVLiteral L_percent_rbracket2("%]]");
ZVLiteral L_lbracket2("[[");
ZVLiteral L_rbracket2("]]");

constexpr int32_t kBrainWorms = 715;    // spl_029_brainworms
constexpr int32_t kGenericBoost = 829;  // upg_033_genericboost
constexpr int32_t kPerkSmall = 221;     // o_perk_small
constexpr int32_t kClubEnding = 425;    // ending_club
constexpr int32_t kOnyxPortrait = 301;
// Reaches the perk's price alone, through tempPrice; the item and the spell cost the same for each
// investigator.
constexpr int kOnyxSurcharge = 5;
constexpr int kEntryDoom = 1;
constexpr int kSpellPrice = 3;
constexpr int kPerkPrice = 10;
// Purchases that still grant something. The count is raised before it is compared, so values 1 to
// 3 grant and 4 brings the ending.
constexpr int kFreePurchases = 3;
constexpr int kJapanese = 1;
constexpr int32_t kBanner = 42;
constexpr int32_t kScreen = 54;
constexpr int32_t kPictures = 94;
// Added to o_newgod's x when the bought perk's o_perk_small is placed.
constexpr int kRunScreenOffset = 57;
constexpr int kOfferer = 500;  // where the offers' cards are made to be read

struct Offer {
    // Draw hands this literal to clickable_text and compares thing_pressed with the same one, so
    // the two must stay equal.
    ZVLiteral& id;
    int top;  // its button: 388 to 506 across, 18 high
};
// The position here is the offer number k and also the row in shop: 0 item, 1 spell, 2 perk. Tops
// are 22 apart and buttons 18 high, which leaves 4 pixels between them (165 to 183, then 187 to
// 205).
const std::array<Offer, 3> kOffers = {{{L_item, 165}, {L_spell, 187}, {L_upgrade, 209}}};

ZVRValue History(int i) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_add_history)[i];
}

// Tests the same rectangle that Draw gives the offer's button, so the panel follows the button.
// Offer 1, for example, covers 187 to 205 down.
bool Over(ZVObjectBase* self, ZVObjectBase* other, int k) {
    const int top = kOffers[static_cast<size_t>(k)].top;
    return ZVBool(CALL(check_mousehover, 388, top, 506, top + 18));
}

// The card that supplies an offer, made off screen: its Create fills what the stock copies.
ZVRValue Supplier(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& object) {
    // The caller owns the returned instance: it copies the fields it needs and then passes the id
    // to Discard.
    return CALL(instance_create, kOfferer, kOfferer, object);
}

// Destroys the supplier by its id, not the club itself, and does nothing if that instance no
// longer exists. Its fields must be copied before this call.
void Discard(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& supplier) {
    if (!ZVVQL_instance_exists(self, other, ZVInt(supplier))) return;
    ZVRValue id = supplier;
    ZVVQL_instance_destroy(self, other, 1, &id);
}

// The run's fourth purchase: no grant, no price; the club's ending takes over.
bool ClubEnding(ZVObjectBase* self, ZVObjectBase* other) {
    // The caller must already have added this purchase to historyclub: at 3 this returns false and
    // the sale goes on, at 4 the ending opens.
    if (GVAR(historyclub) <= kFreePurchases) return false;
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, kClubEnding);
    return true;
}

// The detail panel of offer k at price `price`.
void Panel(ZVObjectBase* self, ZVObjectBase* other, int k, const ZVRValue& price) {
    // The price is a parameter because the perk's row in shop holds none; Draw works it out and
    // passes it in.
    ZVVQL_draw_sprite_ext(self, kScreen, 1, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 4, c_white, fa_center, fa_bottom);
    const ZVRValue y = 292 + VAR(hh);
    const ZVRValue doomWord = ZVAt(game_objects::_transl, g_VAR_trnsl_add_home)[4];
    // Japanese has its own word order, with doom before a plus sign and the price, and text style
    // 2 in place of the 4 set above. A price of 3 ends in "+3%]]".
    if (GVAR(language) == kJapanese) {
        CALL(text_init, 2, c_white, fa_center, fa_bottom);
        FUNC(draw_text, 106, y,
             FUNC(string_hash_to_newline, L_lbracket2_代償_colon_sp + doomWord + L_plussign +
                                              FUNC(string, price) + L_percent_rbracket2));
    } else {
        const ZVRValue line =
            FUNC(string_hash_to_newline, L_lbracket2 + ZVAt(game_objects::_transl, g_VAR_transl_shops)[6] +
                                             L_colon_sp + FUNC(string, price) + FUNC(string, GVAR(ouioui)) +
                                             L_percent_sp + doomWord + L_rbracket2);
        // The line is drawn twice, one pixel apart, to make its strokes thicker; both calls need
        // the same text and height.
        FUNC(draw_text, 106, y, line);
        FUNC(draw_text, 107, y, line);
    }
    ZVVQL_draw_sprite(self, kPictures, static_cast<float>(ZVReal(VAR(shop)[k][1])), 10, 78);
    CALL(text_init, 4, c_white, fa_center, fa_top);
    const ZVRValue flavour = VAR(shop)[k][3];
    // The perk's row has no tags line.
    const ZVRValue tags = k == 2 ? ZVRValue(L_empty) : ZVRValue(VAR(shop)[k][5]);
    // The order of the tests matters: type describes offer 0 only, so the perk and the spell are
    // recognised by k before type is consulted. An item whose type is neither item nor weapon gets
    // a picture and a price but no description.
    if (k == 2) {
        CALL(draw_text_hext, 106, 180, FUNC(string_hash_to_newline, flavour), VAR(sep), 204);
    } else if (k == 1 || VAR(type)[0] == L_item) {
        CALL(draw_text_hext, 106, 192, FUNC(string_hash_to_newline, tags), VAR(sep), 204);
        CALL(draw_text_hext, 107, 192, FUNC(string_hash_to_newline, tags), VAR(sep), 204);
        CALL(draw_text_hext, 106, 180, FUNC(string_hash_to_newline, flavour), VAR(sep), 204);
    } else if (VAR(type)[0] == L_weapon) {
        CALL(draw_text_zur, 106, 180, tags, 0);
        CALL(draw_text_zur, 107, 180, tags, 0);
        //> var m = floor(shop[0][6]); var g = _transl.trnsl_weapongeneric;
        //> var t = string(g[0]) + string(dtb.idb[m][3]) + "\r\n\t" + string(g[1]) + string(dtb.idb[m][4]) + "\r\n\t" + string(g[2]) + string(dtb.idb[m][5]) + "\r\n\t" + string(shop[0][3]);
        const int m = ZVInt(VAR(shop)[0][6]);
        // The three generic labels pair with columns 3, 4 and 5 of the weapon's idb row, one to a
        // line, and the flavour text closes the block.
        const ZVRValue g = ZVAt(game_objects::_transl, g_VAR_trnsl_weapongeneric);
        const ZVRValue row = ZVAt(game_objects::dtb, g_VAR_idb)[m];
        const ZVRValue t = FUNC(string, g[0]) + FUNC(string, row[3]) + L_crlf_tab + FUNC(string, g[1]) +
                           FUNC(string, row[4]) + L_crlf_tab + FUNC(string, g[2]) + FUNC(string, row[5]) +
                           L_crlf_tab + FUNC(string, flavour);
        CALL(draw_text_hext, 106, 192, t, VAR(sep), 204);
    }
}
}  // namespace

//> (card_action_historyclub: Create)
void vql_Object_card_action_historyclub_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(hh) = 0;
    CALL(new_card);
    VAR(death) = 0;
    VAR(mov) = 0;
    VAR(event_location) = L_empty;
    // Draw does its work only while this is 0.
    VAR(location) = 0;
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    if (GVAR(char_portrait) == kOnyxPortrait) {
        CALL(log, ZVAt(game_objects::_transl, g_VAR_dec_onyx)[0]);
        VAR(tempPrice) = kOnyxSurcharge;
    } else {
        VAR(tempPrice) = 0;
    }
    VAR(thing_pressed) = L_empty;
    CALL(click_init);
    // Charged on entry, before an offer is chosen, so leaving through the exit still costs this 1
    // doom.
    CALL(doom_add, kEntryDoom);
    CALL(log, History(0));
    VAR(text) = History(1);
    //> ds_list_shuffle(overload.justoccult_deck); aa = instance_create(500, 500, ds_list_find_value(overload.justoccult_deck, 0));
    FUNC(ds_list_shuffle, ZVAt(game_objects::overload, g_VAR_justoccult_deck));
    // The shuffle makes the head of the deck a random card. Finding the value does not take it out
    // of the list.
    VAR(aa) = Supplier(self, other,
                       FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_justoccult_deck), 0));
    // Columns of a shop row: 1 picture frame, 2 name, 3 flavour, 4 price, 5 tags, 6 the idb row
    // number. They are copied because the supplier is destroyed below.
    VAR(shop)[0][1] = ZVAt(VAR(aa), g_VAR_item_image);
    VAR(shop)[0][2] = ZVAt(VAR(aa), g_VAR_item_name);
    VAR(shop)[0][3] = ZVAt(VAR(aa), g_VAR_item_flavor);
    // The club's mark-up is stored in the price, so a card priced 4 is shown and charged at 5.
    VAR(shop)[0][4] = ZVAt(VAR(aa), g_VAR_price) + 1;
    VAR(shop)[0][5] = ZVAt(VAR(aa), g_VAR_item_tags);
    VAR(shop)[0][6] = ZVAt(VAR(aa), g_VAR_numer);
    // Column 1 of the card's idb row is its type, which picks the panel's layout; the row number
    // must be copied first.
    VAR(type)[0] = ZVAt(game_objects::dtb, g_VAR_idb)[ZVInt(VAR(shop)[0][6])][1];
    Discard(self, other, VAR(aa));
    FUNC(ds_list_shuffle, ZVAt(game_objects::overload, g_VAR_spell_deck));
    // This offer is a fixed spell, and its price below is the club's own, not read from the card.
    VAR(bb) = Supplier(self, other, kBrainWorms);
    VAR(shop)[1][1] = ZVAt(VAR(bb), g_VAR_item_image);
    VAR(shop)[1][2] = ZVAt(VAR(bb), g_VAR_spell_name);
    VAR(shop)[1][3] = ZVAt(VAR(bb), g_VAR_spell_flavor);
    VAR(shop)[1][4] = kSpellPrice;
    VAR(shop)[1][5] = ZVAt(VAR(bb), g_VAR_spell_tags);
    Discard(self, other, VAR(bb));
    //> ds_list_shuffle(overload.available_upgrades); var p = ds_list_find_value(overload.available_upgrades, 0);
    //> aa = instance_create(500, 500, is_undefined(p) ? upg_033_genericboost : p);
    FUNC(ds_list_shuffle, ZVAt(game_objects::overload, g_VAR_available_upgrades));
    // An empty list gives undefined here, and the generic boost then stands in, so there is a
    // third offer even when no upgrades are left.
    const ZVRValue perk = FUNC(ds_list_find_value, ZVAt(game_objects::overload, g_VAR_available_upgrades), 0);
    VAR(aa) = Supplier(self, other, ZVBool(FUNC(is_undefined, perk)) ? ZVRValue(kGenericBoost) : perk);
    // The perk's picture comes from spell_image, where the other two offers use item_image.
    // Columns 4 and 5 stay unset for this row, so nothing may read them.
    VAR(shop)[2][1] = ZVAt(VAR(aa), g_VAR_spell_image);
    VAR(shop)[2][2] = ZVAt(VAR(aa), g_VAR_spell_name);
    VAR(shop)[2][3] = ZVAt(VAR(aa), g_VAR_spell_flavor);
    Discard(self, other, VAR(aa));
}

//> (card_action_historyclub: Alarm 0)
//> xx = 0; yy = 0;
void vql_Object_card_action_historyclub_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::StopJitter(self);
}

//> (card_action_historyclub: Step)
void vql_Object_card_action_historyclub_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    actioncards::FrameStep(self, other, 0.01, false);
}

//> (card_action_historyclub: Draw)
void vql_Object_card_action_historyclub_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    const ZVRValue hint = CALL(scrScript, 12, GVAR(LOC_ui));
    // Once location is set, the event neither draws nor handles a press, so nothing can be bought.
    if (VAR(location) != 0) return;
    ZVVQL_draw_sprite(self, kBanner, 1, 353, 0);
    ZVVQL_draw_sprite_ext(self, kScreen, 0, 0, 0, 1, 1, 0, c_white, 1);
    CALL(text_init, 7, c_black, fa_left, fa_top);
    CALL(draw_text_zur, 37, 11, History(2), 0);
    CALL(text_init, 2, c_white, fa_center, fa_top);
    CALL(draw_text_hext, 432, 5, History(3), VAR(sep), 150);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_hext, 432, 58, VAR(text), VAR(sep), 150);
    CALL(text_init, 4, c_black, fa_center, fa_middle);
    //> <each offer k of kOffers: clickable_text(388, <top>, 506, <top> + 18, <id>, 0, global.newvalign[2], shop[k][2])>
    for (size_t k = 0; k < kOffers.size(); ++k)
        CALL(clickable_text, 388, kOffers[k].top, 506, kOffers[k].top + 18, kOffers[k].id, 0,
             GVAR(newvalign)[2], VAR(shop)[static_cast<int>(k)][2]);
    if (VAR(thing_pressed) == L_item) {
        // Counted before ClubEnding looks at the total; the other two purchases keep the same
        // order.
        GVAR(historyclub) += 1;
        CALL(thing);
        if (!ClubEnding(self, other)) {
            // The grant goes by the name copied into shop, since the supplier is long gone.
            CALL(newcard_item_fronname, VAR(shop)[0][2]);
            CALL(doom_add, VAR(shop)[0][4]);
            CALL(thing);
            CALL(draw_card, 0);
        }
    }
    if (VAR(thing_pressed) == L_spell) {
        GVAR(historyclub) += 1;
        CALL(thing);
        if (!ClubEnding(self, other)) {
            CALL(newcard_spell_fromname, VAR(shop)[1][2]);
            CALL(doom_add, VAR(shop)[1][4]);
            CALL(draw_card, 0);
        }
    }
    if (VAR(thing_pressed) == L_upgrade) {
        GVAR(historyclub) += 1;
        CALL(thing);
        if (!ClubEnding(self, other)) {
            //> a = instance_create(o_newgod.x + 57, 0, o_perk_small); a.spell_name = shop[2][2];
            VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + kRunScreenOffset, 0,
                          kPerkSmall);
            // The new perk object is told which perk it stands for by name.
            ZVAt(VAR(a), g_VAR_spell_name) = VAR(shop)[2][2];
            //> yy = ds_list_find_index(overload.available_upgrades, ds_list_find_value(overload.available_upgrades, 0));
            //> ds_list_delete(overload.available_upgrades, yy);
            const ZVRValue upgrades = ZVAt(game_objects::overload, g_VAR_available_upgrades);
            // Looks up whatever heads the list now. That is the perk sold only as long as the list
            // keeps the order Create gave it.
            VAR(yy) = FUNC(ds_list_find_index, upgrades, FUNC(ds_list_find_value, upgrades, 0));
            FUNC(ds_list_delete, upgrades, VAR(yy));
            // 10 doom, or 10 + 5 = 15 with the surcharge. The panel's price below repeats this
            // sum, so change both together.
            CALL(doom_add, kPerkPrice + VAR(tempPrice));
            CALL(draw_card, 0);
        }
    }
    // Panels come after the purchase handling and over the main screen, each with the price its
    // purchase charges.
    if (Over(self, other, 0)) Panel(self, other, 0, VAR(shop)[0][4]);
    if (Over(self, other, 1)) Panel(self, other, 1, VAR(shop)[1][4]);
    if (Over(self, other, 2)) Panel(self, other, 2, kPerkPrice + VAR(tempPrice));
    CALL(clickable, 424, 239, 441, 256, L_exit);
    // Leaving does not raise historyclub, so visits without a purchase bring the ending no closer.
    if (VAR(thing_pressed) == L_exit) {
        CALL(thing);
        CALL(draw_card, 0);
    }
    // Uses the exit button's rectangle; away from it the text is empty and the line below shows
    // nothing.
    VAR(shown) = ZVBool(CALL(check_mousehover, 424, 239, 441, 256)) ? hint : ZVRValue(L_empty);
    CALL(text_init, 2, c_black, fa_center, fa_top);
    CALL(draw_text_zur, 432, 264, FUNC(string_hash_to_newline, VAR(shown)), 0);
}
