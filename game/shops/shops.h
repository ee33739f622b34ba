// The town's shop screens: the stock record every shop fills and prices (shop_stock.cpp), the shelf
// rows and the purchase (shop_shelf.cpp), the frame the seven shop cards share (shop_frame.cpp, its
// per-shop values in shops.tsv) and each shop's own Create and additions.
#pragma once

#include "game/game.h"
#include "game/shops/shops_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_shops)

namespace shops {
// The shop cards' object indices.
constexpr int32_t kDogShop = 222;
constexpr int32_t kVendingMachine = 223;
constexpr int32_t kDen = 224;
constexpr int32_t kOccultShop = 225;
constexpr int32_t kPharmacy = 226;
constexpr int32_t kVillageShop = 227;
constexpr int32_t kHardwareStore = 229;
constexpr int32_t kDogEnding = 488;

// The shop tune, the pharmacy's own, the payment sound.
constexpr int32_t kShopTune = 16;
constexpr int32_t kPharmacyTune = 18;
constexpr int32_t kPaymentSound = 26;

// The rows a shop shows: the shelf's six rectangles (rows 0 to 5), x 8 to 126.
constexpr int kShelfRows = 6;
constexpr int kRowTop[kShelfRows] = {90, 112, 134, 156, 178, 200};
constexpr int kRowBottom[kShelfRows] = {108, 131, 153, 175, 197, 219};

// The common steps of a shop's Create.
// The doom limit at opening: above 99, with no doom ending up yet, the old god's doom ending and
// the shop destroyed (the Create goes on with its remaining steps).
void DoomLimit(ZVObjectBase* self, ZVObjectBase* other);
// thing_pressed cleared; hh, death and mov 0.
void ResetCard(ZVObjectBase* self, ZVObjectBase* other);
// The shop's deck on the run-state object shuffled, then slots `first` to `last` stocked from it.
void StockFromDeck(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& deck, int first, int last,
                   bool dog);
// The mystery music silenced, `tune` looped at the music volume, the white dissolve over the screen.
void StartTune(ZVObjectBase* self, ZVObjectBase* other, int32_t tune);
// Adds `amount` to the price of slots 0 to `last`.
void AddToPrices(ZVObjectBase* self, int last, double amount);

// The template's places where a shop draws or handles something of its own: after the face, after
// the shelf header, after the offer names, after the shelf rows, first and last among the buttons
// (only while no card detail panel is open), before and after the restock and exit handlers, and on
// top of everything.
enum class Stage { kFace, kHeader, kNames, kRows, kButtons, kLastButtons, kHandlers, kLastHandlers, kTop };
void OwnContent(ZVObjectBase* self, ZVObjectBase* other, int32_t shop, Stage stage);
// A page that a shop shows instead of the template (the den's prescription page); true when drawn.
bool OwnPage(ZVObjectBase* self, ZVObjectBase* other, int32_t shop);
// The name the shelf shows for row `row` (the stored name, or the shop's shortening of it).
ZVRValue ShelfName(ZVObjectBase* self, ZVObjectBase* other, int32_t shop, int row);

// The chance of the shop dog (dog shop, village shop): on timeline 1 it grows with doom, certain
// from doom 49; never elsewhere. The dog is drawn while it is above 0.5.
double DogChance();
void DrawDog(ZVObjectBase* self);

// The detail area's price line for `price` (a text), bold by a second pass at `secondX` except in
// Japanese.
void DrawPrice(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& price, int secondX);

// The shops' own additions.
void DogShopContent(ZVObjectBase* self, ZVObjectBase* other, Stage stage);
void DenContent(ZVObjectBase* self, ZVObjectBase* other, Stage stage);
bool DenPage(ZVObjectBase* self, ZVObjectBase* other);
}  // namespace shops

// One row of the den's allies (den_allies.tsv): when `entry` is element 0 of `record`, the
// preview of the ally of card object `object`.
void DenPreviewRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& entry, const SZVVar& record,
                   int32_t object);

// The frames of the shops' table (shops.tsv): each shop's Step, Alarm 0, Destroy and Draw.
void ShopStep(ZVObjectBase* self, ZVObjectBase* other, bool loadsClicks, bool dealsOnClose);
void ShopAlarm(ZVObjectBase* self, ZVObjectBase* other, bool calmsDog, double tune);
void ShopDestroy(ZVObjectBase* self, ZVObjectBase* other, double tune);
// The screen template of shop `index`, one field per column of its row: the face frame (drawn at
// yy + hh when `slides`), the rows always shown and whether the perk opens one more (`perk`), the
// perk row's lock bar at y `lock` (none when below 0), the restock (none when `restocks` is false;
// `clicks`: thing as its feedback, else io_clear; `doom`: what it adds before the new shop opens).
struct ShopDrawRow {
    double index, face;
    bool slides;
    double rows;
    bool perk;
    double lock;
    bool restocks, clicks;
    double doom;
};
void ShopDraw(ZVObjectBase* self, ZVObjectBase* other, const ShopDrawRow& row);
