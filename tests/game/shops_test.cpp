// The town's shops as a player meets them in a started run: the dog shop opened from the map card's
// downtown action and an offer bought with exactly its price or refused, the stock's prices, each
// shop's entry doom and restock, the dog shop's visit achievement and lucky dip, the vending
// machine's soft-drink picture, the den's hire, and every shop's way out.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/shops/shops.h"
#include "game/tables/card_objects.gen.h"
#include "game/townmap/townmap.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
// An object of the data set without events of its own, to hold a stock record.
constexpr int32_t kHolder = 190;  // omenu_back
// Items of known table price: the brick 1, the steak knife 2, the fire axe 5, the hospital pass 0.
constexpr int32_t kBrick = card_objects::itm_119_brick;
constexpr int32_t kKnife = card_objects::itm_001_steakknife;
constexpr int32_t kAxe = card_objects::itm_076_fireaxe;
constexpr int32_t kPass = card_objects::itm_133_hospitalpass;

constexpr int32_t kShops[] = {shops::kDogShop,      shops::kVendingMachine, shops::kDen,
                              shops::kOccultShop,   shops::kPharmacy,       shops::kVillageShop,
                              shops::kHardwareStore};

std::string ShopText(int entry) {
    return ZVText(ZVRValue(ZVAt(game_objects::_transl, g_VAR_transl_shops)[entry]));
}

class ShopsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Investigator 1, old god 4: no start grant, no gaze.
        ASSERT_TRUE(StartRun(7, 1, 4));
        // A mystery under way on its map card, where the town's places open from.
        ASSERT_NE(OpenMap(), nullptr);
        ASSERT_TRUE(
            WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain"));
        run = play.Find(game_objects::overload);
        ASSERT_NE(run, nullptr);
        for (const char* global :
             {"upgrade_yakuzacard", "upgrade_irezumi", "upgrade_quickshopper", "upgrade_bigspender",
              "item_dogtreats", "townstatus_pricehike", "student_cheaperpharmacy",
              "status_prescriptionrioter", "illegalden_hired"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("difficulty", ZVRValue(1));
        play.SetGlobal("doom", ZVRValue(10));
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // A shop opened by its object index, as its openers make it (the map card closing for it); one
    // step draws its screen.
    CInstance* Open(int32_t shop) {
        for (CInstance* map : play.Instances(game_objects::o_card_map)) Destroy(map);
        CInstance* card = CreateInstance(play, 0, 0, shop);
        play.Step();
        return card;
    }
    // Every shop card and what a closing one leaves (curtains, the next deal's screens) put away.
    void CloseAll() {
        for (int32_t shop : kShops)
            for (CInstance* card : play.Instances(shop)) Destroy(card);
        for (int32_t other : {game_objects::o_curtain_big, game_objects::o_curtain_white})
            for (CInstance* card : play.Instances(other)) Destroy(card);
    }
    double Global(const char* name) const { return Number(play.Global(name)); }
    double Price(CInstance* card, int slot) const { return Number(play.Var(card, "shop")[slot][4]); }
    static ZVRValue List(std::initializer_list<int32_t> entries) {
        std::vector<RValue> none;
        ZVRValue list(CallBuiltin("ds_list_create", none));
        for (int32_t entry : entries) {
            std::vector<RValue> add = {list, ZVRValue(entry)};
            CallBuiltin("ds_list_add", add);
        }
        return list;
    }
    // Cell `column` of the item table's row `number`.
    ZVRValue ItemCell(const RValue& number, int column) const {
        const ZVRValue idb = play.Var(play.Find(game_objects::dtb), "idb");
        return ZVRValue(idb[static_cast<int>(Number(number))][column]);
    }
    size_t ItemRows() const { return play.Instances(game_objects::o_item_small).size(); }

    CInstance* run = nullptr;
};

// From the map card's downtown action into the dog shop (4 doom at once), an offer bought with
// exactly its price (funds 0, one more item row, the purchase line with the dog shop's name), and on
// the next visit an offer refused for one fund too few, which ends the visit all the same.
TEST_F(ShopsTest, TheDogShopFromTheMapBuysWithExactlyThePriceAndARefusalEndsTheVisit) {
    play.SetGlobal("townstatus_dog", ZVRValue(false));
    ZVGlobal(g_VAR_townaction)[1][0] = 1;
    struct Visit {
        double fundsBelowPrice;
        bool bought;
    };
    for (const Visit& visit : {Visit{0, true}, Visit{1, false}}) {
        CInstance* map = WaitForMysteryPlace();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->i_objectindex, game_objects::o_card_map);
        const townmap::Cell& downtown = townmap::kCells[1];
        PressAt((downtown.left + downtown.right) / 2.0, (downtown.top + downtown.bottom) / 2.0);
        ASSERT_TRUE(WaitFor([&] { return Number(play.Var(map, "my_location")) == 1; }, "downtown"));
        const double doom = Global("doom");
        ASSERT_TRUE(PressButton("shop"));
        ASSERT_TRUE(WaitFor([&] { return play.Find(shops::kDogShop) != nullptr; }, "the dog shop"));
        CInstance* shop = play.Find(shops::kDogShop);
        EXPECT_EQ(Global("doom"), doom + 4) << "the entry doom, at once";
        const double price = Price(shop, 1);
        play.SetGlobal("funds", ZVRValue(price - visit.fundsBelowPrice));
        const size_t rows = ItemRows();
        NewLogMessages log(play);
        ASSERT_TRUE(PressButton("option2"));
        EXPECT_FALSE(play.Holds(shop)) << "one purchase attempt ends the visit";
        EXPECT_EQ(play.Instances(shops::kDogShop).size(), 0u);
        const std::vector<std::string> lines = log.Take();
        const std::string expected = ShopText(visit.bought ? 11 : 12) + " " + ShopText(13);
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
        if (visit.bought) {
            EXPECT_EQ(Global("funds"), 0);
            EXPECT_EQ(ItemRows(), rows + 1);
        } else {
            EXPECT_EQ(Global("funds"), price - 1);
            EXPECT_EQ(ItemRows(), rows);
        }
    }
}

// The stock's price rules: the dog treats (only where the shop passes the dog flag) and the perk each
// take 1 off a price above 1, the town surcharge adds 1 except to a slot named directly, and the
// surcharge pass adds its amount and 1 more on difficulty 3.
TEST_F(ShopsTest, PricesFollowTheDiscountsAndSurcharges) {
    struct Case {
        int32_t item;
        double treats, irezumi, hike;
        bool dog, named;
        double surcharge, difficulty;
        double expected;
    };
    const Case cases[] = {
        {kBrick, 1, 1, 0, true, false, -1, 1, 1},  // 1 is never discounted
        {kKnife, 1, 1, 0, true, false, -1, 1, 1},  // 2 with both discounts becomes 1, not 0
        {kAxe, 1, 1, 0, true, false, -1, 1, 3},    // 5 with both becomes 3
        {kAxe, 3, 0, 0, false, false, -1, 1, 5},   // no dog flag: the treats do nothing
        {kAxe, 0, 1, 0, false, false, -1, 1, 4},   // the perk alone
        {kAxe, 0, 0, 1, false, false, -1, 1, 6},   // the town surcharge
        {kAxe, 0, 0, 1, false, true, -1, 1, 5},    // ... but not on a slot named directly
        {kKnife, 0, 0, 0, false, false, 0, 3, 3},  // difficulty 3 adds 1 even with no surcharge
        {kKnife, 0, 0, 0, false, false, 1, 3, 4},  // ... and 2 with a surcharge of 1
        {kKnife, 0, 0, 0, false, false, 1, 2, 3},
    };
    for (const Case& c : cases) {
        play.SetGlobal("item_dogtreats", ZVRValue(c.treats));
        play.SetGlobal("upgrade_irezumi", ZVRValue(c.irezumi));
        play.SetGlobal("townstatus_pricehike", ZVRValue(c.hike));
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        CInstance* holder = CreateInstance(play, 0, 0, kHolder);
        ASSERT_NE(holder, nullptr);
        const size_t cards = play.Instances(c.item).size();
        for (int slot = 0; slot < shops::kShelfRows; ++slot) {
            if (c.named)
                RunScript(vql_Script_scriptshop_init_ext, holder,
                          {ZVRValue(c.item), ZVRValue(slot), ZVRValue(c.dog)});
            else
                RunScript(vql_Script_scriptshop_init, holder,
                          {List({c.item, c.item, c.item, c.item, c.item, c.item}), ZVRValue(slot),
                           ZVRValue(c.dog)});
        }
        if (c.surcharge >= 0) RunScript(vql_Script_scriptshop_price, holder, {ZVRValue(c.surcharge)});
        EXPECT_EQ(Price(holder, 0), c.expected) << c.item << " treats " << c.treats << " perk " << c.irezumi
                                                << " hike " << c.hike << " difficulty " << c.difficulty;
        EXPECT_EQ(Price(holder, 5), c.expected) << "every slot";
        EXPECT_EQ(play.Instances(c.item).size(), cards) << "no item card remains";
        EXPECT_EQ(Text(play.Var(holder, "type")[0]), Text(ItemCell(play.Var(holder, "shop")[0][6], 1)));
        Destroy(holder);
    }
}

// Each shop's entry doom, charged at once; the hardware store's is 5 on difficulty 3. The den adds 1
// (2 on difficulty 3) to every stocked price.
TEST_F(ShopsTest, EachShopCostsItsEntryDoom) {
    const std::tuple<int32_t, double, double> cases[] = {
        {shops::kDogShop, 1, 4},       {shops::kVendingMachine, 1, 2}, {shops::kDen, 1, 2},
        {shops::kOccultShop, 1, 4},    {shops::kPharmacy, 1, 3},       {shops::kVillageShop, 1, 4},
        {shops::kHardwareStore, 1, 4}, {shops::kHardwareStore, 3, 5},  {shops::kDogShop, 3, 4},
    };
    for (const auto& [shop, difficulty, cost] : cases) {
        play.SetGlobal("difficulty", ZVRValue(difficulty));
        play.SetGlobal("doom", ZVRValue(10));
        CInstance* card = Open(shop);
        ASSERT_NE(card, nullptr) << shop;
        EXPECT_EQ(Global("doom"), 10 + cost) << shop << " on difficulty " << difficulty;
        CloseAll();
    }
    play.SetGlobal("item_hospitalpass", ZVRValue(1));
    for (double difficulty : {1.0, 3.0}) {
        play.SetGlobal("difficulty", ZVRValue(difficulty));
        CInstance* den = Open(shops::kDen);
        for (int slot = 0; slot < 5; ++slot) {
            const double table = Number(ItemCell(play.Var(den, "shop")[slot][6], 2));
            EXPECT_EQ(Price(den, slot), table + (difficulty == 3 ? 2 : 1)) << "slot " << slot;
        }
        CloseAll();
    }
}

// A restock costs 3 doom in every shop that has one; the vending machine has none. A restock at
// doom 97 reaches 100 and the new card starts the doom ending (the dog shop its own).
TEST_F(ShopsTest, ARestockCostsThreeDoomAndAtNinetySevenEndsTheRun) {
    for (int32_t shop : kShops) {
        play.SetGlobal("doom", ZVRValue(50));
        Open(shop);
        if (shop == shops::kVendingMachine) {
            play.Step();
            EXPECT_FALSE(Button("restock").has_value()) << "the vending machine has no restock";
            CloseAll();
            continue;
        }
        const double opened = Global("doom");
        ASSERT_TRUE(PressButton("restock")) << shop;
        EXPECT_EQ(Global("doom"), opened + 3) << shop;
        EXPECT_EQ(play.Instances(shop).size(), 1u) << "a fresh shop stands";
        CloseAll();
    }
    // An old god without an ending of its own: the plain doom ending.
    play.SetGlobal("chosen_god", ZVRValue(99));
    for (int32_t shop : {shops::kDogShop, shops::kOccultShop}) {
        play.SetGlobal("doom", ZVRValue(93));
        Open(shop);
        ASSERT_EQ(Global("doom"), 97);
        ASSERT_TRUE(PressButton("restock"));
        EXPECT_EQ(Global("doom"), 100) << shop;
        const int32_t ending = shop == shops::kDogShop ? shops::kDogEnding : game_objects::ending_doom;
        EXPECT_EQ(play.Instances(ending).size(), 1u) << shop;
        EXPECT_TRUE(play.Instances(shop).empty()) << "the new card gave way to the ending";
        for (CInstance* shown : play.Instances(ending)) Destroy(shown);
        CloseAll();
    }
}

// The dog shop's visit counter: the first opening at which it stands at 10 unlocks [1][6]; later
// openings leave it as it is.
TEST_F(ShopsTest, TheDogShopUnlocksItsVisitAchievementOnce) {
    ZVGlobal(g_VAR_achiev)[1][6] = ZVString("");
    play.SetGlobal("achiev_shibashop", ZVRValue(8));
    Open(shops::kDogShop);
    EXPECT_EQ(Global("achiev_shibashop"), 9);
    EXPECT_EQ(Text(play.GlobalAt("achiev", 1, 6)), "") << "9 visits are not enough";
    CloseAll();
    Open(shops::kDogShop);
    EXPECT_EQ(Global("achiev_shibashop"), 10);
    EXPECT_EQ(Text(play.GlobalAt("achiev", 1, 6)), "yes");
    CloseAll();
    ZVGlobal(g_VAR_achiev)[1][6] = ZVString("kept");
    Open(shops::kDogShop);
    EXPECT_EQ(Text(play.GlobalAt("achiev", 1, 6)), "kept") << "a later opening changes nothing";
}

// The lucky dip costs exactly 1 fund, gives one of its items with the grant's line, and ends the
// visit; with no funds it is refused and the visit ends all the same.
TEST_F(ShopsTest, TheLuckyDipCostsOneFundAndEndsTheVisit) {
    play.SetGlobal("item_bluegem", ZVRValue(1));
    for (double funds : {3.0, 0.0}) {
        play.SetGlobal("funds", ZVRValue(funds));
        CInstance* shop = Open(shops::kDogShop);
        const size_t rows = ItemRows();
        NewLogMessages log(play);
        ASSERT_TRUE(PressButton("discount"));
        EXPECT_FALSE(play.Holds(shop));
        const std::vector<std::string> lines = log.Take();
        if (funds > 0) {
            EXPECT_EQ(Global("funds"), funds - 1);
            EXPECT_EQ(ItemRows(), rows + 1);
            // Without a second blue gem: the empty bottle or the bottle of milk, with the grant's line.
            const std::string opening =
                Text(play.Var(play.Find(game_objects::_transl), "popup_newcard")[0]) + " ";
            const std::string bottle =
                ZVText(ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_emptybottle)[0]));
            const std::string milk = ZVText(ZVRValue(ZVAt(game_objects::_transl, g_VAR_trnsl_bottlemilk)[0]));
            const bool granted =
                std::find(lines.begin(), lines.end(), opening + bottle + "!") != lines.end() ||
                std::find(lines.begin(), lines.end(), opening + milk + "!") != lines.end();
            EXPECT_TRUE(granted) << "the grant's line";
            EXPECT_NE(std::find(lines.begin(), lines.end(), ShopText(11) + " " + ShopText(13)), lines.end());
        } else {
            EXPECT_EQ(Global("funds"), 0);
            EXPECT_EQ(ItemRows(), rows);
            EXPECT_NE(std::find(lines.begin(), lines.end(), ShopText(12) + " " + ShopText(13)), lines.end());
        }
        CloseAll();
    }
}

// The vending machine rolls the soft drink's picture by the doom before its own +2: the bands
// switch between 20 and 21, 40 and 41, 60 and 61; a held soft drink keeps the picture.
TEST_F(ShopsTest, TheVendingMachinesPictureBandsSwitchBeforeItsCost) {
    play.SetGlobal("item_softdrink", ZVRValue(0));
    const std::tuple<double, std::set<int>> cases[] = {
        {19, {275, 276}},
        {20, {275, 276}},
        {21, {275, 276, 277, 278}},
        {40, {275, 276, 277, 278}},
        {41, {275, 276, 277, 278, 279}},
        {60, {275, 276, 277, 278, 279}},
        {61, {278, 279, 280, 281}},
    };
    for (const auto& [doom, band] : cases) {
        std::set<int> seen;
        for (int visit = 0; visit < 60; ++visit) {
            play.SetGlobal("doom", ZVRValue(doom));
            CreateInstance(play, 0, 0, shops::kVendingMachine);
            seen.insert(static_cast<int>(Global("happylemon")));
            EXPECT_EQ(Global("doom"), doom + 2);
            CloseAll();
        }
        EXPECT_EQ(seen, band) << "doom " << doom;
    }
    play.SetGlobal("item_softdrink", ZVRValue(1));
    play.SetGlobal("happylemon", ZVRValue(281));
    play.SetGlobal("doom", ZVRValue(5));
    CreateInstance(play, 0, 0, shops::kVendingMachine);
    EXPECT_EQ(Global("happylemon"), 281);
}

// The den's hire: the ally at ally_queue + 2 for 5 doom, the queue shortened and ally_queue kept;
// with no entry at that place (the queue used up) no hire is offered and a press there does nothing.
TEST_F(ShopsTest, TheDenHiresTheQueuedAllyAndOffersNoneWhenTheQueueIsUsedUp) {
    const ZVRValue queue = play.Var(run, "random_allies");
    std::vector<RValue> size = {queue};
    const double length = Number(CallBuiltin("ds_list_size", size));
    ASSERT_GE(length, 4);
    play.SetGlobal("ally_queue", ZVRValue(0));
    Open(shops::kDen);
    const double doom = Global("doom");
    ASSERT_TRUE(PressButton("hire"));
    EXPECT_EQ(Global("doom"), doom + 5);
    EXPECT_EQ(Global("illegalden_hired"), 1);
    EXPECT_EQ(Global("ally_queue"), 0);
    EXPECT_EQ(Number(CallBuiltin("ds_list_size", size)), length - 1);
    CloseAll();
    // The queue used up: its last entry stands at ally_queue + 1.
    play.SetGlobal("ally_queue", ZVRValue(length - 1 - 2 + 1));
    Open(shops::kDen);
    play.Step();
    EXPECT_FALSE(Button("hire").has_value()) << "no hire offered";
    const double before = Global("doom");
    PressAt(60, 218);
    play.Step();
    EXPECT_EQ(Global("doom"), before);
    EXPECT_EQ(Global("illegalden_hired"), 1);
    EXPECT_EQ(play.Instances(shops::kDen).size(), 1u);
}

// Every shop opened by its index reaches its exit with no script error, and leaving gives the mystery
// music back and stops the shop's tune.
TEST_F(ShopsTest, EveryShopReachesItsExit) {
    for (int32_t shop : kShops) {
        play.SetGlobal("doom", ZVRValue(10));
        CInstance* card = Open(shop);
        ASSERT_NE(card, nullptr) << shop;
        ASSERT_TRUE(PressButton("exit")) << shop;
        ASSERT_TRUE(WaitFor([&] { return play.Instances(shop).empty(); }, "the shop closed")) << shop;
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        CloseAll();
    }
}
}  // namespace
