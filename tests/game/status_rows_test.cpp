// The status rows of the run screen as the player meets them: the column stacked and closed up,
// the "STATUS" tab, the custom status cards' effects taken back at the end, the lasting points of
// some statuses, the mayhem milestones, and selecting a row to open its card.
#include <set>

#include "game/cards/cards.h"
#include "game/inventory/inventory.h"
#include "tests/game/run_room.h"

class StatusRowsTest : public RunRoomTest {
protected:
    void SetUp() override {
        RunRoomTest::SetUp();
        granter = play.Find(game_objects::o_newgod);
        ASSERT_NE(granter, nullptr);
        for (const char* global :
             {"strength", "dexterity", "perception", "knowledge", "charisma", "luck", "doom", "experience",
              "status_rot", "custMys_damagedealt", "custMys_damagereceive"})
            play.SetGlobal(global, ZVRValue(5));
        seen = LogMessages(play).size();
    }
    CInstance* Gain(const std::string& name) {
        RunScript(vql_Script_newcard_status_fromname, granter, {ZVString(name)});
        return Row(name);
    }
    CInstance* Row(const std::string& name) const {
        for (CInstance* row : play.Instances(game_objects::o_status_small))
            if (Text(play.Var(row, "spell_name")) == name) return row;
        return nullptr;
    }
    void Lose(const std::string& name) {
        ZVRValue id(Row(name)->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    double Y(const std::string& name) const { return Number(play.Var(Row(name), "y")); }
    double Global(const char* name) const { return Number(play.Global(name)); }
    size_t NewMessages() {
        size_t all = LogMessages(play).size(), fresh = all - seen;
        seen = all;
        return fresh;
    }
    CInstance* granter = nullptr;
    size_t seen = 0;
};

// Rows made on one another spread out one slot per check; when the top row goes the column closes.
TEST_F(StatusRowsTest, TheColumnStacksAndClosesUp) {
    auto places = [&] {
        std::multiset<double> ys;
        for (CInstance* row : play.Instances(game_objects::o_status_small))
            ys.insert(Number(play.Var(row, "y")));
        return ys;
    };
    Gain("A");
    EXPECT_EQ(Y("A"), 0);
    Gain("B");
    EXPECT_EQ(Y("B"), 18) << "made on the first row: one slot lower";
    Gain("C");
    EXPECT_EQ(Y("C"), 18);
    play.Step(12);
    EXPECT_EQ(places(), (std::multiset<double>{0, 18, 36}));
    EXPECT_EQ(Y("A"), 0);
    Lose("A");
    play.Step(2);
    EXPECT_EQ(places(), (std::multiset<double>{0, 18}));
    CInstance* screen = play.Find(game_objects::o_newgod);
    EXPECT_EQ(Text(play.Var(screen, "tab")), "STATUS");
    EXPECT_EQ(Number(play.Var(Row("B"), "visible")), 1);
    play.SetVar(screen, "tab", ZVString("ITEMS"));
    play.Step();
    EXPECT_EQ(Number(play.Var(Row("B"), "visible")), 0);
}

// A custom status card gives its two effects at the first alarm pass; its end takes back the
// lasting one and leaves the one-time one. The rot and the heiress's charisma stay after the end.
TEST_F(StatusRowsTest, CustomCardsAndLastingPoints) {
    ZVRValue record = ZVArray({});
    const std::pair<int, ZVRValue> cells[] = {{84, ZVString("strength")},     {85, ZVRValue(2)},
                                              {86, ZVString("onetime_doom")}, {87, ZVRValue(3)},
                                              {88, ZVString("luck")},         {89, ZVRValue(-1)},
                                              {90, ZVString("no such kind")}, {91, ZVRValue(9)},
                                              {79, ZVString("Card A")},       {93, ZVString("Card B")}};
    for (const auto& [slot, value] : cells) {
        ZVRValue copy = value;
        ZVVQL_array_set(&record, slot, &copy);
    }
    play.SetGlobal("custom_mystery", ZVArray({record}));
    play.SetGlobal("cusMys_id", ZVRValue(0));
    Gain("CARD_AAA");
    Gain("CARD_BBB");
    EXPECT_EQ(Global("strength"), 5) << "nothing before the alarm pass";
    play.Step();
    EXPECT_EQ(Global("strength"), 7);
    EXPECT_EQ(Global("doom"), 8);
    EXPECT_EQ(Global("luck"), 4);
    Lose("CARD_AAA");
    Lose("CARD_BBB");
    EXPECT_EQ(Global("strength"), 5);
    EXPECT_EQ(Global("doom"), 8) << "a one-time effect stays";
    EXPECT_EQ(Global("luck"), 5);

    Gain("ROT");
    Gain("NAMIE OSAWA");
    play.Step();
    Lose("ROT");
    Lose("NAMIE OSAWA");
    EXPECT_EQ(Global("status_rot"), 6);
    EXPECT_EQ(Global("charisma"), 6);
}

// A mayhem status at doom 45 pays the milestones of 20 and 40 at once; a rise past 59 pays once.
TEST_F(StatusRowsTest, MayhemPaysItsDoomMilestonesOnce) {
    play.SetGlobal("milestone_milestone",
                   ZVArray({ZVRValue(false), ZVRValue(false), ZVRValue(false), ZVRValue(false)}));
    play.SetGlobal("doom", ZVRValue(45));
    Gain(Record("trnsl_stat_mayhem", 0));
    NewMessages();
    play.Step();
    EXPECT_EQ(Global("strength"), 7);
    EXPECT_EQ(Global("charisma"), 7);
    EXPECT_EQ(Global("luck"), 5) << "luck takes no point";
    EXPECT_EQ(NewMessages(), 2u);
    play.Step(3);
    EXPECT_EQ(Global("strength"), 7);
    play.SetGlobal("doom", ZVRValue(60));
    play.Step();
    EXPECT_EQ(Global("strength"), 8);
    EXPECT_EQ(NewMessages(), 1u);
}

// Selecting a row (its alarm 1, armed by the press) closes the open item card and opens the
// status's card, with the row in the marker.
TEST_F(StatusRowsTest, ASelectedRowOpensItsCard) {
    CInstance* row = Gain(Record("trnsl_hangover", 0));
    CreateInstance(play, 16, 16, 536);
    play.Step();
    vql_Object_o_status_small_Alarm_1(row, row);
    EXPECT_EQ(ZVVQL_instance_number(g_GlobalObjects.global, g_GlobalObjects.global, game_objects::o_item), 0)
        << "the item card closed";
    EXPECT_EQ(play.Instances(716).size(), 1u);
    EXPECT_EQ(ZVInt(play.Global("item_taken")), row->InstanceId());
}

// The Necronomicon's pages never stay as rows: each is bound into the first empty page slot of the
// book (none when the book is full), closes the open book and says so.
TEST_F(StatusRowsTest, NecronomiconPagesAreBoundIntoTheBook) {
    CInstance* screen = play.Find(game_objects::o_newgod);
    auto givePerk = [&](int perk) {
        CInstance* row = CreateInstance(play, Number(play.Var(screen, "x")) + 57, 0, 221);
        std::string name = Text(play.Var(play.Find(game_objects::_transl), "trnsl_upgrade")[perk]);
        play.SetVar(row, "spell_name", ZVString(name));
        return row;
    };
    auto book = [&] {
        std::vector<double> pages;
        for (int i = 0; i < 5; ++i) pages.push_back(Number(play.GlobalAt("necronomicon", i)));
        return pages;
    };
    play.SetGlobal("necronomicon",
                   ZVArray({ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0), ZVRValue(0)}));
    givePerk(44);
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ALLIES AND PERKS");
    NewMessages();
    play.Step(2);
    EXPECT_EQ(play.Instances(221).size(), 1u) << "the page stays until its third step";
    CreateInstance(play, 16, 16, 669);  // the book opened (it goes before it is drawn)
    play.Step();
    EXPECT_TRUE(play.Instances(221).empty());
    EXPECT_TRUE(play.Instances(669).empty());
    EXPECT_EQ(book(), (std::vector<double>{3, 0, 0, 0, 0}));
    EXPECT_EQ(NewMessages(), 1u);
    givePerk(42);
    play.Step(3);
    EXPECT_EQ(book(), (std::vector<double>{3, 1, 0, 0, 0})) << "pages in the order they come";

    play.SetGlobal("necronomicon",
                   ZVArray({ZVRValue(1), ZVRValue(2), ZVRValue(3), ZVRValue(4), ZVRValue(5)}));
    givePerk(46);
    play.Step(3);
    EXPECT_TRUE(play.Instances(221).empty());
    EXPECT_EQ(book(), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(NewMessages(), 2u);

    // An ordinary perk stays, in the column at the run screen's x + 33.
    CInstance* perk = givePerk(1);
    play.Step(6);
    EXPECT_EQ(play.Instances(221).size(), 1u);
    EXPECT_EQ(Number(play.Var(perk, "x")), Number(play.Var(screen, "x")) + 33);
}
