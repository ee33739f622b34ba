// The town hub as the player meets it in the play room: its menu leads home (through the town
// planner the first time, once the planner is unlocked) and to the lighthouse; a new chapter turns
// the run screen to its town tab.
#include <string>

#include "game/achievements/unlock_codes.h"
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
