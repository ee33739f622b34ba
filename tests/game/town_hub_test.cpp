// The town hub as the player meets it in the play room: its menu leads home (through the town
// planner the first time, once the planner is unlocked) and to the lighthouse; a new chapter turns
// the run screen to its town tab and deals a town status; a continued run gets its statuses back;
// the tutorial button opens the basic tutorial.
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/cardhelpers/cardhelpers.h"
#include "game/locationscreens/locationscreens.h"
#include "game/runsave/run_keys.h"
#include "game/runstart/runstart.h"
#include "game/townmap/townmap.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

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
        // The run's pool of town statuses, as the run's start makes it.
        RunScript(vql_Script_roguelite_townstatus, play.Find(game_objects::overload));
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
    CInstance* card = PlainCard();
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
    // The window's script on an object of the data set without events (omenu_back), so that only
    // the script acts (the apartment hub's own Draw calls it every frame).
    CInstance* home = CreateInstance(play, 0, 0, 190);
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

// A continued run's layout comes back as the texts its keys hold ("1.000000"); the planner its
// first "home" opens passes straight on to the mailbox and records the restored cards, read as
// the numbers they stand for.
TEST_F(TownHubTest, AContinuedRunsPlannerRecordsItsRestoredCards) {
    std::map<std::string, std::string> town = {{"status", "1.000000"}};
    for (int n = 0; n < 17; ++n) {
        const run_keys::Cell& cell = run_keys::kTownLayout[n];
        const double held = Number(play.GlobalAt("townaction", cell.district, cell.slot));
        town["osaka[0," + std::to_string(n) + "]"] = held == 1 ? "1.000000" : "0.000000";
    }
    PlayHarness::WriteSave(play.SaveFolder(), {{"town", town}});
    RunScript(vql_Script_scr_systemload, g_GlobalObjects.global);
    RunScript(vql_Script_playthrough_load, play.Find(game_objects::o_newgod));
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    ASSERT_EQ(Text(play.GlobalAt("townaction", 1, 1)), "1.000000") << "the restore copies the text";
    UnlockPlanner();
    ClickAt(80, 17);
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::o_cityplanning).empty());
    EXPECT_EQ(play.Instances(game_objects::card_mailbox).size(), 1u);
    // The play room's layout, kept: without the preparation and the pharmacy, which only a new
    // run's planner adds.
    EXPECT_EQ(Text(play.Global("townaction_quene")), "RstShpVndLibSchHosHrdKan");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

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

// The town statuses: their flags and what each sets, their pictures on the run screen, and the
// texts of the table's rows and of the announcement.
class TownStatusTest : public TownHubTest {
protected:
    struct Status {
        const char* flag;
        double value;
        double frame;
    };
    static inline const std::vector<Status> kStatuses = {
        {"townstatus_dog", 1, 1},        {"townstatus_roadsclosed", 1, 2}, {"town_burned", 1, 3},
        {"townstatus_riots", 1, 4},      {"townstatus_plague", 1, 5},      {"townstatus_mast", 1, 6},
        {"townstatus_fumes", 1, 7},      {"townstatus_oilywater", 1, 9},   {"townstatus_arcane", 1, 10},
        {"townstatus_pricehike", 1, 11}, {"townstatus_flood", 1, 12},      {"townstatus_heart", 1, 13},
        {"townstatus_curfew", 1, 14},    {"townstatus_timeskip", 1, 15},   {"townstatus_bloodmoon", 20, 16}};
    void SetUp() override {
        TownHubTest::SetUp();
        for (const Status& status : kStatuses) play.SetGlobal(status.flag, ZVRValue(0));
        play.SetGlobal("doom", ZVRValue(10));
        ZVGlobal(g_VAR_townaction)[2][0] = 1;
    }
    // The statuses whose flags are set, by number.
    std::set<int> Struck() {
        std::set<int> struck;
        for (size_t k = 0; k < kStatuses.size(); ++k)
            if (Number(play.Global(kStatuses[k].flag)) != 0) struck.insert(static_cast<int>(k) + 1);
        return struck;
    }
    std::string Entry(int i) {
        return Text(play.Var(play.Find(game_objects::_transl), "trnsl_townstatus")[i]);
    }
    std::string Row(int row) { return Text(play.GlobalAt("townstatus", row, 0)); }
    double Frame(int row) { return Number(play.GlobalAt("townstatus", row, 1)); }
    // Status k's row of the table: its name, the separator, its description.
    std::string RowOf(int k) { return Entry(3 * k - 3) + "\r\n\r\n\t" + Entry(3 * k - 2); }
    // Every notice and curtain gone, the hub back in front.
    void ClearScreen() {
        for (int32_t object : {game_objects::o_combatmessage_big, game_objects::o_curtain_white,
                               game_objects::tentacle_up, game_objects::o_effect_bloodsplat})
            for (CInstance* instance : play.Instances(object)) Destroy(instance);
        play.SetVar(screen, "tab", ZVString("ITEMS"));
        play.Step();
    }
};

// Each new chapter deals one status of the pool, never the burned town, each at most once, and
// announces it; once the pool is empty a chapter deals nothing but still counts.
TEST_F(TownStatusTest, EachChapterDealsOneStatusOfThePool) {
    play.Seed(31);
    std::set<int> struck;
    for (int chapter = 0; chapter < 15; ++chapter) {
        play.SetGlobal("unread_status", ZVRValue(1));
        const double doom = Number(play.Global("doom"));
        ClickAt(250, 20);
        ASSERT_EQ(Number(play.Global("unread_status")), 0) << "the chapter was pressed";
        EXPECT_EQ(Number(play.Global("townstatus_count")), chapter + 1);
        const std::set<int> now = Struck();
        std::vector<int> fresh;
        for (int k : now)
            if (!struck.count(k)) fresh.push_back(k);
        struck = now;
        if (chapter == 14) {
            EXPECT_TRUE(fresh.empty()) << "the pool is empty";
            EXPECT_TRUE(play.Instances(game_objects::o_combatmessage_big).empty());
            break;
        }
        ASSERT_EQ(fresh.size(), 1u) << "chapter " << chapter;
        const int k = fresh[0];
        EXPECT_NE(k, 3) << "the burned town comes only through a mystery";
        const Status& status = kStatuses[static_cast<size_t>(k - 1)];
        EXPECT_EQ(Number(play.Global(status.flag)), status.value) << k;
        EXPECT_EQ(Row(chapter), RowOf(k));
        EXPECT_EQ(Frame(chapter), status.frame);
        EXPECT_EQ(Number(play.Global("doom")), doom + (k == 14 ? 5 : 0)) << k;
        if (k == 13) {
            EXPECT_EQ(Number(play.GlobalAt("townaction", 2, 0)), 0) << "the curfew";
        }
        ASSERT_EQ(play.Instances(game_objects::o_combatmessage_big).size(), 1u);
        CInstance* notice = play.Instances(game_objects::o_combatmessage_big)[0];
        EXPECT_EQ(Text(play.Var(notice, "my_textbig")), Entry(3 * k - 3));
        EXPECT_EQ(Text(play.Var(notice, "my_text")), Entry(3 * k - 1));
        ClearScreen();
    }
    EXPECT_EQ(struck.size(), 14u);
}

// A continued run gets its saved statuses back in the order of their numbers, without notices;
// the time skip costs its doom again; numbers outside 1 to 15 give no row but still count.
TEST_F(TownStatusTest, AContinuedRunGetsItsStatusesBack) {
    CInstance* run = play.Find(game_objects::overload);
    auto poolSize = [&] {
        std::vector<RValue> args = {play.Var(run, "townstatus")};
        return Number(ZVRValue(CallBuiltin("ds_list_size", args)));
    };
    const double pool = poolSize();
    for (int k : {3, 8, 14, 15, 0, 16}) RunScript(vql_Script_new_townstatus_load, run, {ZVRValue(k)});
    EXPECT_EQ(Number(play.Global("townstatus_count")), 6);
    EXPECT_EQ(Struck(), (std::set<int>{3, 8, 14, 15}));
    EXPECT_EQ(Number(play.Global("townstatus_bloodmoon")), 20);
    EXPECT_EQ(Number(play.Global("doom")), 15);
    const std::vector<std::pair<int, double>> rows = {{3, 3}, {8, 9}, {14, 15}, {15, 16}};
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(Row(static_cast<int>(row)), RowOf(rows[row].first));
        EXPECT_EQ(Frame(static_cast<int>(row)), rows[row].second);
    }
    EXPECT_EQ(Row(4), "");
    EXPECT_TRUE(play.Instances(game_objects::o_combatmessage_big).empty());
    EXPECT_EQ(poolSize(), pool) << "the pool is not touched";
}

// The basic tutorial that the hub's tutorial button opens: five pages turned by "continue", the
// third page's text following the pointer, and the last page's question about the combat
// tutorial. Texts are read back as the text calls each frame made, the pages' pictures off the
// picture of the window.
class BasicTutorialTest : public TownHubTest {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        TownHubTest::SetUp();
        play.SetGlobal("general_tutorial", ZVArray({true}));
        play.SetGlobal("combat_tutorial", ZVRValue(1));
        play.SetGlobal("language", ZVRValue(0));
        play.Step();
        ClickAt(250, 20);
        tutorial = play.Find(game_objects::obj_basictutorial);
        ASSERT_NE(tutorial, nullptr);
        drawn.emplace(std::initializer_list<const char*>{"draw_text_ext"});
        drawn->From(tutorial);
    }
    void TearDown() override {
        drawn.reset();
        play.SetGlobal("language", ZVRValue(0));
        TownHubTest::TearDown();
    }
    double Page() { return Number(play.Var(tutorial, "page")); }
    std::string Copy(int element) {
        return Text(play.Var(play.Find(game_objects::_transl), "transl_tutorial")[element]);
    }
    // One frame with the pointer at (x, y), its texts noted.
    void PointAt(int32_t x, int32_t y) {
        play.MoveMouseInRoom(x, y);
        drawn->Clear();
        play.Step();
    }
    // "continue" pressed until the last page.
    void ToTheLastPage() {
        for (int page = 1; page < 5; ++page) ClickAt(80, 25);
        ASSERT_EQ(Page(), 5);
    }
    bool Open() { return !play.Instances(game_objects::obj_basictutorial).empty(); }
    CInstance* tutorial = nullptr;
    std::optional<DrawnCalls> drawn;
};

// The tests that read the pixels of the frames: only they have the frames drawn.
class BasicTutorialPixelsTest : public BasicTutorialTest {
protected:
    BasicTutorialPixelsTest() { drawFrames = true; }
};

// "continue" turns a page, with a curtain over each change, up to the fifth, whose larger button
// closes the tutorial and leaves the combat tutorial as it was; the run screen shows its items tab
// and is shut while the tutorial is open.
TEST_F(BasicTutorialPixelsTest, ContinueTurnsThePagesAndClosesOnTheLast) {
    EXPECT_EQ(play.Instances(game_objects::o_curtain_white).size(), 1u);
    EXPECT_EQ(Number(play.GlobalAt("general_tutorial", 0)), 0);
    EXPECT_EQ(Text(play.Var(screen, "tab")), "ITEMS");
    play.Step();
    EXPECT_EQ(Number(play.Var(screen, "shut")), 1);
    // Each page's picture, as its frame of the pages' sheet.
    const std::vector<int> frames = {0, 1, 2, 4, 3};
    for (int page = 1; page <= 5; ++page) {
        ASSERT_EQ(Page(), page);
        PointAt(600, 340);
        EXPECT_EQ(PlaceholderAt(play.Screenshot(), 0, 0), (Placeholder{268, frames[page - 1]})) << page;
        if (page == 5) break;
        // Past the small button's corner: nothing.
        ClickAt(160, 38);
        EXPECT_EQ(Page(), page);
        const size_t curtains = play.Instances(game_objects::o_curtain_event).size();
        ClickAt(80, 25);
        EXPECT_EQ(play.Instances(game_objects::o_curtain_event).size(), curtains + 1);
    }
    const size_t curtains = play.Instances(game_objects::o_curtain_event).size();
    ClickAt(160, 38);
    EXPECT_FALSE(Open());
    EXPECT_EQ(play.Instances(game_objects::o_curtain_event).size(), curtains);
    EXPECT_EQ(Number(play.Global("combat_tutorial")), 1);
    play.Step();
    EXPECT_EQ(Number(play.Var(screen, "shut")), 0);
}

// "yes" skips the combat tutorial and says so in the log; "no" keeps it; either closes.
TEST_F(BasicTutorialTest, TheLastPageAsksAboutTheCombatTutorial) {
    ToTheLastPage();
    PointAt(600, 340);
    EXPECT_EQ(drawn->TextAt(256, 177), Copy(17));
    ClickAt(284, 244);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Number(play.Global("combat_tutorial")), 1);
    const size_t logged = LogMessages(play).size();

    play.SetGlobal("combat_tutorial", ZVRValue(1));
    tutorial = CreateInstance(play, 0, 0, game_objects::obj_basictutorial);
    ASSERT_NE(tutorial, nullptr);
    ToTheLastPage();
    ClickAt(227, 244);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Number(play.Global("combat_tutorial")), 0);
    ASSERT_EQ(LogMessages(play).size(), logged + 1);
    EXPECT_EQ(LogMessages(play).back(), Text(play.Var(play.Find(game_objects::_transl), "e00_text")[0]));
}

// The texts of the first four pages at their places: left at the box's edge in Japanese, centred
// or right-aligned in the box otherwise; on the third page the first rectangle under the pointer
// picks the tip, and none shows the page's own text.
TEST_F(BasicTutorialTest, ThePagesTextsAndTheThirdPagesTips) {
    struct Text_ {
        int page;
        double x, japaneseX, y;
        int element;
    };
    const std::vector<Text_> texts = {{1, 256, 31, 177, 0}, {2, 256, 31, 60, 1},  {2, 595, 525, 16, 2},
                                      {2, 256, 31, 298, 3}, {4, 495, 197, 16, 6}, {4, 495, 197, 110, 7},
                                      {4, 590, 520, 258, 8}};
    struct Tip {
        int32_t x, y;
        int element;
    };
    const std::vector<Tip> tips = {{530, 210, 9},  {650, 210, 10}, {520, 228, 11},
                                   {520, 239, 12}, {520, 250, 13}, {660, 229, 14},
                                   {660, 240, 15}, {660, 251, 16}, {300, 100, 4}};
    Destroy(tutorial);
    for (int language : {0, 1}) {
        play.SetGlobal("language", ZVRValue(language));
        tutorial = CreateInstance(play, 0, 0, game_objects::obj_basictutorial);
        ASSERT_NE(tutorial, nullptr);
        drawn->From(tutorial);
        for (int page = 1; page <= 4; ++page) {
            PointAt(600, 340);
            for (const Text_& t : texts) {
                if (t.page != page) continue;
                EXPECT_EQ(drawn->TextAt(language == 1 ? t.japaneseX : t.x, t.y), Copy(t.element))
                    << "page " << page << ", language " << language;
            }
            if (page == 3)
                for (const Tip& tip : tips) {
                    PointAt(tip.x, tip.y);
                    EXPECT_EQ(drawn->TextAt(language == 1 ? 247 : 495, 220), Copy(tip.element))
                        << tip.x << ", " << tip.y;
                }
            ClickAt(80, 25);
        }
        Destroy(tutorial);
    }
}
