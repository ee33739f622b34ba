// The town hub as the player meets it in the play room: its menu leads home (through the town
// planner the first time, once the planner is unlocked) and to the lighthouse; a new chapter turns
// the run screen to its town tab.
#include <string>

#include "game/achievements/unlock_codes.h"
#include "game/locationscreens/locationscreens.h"
#include "game/townmap/townmap.h"
#include "tests/game/play_room.h"

class TownHubTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        hub = play.Find(game_objects::mac_town);
        ASSERT_NE(hub, nullptr);
        // What the run's start leaves: the hub shown, no chapter waiting, no mystery solved.
        play.SetVar(hub, "visible", ZVRValue(true));
        for (const char* global : {"unread_status", "trailer", "endless_mode", "townstatus_roadsclosed",
                                   "townstatus_arcane", "townstatus_fumes", "townstatus_riots", "volume_ini"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("mystery_solved", ZVArray({0, 0, 0, 0, 0, 0}));
        play.SetGlobal("mechanics_reminder", ZVRValue(false));
        play.SetGlobal("home_check_save", ZVRValue(false));
        play.SetGlobal("backstory_saved", ZVArray({ZVString("en cha 1"), ZVString("en cha 2")}));
        // The title menu's start of a new run, and the layout kept from earlier runs.
        play.SetGlobal("game_loaded", ZVRValue(false));
        play.SetGlobal("townaction_quene", ZVString(""));
        play.SetGlobal("cityaction",
                       ZVArray({ZVArray({0, 0, 0, 0, 0}), ZVArray({0, 0, 0, 0, 0}), ZVArray({0, 0, 0, 0, 0}),
                                ZVArray({0, 0, 0, 0, 0}), ZVArray({0, 0, 0, 0, 0}), ZVArray({0, 0, 0, 0, 0}),
                                ZVArray({0, 0, 0, 0, 0}), ZVArray({0, 0, 0, 0, 0}), ZVArray({0, 0, 0, 0, 0}),
                                ZVArray({0, 0, 0, 0, 0})}));
        play.Step();
    }
    void UnlockPlanner() { ZVGlobal(g_VAR_achiev)[8][3] = ZVString(unlock_codes::Achievement(8, 3).c_str()); }
    void BackInTown() {
        for (int32_t screen :
             {game_objects::o_cityplanning, game_objects::card_mailbox, game_objects::o_lighthouse})
            for (CInstance* instance : play.Instances(screen)) Destroy(instance);
        play.SetVar(hub, "visible", ZVRValue(true));
        play.Step();
    }
    CInstance* hub = nullptr;
};

// "home" opens the planner once while it is unlocked and the town is not built, the mailbox after
// that, and the mailbox at once while the planner is locked.
TEST_F(TownHubTest, HomeOpensThePlannerOnceThenTheMailbox) {
    struct Case {
        bool unlocked;
        int32_t opens;
    };
    for (const Case& c : {Case{false, game_objects::card_mailbox}, Case{true, game_objects::o_cityplanning},
                          Case{true, game_objects::card_mailbox}}) {
        if (c.unlocked) UnlockPlanner();
        ClickAt(80, 17);
        EXPECT_EQ(play.Instances(c.opens).size(), 1u) << c.opens;
        EXPECT_EQ(Number(play.Var(hub, "visible")), 0) << "the hub hides";
        EXPECT_EQ(Number(play.GlobalAt("general_tutorial", 0)), 0);
        EXPECT_EQ(Number(play.Global("backstory_reminder")), 0);
        BackInTown();
    }
}

// While a card lies over the town, or a chapter waits, the menu takes no press.
TEST_F(TownHubTest, TheMenuWaitsForTheLayersAbove) {
    CInstance* card = CreateInstance(play, 0, 0, game_objects::o_card);
    play.Step();
    ClickAt(80, 17);
    EXPECT_TRUE(play.Instances(game_objects::card_mailbox).empty());
    Destroy(card);
    play.Step(2);
    play.SetGlobal("unread_status", ZVRValue(1));
    ClickAt(80, 17);
    EXPECT_TRUE(play.Instances(game_objects::card_mailbox).empty()) << "a chapter waits";
}

// "lighthouse" opens the lighthouse and hides the hub; a new chapter turns the run screen to its
// town tab and lowers the count.
TEST_F(TownHubTest, TheLighthouseAndANewChapter) {
    ClickAt(420, 17);
    EXPECT_EQ(play.Instances(game_objects::o_lighthouse).size(), 1u);
    EXPECT_EQ(Number(play.Var(hub, "visible")), 0);
    BackInTown();
    play.SetGlobal("unread_status", ZVRValue(2));
    for (double left : {1, 0}) {
        ClickAt(250, 20);
        EXPECT_EQ(Number(play.Global("unread_status")), left);
        EXPECT_EQ(Text(play.Var(screen, "tab")), "TOWN");
        play.SetVar(screen, "tab", ZVString("ITEMS"));
    }
}

// The hub's counters that other screens read: the blink first after 30 steps then every 15, the
// strip's frame wrapping after 6.
TEST_F(TownHubTest, TheCountersOtherScreensRead) {
    CInstance* fresh = CreateInstance(play, 0, 0, game_objects::mac_town);
    ASSERT_NE(fresh, nullptr);
    play.Step(29);
    EXPECT_EQ(Number(play.Var(fresh, "check_visible")), 0);
    play.Step();
    EXPECT_EQ(Number(play.Var(fresh, "check_visible")), 1);
    play.Step(15);
    EXPECT_EQ(Number(play.Var(fresh, "check_visible")), 0);
    EXPECT_LE(Number(play.Var(fresh, "step")), 6);
    Destroy(fresh);
}

// The apartment's window shows the town's weather; opening its curtain tells the weather's remark,
// closing it tells nothing.
TEST_F(TownHubTest, TheWindowsCurtainTellsTheWeather) {
    CInstance* home = CreateInstance(play, 0, 0, game_objects::card_home);
    ASSERT_NE(home, nullptr);
    play.SetVar(home, "curtain", ZVString("closed"));
    struct Case {
        int weather;
        const char* remark;
    };
    for (const Case& c : {Case{6, "en home 61"}, Case{0, "en home 67"}, Case{3, "en home 64"}}) {
        play.SetVar(hub, "weather", ZVRValue(c.weather));
        play.SetVar(home, "thing_pressed", ZVString("curtain"));
        RunScript(vql_Script_shouse_window, home);
        EXPECT_EQ(Text(play.Var(home, "curtain")), "open");
        EXPECT_EQ(Number(play.Var(home, "day")), c.weather + 1);
        ASSERT_FALSE(LogMessages(play).empty());
        EXPECT_EQ(LogMessages(play).back(), c.remark) << c.weather;
        size_t logged = LogMessages(play).size();
        play.SetVar(home, "thing_pressed", ZVString("curtain"));
        RunScript(vql_Script_shouse_window, home);
        EXPECT_EQ(Text(play.Var(home, "curtain")), "closed");
        EXPECT_EQ(LogMessages(play).size(), logged) << "closing tells nothing";
    }
}

// The town planner the hub opens: "continue" accepts the layout shown and records its cards; a
// card press toggles it within the district's limit; "save" then "load" gives the layout back with
// the forest and the apartment on; "rando" draws a layout for the seed.
class TownPlannerTest : public TownHubTest {
protected:
    void SetUp() override {
        TownHubTest::SetUp();
        UnlockPlanner();
        ClickAt(80, 17);
        planner = play.Find(game_objects::o_cityplanning);
        ASSERT_NE(planner, nullptr);
        play.Step();
    }
    std::string Layout() {
        std::string cells;
        for (int row : {0, 1, 2, 3, 4, 5, 9})
            for (int column = 0; column < 4; ++column)
                cells += Number(play.GlobalAt("townaction", row, column)) == 1 ? '1' : '0';
        return cells;
    }
    CInstance* planner = nullptr;
};

TEST_F(TownPlannerTest, ContinueAcceptsTheDefaultLayout) {
    ClickAt(520, 143);
    EXPECT_TRUE(play.Instances(game_objects::o_cityplanning).empty());
    EXPECT_EQ(play.Instances(game_objects::card_mailbox).size(), 1u);
    EXPECT_EQ(Number(play.Global("townaction_selected")), 1);
    EXPECT_EQ(Text(play.Global("townaction_quene")), "RstPrpShpVndLibSchHosPhaHrdKan");
}

TEST_F(TownPlannerTest, ACardTogglesWithinItsDistrictsLimit) {
    // Downtown holds "Shp" and "Vnd": a third card is refused, a held one is cleared.
    ClickAt(400, 180);  // "Pol"
    EXPECT_EQ(Number(play.GlobalAt("townaction", 1, 3)), 0);
    ClickAt(200, 180);  // "Vnd"
    EXPECT_EQ(Number(play.GlobalAt("townaction", 1, 1)), 0);
    ClickAt(470, 180);  // "Pol"
    EXPECT_EQ(Number(play.GlobalAt("townaction", 1, 3)), 1);
    // The home tab's cards.
    ClickAt(60, 298);
    EXPECT_EQ(Number(play.Var(planner, "my_tab")), 0);
    ClickAt(60, 180);  // "Rst"
    EXPECT_EQ(Number(play.GlobalAt("townaction", 0, 0)), 0);
}

TEST_F(TownPlannerTest, SaveThenLoadGivesTheLayoutBack) {
    ClickAt(200, 180);  // "Vnd" off
    ZVGlobal(g_VAR_townaction)[5][0] = 0;
    const std::string saved = Layout();
    ClickAt(260, 143);  // save
    ClickAt(470, 180);  // "Pol" on
    ClickAt(340, 143);  // load
    std::string expected = saved;
    expected[5 * 4] = '1';  // the forest comes on
    EXPECT_EQ(Layout(), expected);
}

TEST_F(TownPlannerTest, RandoDrawsALayoutAndEndsThePlanning) {
    play.Seed(77);
    ClickAt(140, 145);
    EXPECT_EQ(Number(play.Global("townaction_selected")), 2);
    EXPECT_TRUE(play.Instances(game_objects::o_cityplanning).empty());
    // Two cards downtown and at the school, home's two, and only the hardware store at the seaside
    // while its other cards are locked.
    int downtown = 0, school = 0, seaside = 0;
    for (int column = 0; column < 4; ++column) {
        downtown += Number(play.GlobalAt("townaction", 1, column)) == 1;
        school += Number(play.GlobalAt("townaction", 2, column)) == 1;
        seaside += Number(play.GlobalAt("townaction", 4, column)) == 1;
    }
    EXPECT_EQ(downtown, 2);
    EXPECT_EQ(school, 2);
    EXPECT_EQ(seaside, 1);
    EXPECT_EQ(Number(play.GlobalAt("townaction", 2, 2)) + Number(play.GlobalAt("townaction", 2, 3)), 0)
        << "the nurse and the history club are locked";
    // Back home, the town is built: the mailbox opens.
    BackInTown();
    ClickAt(80, 17);
    EXPECT_EQ(play.Instances(game_objects::card_mailbox).size(), 1u);
}
