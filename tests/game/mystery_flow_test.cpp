// The mystery flow's rules in a started run: the step tables as a controller's Create runs them,
// the location words of a step record, the doom counter, the end-of-mystery rewards a solved screen
// pays as it opens, and the solved screen's pages and close as the player meets them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/apartment/apartment.h"
#include "game/mysteryflow/mysteryflow.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

namespace {
// An object of the data set without events (omenu_back): the self a script is run on.
constexpr int32_t kPlainObject = 190;
}  // namespace

class MysteryFlowTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        run = play.Find(game_objects::overload);
        self = CreateInstance(play, 0, 0, kPlainObject);
        ASSERT_NE(self, nullptr);
    }
    ZVRValue RunVar(const char* name, int i) { return ZVRValue(play.Var(run, name)[i]); }
    ZVRValue Book(const char* record, int i) {
        return ZVRValue(play.Var(play.Find(game_objects::_transl), record)[i]);
    }
    // The solved screen `member` opened as a climax card opens it, with `choice` the ending chosen.
    CInstance* Solve(int32_t member, int choice) {
        play.SetGlobal("mystery_end_choice", ZVRValue(choice));
        return CreateInstance(play, 0, 0, member);
    }
    CInstance* run = nullptr;
    CInstance* self = nullptr;
};

// The step tables' records as the mysteries' map cards read them.
TEST_F(MysteryFlowTest, TheStepTablesWriteTheirRecords) {
    // The mystery start clears the cells the tables rely on.
    RunScript(vql_Script_mystery_init_ext, self,
              {ZVRValue(1), ZVString("t"), ZVRValue(5), ZVString("dedez")});
    RunScript(vql_Script_scenario_01_janitor, self);
    const std::vector<ZVRValue> locations = {1, 2, 2, 10, 1, 1, 2, ZVString("end")};
    const std::vector<int> backs = {11, 10, 14, 11, 11, 11, 11, 14}, books = {6, 3, 3, 3, 14, 3, 14, 3};
    for (int step = 1; step <= 8; ++step) {
        EXPECT_EQ(RunVar("mystery_array", step), locations[step - 1]) << step;
        EXPECT_EQ(Number(RunVar("s_back", step - 1)), backs[step - 1]) << step;
        EXPECT_EQ(Number(RunVar("s_book", step - 1)), books[step - 1]) << step;
        EXPECT_EQ(Text(RunVar("quest_flavora", step - 1)), Text(Book("trn_mystery01_book", 2 * step - 2)));
    }
    // The eels' intro cards stand after their steps' records, which would clear them.
    RunScript(vql_Script_scenario_12_eels, self);
    const std::map<int, int> intros = {{2, 6}, {4, 11}, {6, 15}};
    for (int row = 0; row < 8; ++row) {
        ZVRValue intro(play.Var(run, "intro_visible")[row]);
        const bool shown = intros.contains(row);
        EXPECT_EQ(Number(ZVRValue(intro[0])), shown ? 1 : 0) << row;
        EXPECT_EQ(Text(ZVRValue(intro[1])), shown ? Text(Book("trn_mystery12_book", intros.at(row))) : "")
            << row;
    }
    // The household's tuning dial and search countdown; its travel kinds.
    play.SetGlobal("premystery_value", ZVArray({430}));
    RunScript(vql_Script_mystery_init_ext, self,
              {ZVRValue(5), ZVString("t"), ZVRValue(3), ZVString("dedez")});
    RunScript(vql_Script_scenario_05_household, self);
    const std::vector<int> triggers = {412, 430, 8, 0}, travel = {0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 0};
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", cell)), triggers[cell]);
    for (int cell = 0; cell < 12; ++cell) EXPECT_EQ(Number(play.GlobalAt("map_travel", cell)), travel[cell]);
    // The bulletin's ten steps; an eight-step table after it leaves its cells 9 and 10.
    RunScript(vql_Script_scenario_20_bulletin, self);
    EXPECT_EQ(Number(RunVar("mystery_array", 10)), 8);
    EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 0)), 8);
    RunScript(vql_Script_scenario_13_seaside, self);
    EXPECT_EQ(Number(RunVar("mystery_array", 9)), 7);
    EXPECT_EQ(Number(RunVar("mystery_array", 10)), 8);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// A step record's location word: the known words give their codes, anything else stands as given.
TEST_F(MysteryFlowTest, TheLocationWordsOfAStepRecord) {
    struct Case {
        ZVRValue location, stored;
    };
    const Case cases[] = {{ZVString("apartments"), 9},
                          {ZVString("apartment"), 9},
                          {ZVString("mortuary"), 99},
                          {ZVString("Downtown"), ZVString("Downtown")},
                          {ZVString("end"), ZVString("end")},
                          {10, 10},
                          {ZVString("village"), 7}};
    for (const Case& c : cases) {
        ZVVar(run, g_VAR_intro_visible)[1][0] = true;
        RunScript(vql_Script_script_mystery_ext, self,
                  {ZVRValue(2), c.location, ZVString("a"), ZVString("b"), ZVRValue(11), ZVRValue(6)});
        EXPECT_EQ(RunVar("mystery_array", 2), c.stored) << Text(c.location);
        EXPECT_EQ(Number(ZVRValue(play.Var(run, "intro_visible")[1][0])), 0)
            << "a new record clears its intro";
    }
    // The custom mysteries' form knows "manor" and keeps the second text and the intro.
    ZVVar(run, g_VAR_quest_flavorb)[2] = ZVString("kept");
    RunScript(vql_Script_script_mystery_custom, self, {ZVRValue(3), ZVString("manor"), ZVString("t")});
    EXPECT_EQ(Number(RunVar("mystery_array", 3)), 6);
    EXPECT_EQ(Text(RunVar("quest_flavorb", 2)), "kept");
}

// Doom has no bounds and no ending of its own; a rise on the run also counts for the heiress.
TEST_F(MysteryFlowTest, TheDoomCounter) {
    struct Case {
        double doom, amount, onTheRun, doomAfter, heiressAdded;
    };
    const Case cases[] = {
        {10, 2, 1, 12, 2}, {10, 2, 0, 12, 0}, {99, 5, 0, 104, 0}, {1, -3, 1, -2, 0}, {10, 0, 1, 10, 0}};
    for (const Case& c : cases) {
        play.SetGlobal("doom", ZVRValue(c.doom));
        play.SetGlobal("status_ontherun", ZVRValue(c.onTheRun));
        play.SetGlobal("heiress", ZVArray({5, 0}));
        RunScript(vql_Script_doom_add, self, {ZVRValue(c.amount)});
        EXPECT_EQ(Global("doom"), c.doomAfter) << c.doom << " + " << c.amount;
        EXPECT_EQ(Number(play.GlobalAt("heiress", 0)), 5 + c.heiressAdded) << c.doom << " + " << c.amount;
    }
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::ending_doom).empty()) << "104 doom starts no ending by itself";
}

// What the end of a mystery pays as its solved screen opens: the difficulty's doom, the faith of
// the investigator who keeps it, the backstory that asks for one ending.
TEST_F(MysteryFlowTest, TheEndOfAMysterysRewards) {
    const int32_t eels = card_objects::q012_eels_END;
    play.SetGlobal("mystery_rested", ZVRValue(1));  // no rest's reason and stamina
    struct Difficulty {
        int level;
        double doomChange;
    };
    for (const Difficulty& d : {Difficulty{4, -5}, Difficulty{3, 0}, Difficulty{0, -4}}) {
        play.SetGlobal("difficulty", ZVRValue(d.level));
        play.SetGlobal("doom", ZVRValue(40));
        ASSERT_NE(Solve(eels, 0), nullptr);
        EXPECT_EQ(Global("doom"), 40 + d.doomChange) << "difficulty " << d.level;
    }
    play.SetGlobal("difficulty", ZVRValue(1));
    play.SetGlobal("char_portrait", ZVRValue(154));
    struct Faith {
        double faith, experience, reason;
    };
    for (const Faith& f :
         {Faith{-6, -10, 0}, Faith{-5, -5, 0}, Faith{0, 0, 0}, Faith{5, 10, 0}, Faith{6, 20, 1}}) {
        play.SetGlobal("gary_faith", ZVRValue(f.faith));
        play.SetGlobal("experience", ZVRValue(100));
        play.SetGlobal("sanity", ZVRValue(5));
        ASSERT_NE(Solve(eels, 0), nullptr);
        EXPECT_EQ(Global("experience"), 100 + f.experience) << "faith " << f.faith;
        EXPECT_EQ(Global("sanity"), 5 + f.reason) << "faith " << f.faith;
        EXPECT_EQ(Global("gary_faith"), f.faith + 3);
    }
    play.SetGlobal("char_portrait", ZVRValue(307));
    play.SetGlobal("backstory", ZVRValue(7));
    struct Ending {
        int32_t screen;
        int choice;
        bool penalty;
    };
    for (const Ending& e :
         {Ending{card_objects::q002_forest_END, 2, false}, Ending{card_objects::q002_forest_END, 0, true},
          Ending{card_objects::q004_coma_END, 1, false}, Ending{card_objects::q004_coma_END, 0, true},
          Ending{eels, 0, false}, Ending{eels, 1, true}}) {
        play.SetGlobal("doom", ZVRValue(40));
        const size_t logged = LogMessages(play).size();
        ASSERT_NE(Solve(e.screen, e.choice), nullptr);
        EXPECT_EQ(Global("doom"), 40 - 3 + (e.penalty ? 6 : 0)) << e.screen << " ending " << e.choice;
        std::vector<std::string> log = LogMessages(play);
        const std::string penaltyLine = Text(
            RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(163), play.Global("LOC_cha")}));
        const bool noted = log.size() > logged && std::find(log.begin() + static_cast<long>(logged),
                                                            log.end(), penaltyLine) != log.end();
        EXPECT_EQ(noted, e.penalty) << e.screen << " ending " << e.choice;
        for (int32_t screen : {card_objects::q002_forest_END, card_objects::q004_coma_END, eels})
            for (CInstance* instance : play.Instances(screen)) Destroy(instance);
    }
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// A solved screen as the player reads it: a one-page ending shows the summary and "end" at once;
// "end" books the experience (15 more with the side quest), the solved slot and the news.
TEST_F(MysteryFlowTest, TheSolvedScreensPagesAndClose) {
    // What the mystery's start left.
    play.SetGlobal("mystery_rested", ZVRValue(1));
    struct Case {
        double sidequest, god, experience, news;
    };
    for (const Case& c : {Case{0, 4, 30, 1}, Case{1, 4, 45, 1}, Case{0, 9, 30, 2}}) {
        play.SetGlobal("sidequest", ZVRValue(c.sidequest));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("chosen_mystery", ZVRValue(3));
        play.SetGlobal("experience", ZVRValue(0));
        play.SetGlobal("unread_status", ZVRValue(0));
        CInstance* screen = Solve(card_objects::q012_eels_END, 1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Text(play.Global("eels_b")), "yes");
        DrawnCalls drawn({"draw_text_ext"});
        play.Step();
        EXPECT_FALSE(Button("next")) << "one page";
        ASSERT_TRUE(Button("end"));
        const std::string page = drawn.TextAt(144, 151);
        EXPECT_NE(page.find("---"), std::string::npos) << "the summary on the first page: " << page;
        ASSERT_TRUE(PressButton("end"));
        EXPECT_TRUE(play.Instances(card_objects::q012_eels_END).empty());
        EXPECT_EQ(Global("experience"), c.experience);
        EXPECT_EQ(Global("unread_status"), c.news);
        EXPECT_EQ(Number(play.GlobalAt("mystery_solved", 3)), 1);
        EXPECT_EQ(Number(play.Var(play.Find(game_objects::mac_town), "visible")), 1);
        ZVGlobal(g_VAR_mystery_solved)[3] = 0;
        play.SetGlobal("eels_b", ZVString(""));
    }
    // The seaside's screen marks its one ending whatever the climax chose.
    play.SetGlobal("sidequest", ZVRValue(0));
    for (int choice : {1, 2, -1}) {
        play.SetGlobal("seaside_a", ZVString(""));
        CInstance* screen = Solve(card_objects::q013_seaside_END, choice);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Text(play.Global("seaside_a")), "yes") << "choice " << choice;
        Destroy(screen);
    }
    // A longer ending turns its pages with "next" and shows the summary on its last.
    CInstance* seaside = Solve(card_objects::q013_seaside_END, 0);
    ASSERT_NE(seaside, nullptr);
    EXPECT_EQ(Text(play.Global("seaside_a")), "yes");
    EXPECT_EQ(Number(play.Var(seaside, "quest_image")), 25);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(PressButton("next")) << page;
        EXPECT_EQ(Number(play.Var(seaside, "teraz")), page + 1);
    }
    play.Step();
    EXPECT_FALSE(Button("next"));
}

// A search of the forest's grid (the household's and the botany garden's differ only in their
// counter, threshold and place): only the pressed node searches; the last node, with the counter
// at 0, always finds the solution card; at or above the threshold a search finds nothing, marks
// the node and lowers the counter.
TEST_F(MysteryFlowTest, TheForestsSearchScreen) {
    play.SetVar(run, "quest_solution_card", ZVRValue(card_objects::q002_forest_end_normal));
    play.SetGlobal("mystery_map", ZVArray({ZVArray({}), ZVArray({false, true, true, true, true})}));
    play.Seed(3);
    struct Case {
        const char* pressed;
        double counter;
        bool searched, found;
        double counterAfter;
    };
    for (const Case& c : {Case{"2,3", 0, false, false, 0}, Case{"1,2", 0, true, true, 0},
                          Case{"1,2", 8, true, false, 7}, Case{"1,2", 11, true, false, 10}}) {
        ZVGlobal(g_VAR_mystery_trigger)[0] = c.counter;
        ZVGlobal(g_VAR_mystery_map)[1][2] = true;
        CInstance* card = CreateInstance(play, 0, 0, kPlainObject);
        play.SetVar(card, "thing_pressed", ZVString(c.pressed));
        const size_t overlays = play.Instances(game_objects::o_investigating).size(),
                     solutions = play.Instances(game_objects::o_investigating_ext).size();
        RunScript(vql_Script_script_q02_travel, card, {ZVString("1,2"), ZVRValue(1), ZVRValue(2)});
        EXPECT_EQ(play.Instances(game_objects::o_investigating_ext).size() - solutions, c.found ? 1u : 0u)
            << c.counter;
        EXPECT_EQ(play.Instances(game_objects::o_investigating).size() - overlays,
                  c.searched && !c.found ? 1u : 0u);
        EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 0)), c.counterAfter) << c.counter;
        EXPECT_EQ(Number(play.GlobalAt("mystery_map", 1, 2)), c.searched && !c.found ? 0 : 1) << c.counter;
        if (c.found) {
            EXPECT_EQ(Number(play.GlobalAt("investigation", 0)), card_objects::q002_forest_end_normal);
        }
        if (c.searched) {
            EXPECT_EQ(Global("location"), 5);
            if (!c.found) {
                const double step = Number(play.Var(run, "event_teraz"));
                EXPECT_TRUE(step >= 4 && step <= 6) << step;
            }
        }
    }
}

// The map card's place label follows the investigator's place; a code with no label keeps the last
// one. A town action switches on within its place's limit (one with backstory 10) and off always.
TEST_F(MysteryFlowTest, TheMapLabelAndTheTownActions) {
    play.SetVar(run, "special_location", ZVArray({ZVString("s"), 0, 0, ZVString("#special"), 0}));
    play.SetVar(self, "hour", ZVRValue(8));
    play.SetVar(self, "target_location", ZVRValue(1));
    struct Label {
        ZVRValue location;
        std::string label;
    };
    const std::string apartments = "#" + Text(RunScript(vql_Script_scrScript, g_GlobalObjects.global,
                                                        {ZVRValue(102), play.Global("LOC_hal")}));
    const std::string school = " " + Text(RunScript(vql_Script_scrScript, g_GlobalObjects.global,
                                                    {ZVRValue(96), play.Global("LOC_hal")}));
    for (const Label& l :
         {Label{ZVRValue(2), school}, Label{ZVRValue(9), apartments}, Label{ZVRValue(8), apartments},
          Label{ZVRValue(10), "#special"}, Label{ZVRValue(99), "#special"}}) {
        play.SetVar(self, "my_location", l.location);
        RunScript(vql_Script_script_map_timelocation, self);
        EXPECT_EQ(Text(play.Var(self, "locname")), l.label) << Number(l.location);
    }
    // Past 23 the card's clock wraps into the card's next day; the run's day is not the card's.
    play.SetVar(self, "day", ZVRValue(3));
    play.SetVar(self, "hour", ZVRValue(25));
    RunScript(vql_Script_script_map_timelocation, self);
    EXPECT_EQ(Number(play.Var(self, "hour")), 1);
    EXPECT_EQ(Number(play.Var(self, "day")), 4);
    EXPECT_EQ(Text(play.Var(self, "jednostka")), "am");
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    struct Action {
        double backstory;
        int slot;
        std::vector<int> after;
    };
    play.SetGlobal("townaction", ZVArray({ZVArray({1, 1, 0, 0})}));
    for (const Action& a :
         {Action{0, 2, {1, 1, 0, 0}}, Action{0, 0, {0, 1, 0, 0}}, Action{0, 2, {0, 1, 1, 0}},
          Action{10, 0, {0, 1, 1, 0}}, Action{10, 1, {0, 0, 1, 0}}, Action{10, 3, {0, 0, 1, 0}}}) {
        play.SetGlobal("backstory", ZVRValue(a.backstory));
        RunScript(vql_Script_script_mapactions, self, {ZVRValue(0), ZVRValue(a.slot)});
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(Number(play.GlobalAt("townaction", 0, s)), a.after[static_cast<size_t>(s)])
                << "slot " << a.slot << " backstory " << a.backstory;
    }
}

// Mystery 13's cave card: its first page leads on without starting the fight in the same press;
// the second page's picture plays up to its last frame and rests there.
TEST_F(MysteryFlowTest, TheCaveCardsPages) {
    CInstance* cave = CreateInstance(play, 0, 0, card_objects::q013_cave);
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(Text(ZVRValue(play.Var(cave, "quest_name")[0])), Text(Book("trn_mystery13_end", 0)));
    EXPECT_EQ(Number(ZVRValue(play.Var(cave, "quest_back")[1])), 5) << "one button";
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(Number(play.Var(cave, "teraz")), 1);
    EXPECT_TRUE(play.Instances(card_objects::nenm_082_meathorror).empty()) << "not in the same press";
    play.Step(60);
    EXPECT_NEAR(Number(ZVRValue(play.Var(cave, "quest_image")[1])), 31.6, 1e-9);
    EXPECT_FALSE(Button("option2"));
}

// Mystery 14's mortuary card offers its second fight only when the side quest was done as it
// opened.
TEST_F(MysteryFlowTest, TheMortuaryCardsSecondFight) {
    for (double done : {0, 1}) {
        play.SetGlobal("sidequest_completed", ZVRValue(done));
        CInstance* mortuary = CreateInstance(play, 0, 0, card_objects::q014_mortuary);
        ASSERT_NE(mortuary, nullptr);
        play.SetGlobal("sidequest_completed", ZVRValue(1 - done));
        ASSERT_TRUE(PressButton("option1"));
        EXPECT_EQ(Number(play.Var(mortuary, "teraz")), 1);
        play.Step(2);
        EXPECT_EQ(Button("option2").has_value(), done == 1) << done;
        Destroy(mortuary);
    }
}
