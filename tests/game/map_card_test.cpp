// The map cards as a player meets them in a started run: the mystery's map card step by step to
// its climax, the progress tip of the first card and its text, the endless card's cycle and
// rewards, every controller's way to its place, and the school mystery's own screens to its ending.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kEndlessController = 96;
// An object of the data set without events of its own: what the tests' decks deal.
constexpr int32_t kEventlessCard = 190;  // omenu_back

class MapCardTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Investigator 1, old god 4: no start grant, no gaze.
        ASSERT_TRUE(StartRun(7, 1, 4));
        run = play.Find(game_objects::overload);
        // No extra card in place of a location's own: the demo build deals none.
        play.SetGlobal("paxdemo", ZVRValue(1));
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // The big curtains of the last hand-over closed.
    void CurtainsClosed() {
        ASSERT_TRUE(
            WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain"));
    }
    // Investigates `location` on the open map card; the dealt card is left at once, back to the
    // mystery's place. Answers the new map card.
    CInstance* VisitAndReturn(int location) {
        CurtainsClosed();
        CInstance* dealt = Investigate(location, kEventlessCard);
        if (dealt == nullptr) return nullptr;
        Destroy(dealt);
        return ReturnToMysteryPlace();
    }
    double RunVar(const char* name) const { return Number(play.Var(run, name)); }
    double Global(const char* name) const { return Number(play.Global(name)); }
    double CardVar(CInstance* card, const char* name) const { return Number(play.Var(card, name)); }

    CInstance* run = nullptr;
};

// Mystery 13 on its map card: each step's place advances the mystery, a wrong place does not; the
// card points at the next step's place, and at the last step its "end" opens the cave card.
TEST_F(MapCardTest, TheSeasideMysteryStepByStepToItsClimax) {
    ASSERT_NE(StartMystery(card_objects::o_quest_013_seaside), nullptr);
    CInstance* card = PassMysteryIntro();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(play.Instances(game_objects::o_card_map).size(), 1u) << "one map card";
    const double steps = RunVar("event_max");
    ASSERT_EQ(steps, 8);
    // A wrong place: the school is no step of the seaside mystery's first.
    ASSERT_NE(Number(play.Var(run, "mystery_array")[1]), 2);
    card = VisitAndReturn(2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(RunVar("event_teraz"), 0) << "a wrong place does not advance";
    for (int step = 0; step < steps - 1; ++step) {
        const double target = CardVar(card, "target_location");
        EXPECT_EQ(target, Number(play.Var(run, "mystery_array")[step + 1])) << "step " << step;
        EXPECT_EQ(CardVar(card, "quest_progress"), step);
        card = VisitAndReturn(static_cast<int>(target));
        ASSERT_NE(card, nullptr) << "step " << step;
        EXPECT_EQ(RunVar("event_teraz"), step + 1);
    }
    // The last step: the target is the table's entry past it, and the page shows the solution.
    EXPECT_EQ(CardVar(card, "quest_progress"), steps - 1);
    EXPECT_EQ(Text(play.Var(card, "target_location")), Text(play.Var(run, "mystery_array")[8]));
    CurtainsClosed();
    ASSERT_TRUE(PressButton("end"));
    EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
    EXPECT_EQ(play.Instances(card_objects::q013_cave).size(), 1u);
}

// The first card of a mystery explains its progress while the tip is due; the first card after
// the mystery has advanced puts the tip away for good. The mystery's own place, location 10,
// stands as no place on the card.
TEST_F(MapCardTest, TheProgressTipAndTheMysterysOwnPlace) {
    play.SetGlobal("mystery_tip", ZVRValue(true));
    ASSERT_NE(StartMystery(kControllers[3]), nullptr);
    CInstance* card = PassMysteryIntro();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(play.Var(card, "info_progress").Kind() == VALUE_BOOL &&
                ZVBool(play.Var(card, "info_progress")));
    play.Step(2);
    ASSERT_TRUE(Button("progress back").has_value()) << "the tip's page stands";
    // Its text: challenge text 179 (178 is the hospital mystery's), a text of the table.
    ASSERT_GE(Number(CallBuiltinKept("ds_grid_height", {play.Global("LOC_chl")})), 179)
        << "the challenge table holds text 179";
    const ZVRValue tip =
        RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(179), play.Global("LOC_chl")});
    {
        DrawnCalls drawn({"draw_text_ext"});
        drawn.From(card);
        play.Step();
        EXPECT_EQ(drawn.TextAt(146, 118), Text(tip));
    }
    // Mystery 3's first step is downtown.
    card = VisitAndReturn(1);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(ZVBool(play.Var(card, "info_progress")));
    EXPECT_FALSE(ZVBool(play.Global("mystery_tip")));
    // Back at the first step with the tip put away: no tip.
    play.SetVar(run, "event_teraz", ZVRValue(0));
    Destroy(card);
    play.SetGlobal("location", ZVRValue(10));
    card = ReturnToMysteryPlace();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(ZVBool(play.Var(card, "info_progress")));
    EXPECT_EQ(CardVar(card, "my_location"), 0) << "location 10 stands as no place";
}

// Endless play: each card draws a target; ten investigations there bring a reward on the next card,
// granted once by one press, and the next one is due ten later; 30, 40 and 50 unlock their
// achievements, each once.
TEST_F(MapCardTest, TheEndlessCardsRewardsAndAchievements) {
    play.SetGlobal("endless_mode", ZVRValue(1));
    ASSERT_NE(StartMystery(kEndlessController), nullptr);
    CInstance* card = PassMysteryIntro();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->i_objectindex, game_objects::o_card_map_endless);
    EXPECT_EQ(RunVar("event_max"), 99);
    EXPECT_EQ(Global("target_endless"), 10);
    for (int visit = 0; visit < 10; ++visit) {
        EXPECT_EQ(CardVar(card, "bonus"), 0) << "visit " << visit;
        EXPECT_EQ(CardVar(card, "target_location"), CardVar(card, "loc_01"));
        card = VisitAndReturn(ZVInt(play.Var(card, "loc_01")));
        ASSERT_NE(card, nullptr) << "visit " << visit;
        ASSERT_EQ(card->i_objectindex, game_objects::o_card_map_endless);
    }
    EXPECT_EQ(Global("endless_progress"), 10);
    const double kind = CardVar(card, "bonus");
    EXPECT_TRUE(kind == 1 || kind == 2) << kind;
    EXPECT_EQ(Global("target_endless"), 20);
    // One press, one reward: the fourth option lowers doom by 5 whatever the kind.
    const double doom = Global("doom");
    CurtainsClosed();
    ASSERT_TRUE(PressButton("option4"));
    EXPECT_EQ(CardVar(card, "bonus"), 0);
    EXPECT_EQ(Global("doom"), doom - 5);
    EXPECT_FALSE(Button("option1").has_value()) << "the panel is gone";
    // A visit elsewhere counts nothing.
    const int elsewhere = ZVInt(play.Var(card, "loc_01")) == 1 ? 2 : 1;
    card = VisitAndReturn(elsewhere);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Global("endless_progress"), 10);
    EXPECT_EQ(CardVar(card, "bonus"), 0);
    // Further on: the achievements of 30, 40 and 50, each unlocked by the first card that finds it.
    struct Case {
        int progress, entry;
    };
    const std::string unlocked = Text(play.Var(play.Find(game_objects::_transl), "trnsl_add_library")[11]);
    auto unlocks = [&](const std::vector<std::string>& messages) {
        return std::count(messages.begin(), messages.end(), unlocked);
    };
    for (const Case& c : {Case{30, 2}, Case{40, 3}, Case{50, 4}}) {
        play.SetGlobal("endless_progress", ZVRValue(c.progress - 1));
        play.SetGlobal("target_endless", ZVRValue(c.progress + 10));
        NewLogMessages log(play);
        card = VisitAndReturn(ZVInt(play.Var(card, "loc_01")));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Global("endless_progress"), c.progress);
        EXPECT_EQ(Text(ZVRValue(play.Global("achiev")[9][c.entry])), "yes") << c.progress;
        EXPECT_EQ(unlocks(log.Take()), 1) << c.progress;
        // The next card at the same progress finds the cell taken.
        const int other = ZVInt(play.Var(card, "loc_01")) == 1 ? 2 : 1;
        card = VisitAndReturn(other);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Global("endless_progress"), c.progress);
        EXPECT_EQ(unlocks(log.Take()), 0) << c.progress;
    }
}

// Every controller made by its index reaches its place: the map card, or its own screen, which a
// visit left as a card is left opens again; the map
// card's mysteries open their climax card at the last step, whose first presses lead to the
// mystery's next stage: its solved screen, its fight or its next scene.
TEST_F(MapCardTest, EveryControllerReachesItsPlace) {
    struct Case {
        int mystery;
        int32_t screen;
        int32_t reached;                  // where the climax card's presses lead, 0 for no climax here
        const char* presses = "option1";  // the climax card's buttons pressed in turn ("wait": its fade-in)
        double choice = 0;                // and the outcome recorded then (kUnwritten: the card writes none)
    };
    constexpr int kFadeIn = 50;
    constexpr double kUnwritten = -1;
    const Case cases[] = {
        {1, game_objects::o_card_map, card_objects::nenm_015_janitorboss},
        {2, game_objects::o_card_map, card_objects::q002_forest_END},
        {3, game_objects::o_card_map, card_objects::q003_abnormal_vent, "continue"},
        {4, game_objects::o_card_map, card_objects::q004_coma_END, "option1 option1"},
        {5, game_objects::o_card_map, card_objects::q005_household_end_cave, "continue"},
        {6, game_objects::o_card_map, card_objects::q006_endinga, "wait option1 option1", 1},
        {7, game_objects::q007_map, 0},
        {8, game_objects::q008_map, 0},
        {9, game_objects::o_card_map, card_objects::q009_toilet},
        {10, game_objects::q010_map, 0},
        {11, game_objects::q011_map, 0},
        {12, game_objects::o_card_map, card_objects::q012_eels_END, "run", 2},
        {13, game_objects::o_card_map, 0},
        {14, game_objects::o_card_map, 0},
        {15, game_objects::o_card_map, card_objects::q015_ramen_END, "option1 option1", 1},
        {16, game_objects::o_pax_map, 0},
        {17, game_objects::q017_pax02_map, 0},
        {18, game_objects::q018_map, 0},
        {19, game_objects::o_card_map, card_objects::nenm_062_shirothegardener, "option1 option1",
         kUnwritten},
        {20, game_objects::o_card_map, card_objects::q020_bulletin_endnormal, "no wait wait wait b_end", 2},
        {21, game_objects::o_velda_map, 0},
        {22, game_objects::o_card_map, card_objects::nenm_089_gorystudent, "option1 option1"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(StartMystery(kControllers[c.mystery]), nullptr) << "mystery " << c.mystery;
        CInstance* screen = PassMysteryIntro();
        ASSERT_NE(screen, nullptr) << "mystery " << c.mystery;
        EXPECT_EQ(screen->i_objectindex, c.screen) << "mystery " << c.mystery;
        if (c.screen != game_objects::o_card_map) {
            // A mystery's own screen: a visit left as a dealt card is left opens it again.
            Destroy(screen);
            CInstance* again = ReturnToMysteryPlace();
            ASSERT_NE(again, nullptr) << "mystery " << c.mystery;
            EXPECT_EQ(again->i_objectindex, c.screen) << "mystery " << c.mystery;
            for (CInstance* open : play.Instances(c.screen)) Destroy(open);
            continue;
        }
        if (c.reached == 0) {
            Destroy(screen);
            continue;
        }
        // At the last step the map card's "end" opens the climax card.
        play.SetVar(run, "event_teraz", ZVRValue(RunVar("event_max") - 1));
        Destroy(screen);
        screen = ReturnToMysteryPlace();
        ASSERT_NE(screen, nullptr) << "mystery " << c.mystery;
        CurtainsClosed();
        const double card = RunVar("quest_solution_card");
        ASSERT_TRUE(PressButton("end")) << "mystery " << c.mystery;
        ASSERT_EQ(play.Instances(static_cast<int32_t>(card)).size(), 1u) << "mystery " << c.mystery;
        std::istringstream presses(c.presses);
        for (std::string press; presses >> press;) {
            if (press == "wait") {
                play.Step(kFadeIn);
                continue;
            }
            ASSERT_TRUE(PressButton(press)) << "mystery " << c.mystery << ", " << press;
        }
        EXPECT_EQ(play.Instances(c.reached).size(), 1u) << "mystery " << c.mystery;
        if (c.choice != kUnwritten) {
            EXPECT_EQ(Global("mystery_end_choice"), c.choice) << "mystery " << c.mystery;
        }
        for (CInstance* end : play.Instances(c.reached)) Destroy(end);
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The school mystery on its own screen: every visit counts its timer, the eighth ends it on its
// ending screen, which gives the scissors and records the ending; a first click shows the whole
// text, the second opens the solved screen.
TEST_F(MapCardTest, TheSchoolMysteryEndsOnItsOwnScreen) {
    play.SetGlobal("paxdemo", ZVRValue(0));
    ASSERT_NE(StartMystery(kControllers[7]), nullptr);
    CInstance* screen = PassMysteryIntro();
    ASSERT_NE(screen, nullptr);
    size_t rows = 0;
    for (int visit = 1; visit < 8; ++visit) {
        rows = play.Instances(game_objects::o_item_small).size();
        ASSERT_EQ(screen->i_objectindex, game_objects::q007_map) << "visit " << visit;
        EXPECT_EQ(Global("mystery_timer"), visit);
        // The visit ends as a dealt card that is left ends it.
        Destroy(screen);
        screen = ReturnToMysteryPlace();
        ASSERT_NE(screen, nullptr);
    }
    ASSERT_EQ(screen->i_objectindex, game_objects::o_quest_007_end) << "the eighth visit";
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    EXPECT_EQ(Text(play.Global("school_b")), "yes");
    EXPECT_EQ(play.Instances(game_objects::o_item_small).size(), rows + 1) << "the scissors' card";
    // A click while the text types shows it whole.
    play.SetVar(screen, "characters", ZVRValue(0));
    PressAt(256, 144);
    EXPECT_EQ(Number(play.Var(screen, "characters")), Number(play.Var(screen, "length")));
    EXPECT_TRUE(play.Instances(card_objects::q007_school_END).empty());
    PressAt(256, 144);
    EXPECT_TRUE(play.Instances(game_objects::o_quest_007_end).empty());
    EXPECT_EQ(play.Instances(card_objects::q007_school_END).size(), 1u);
}
}  // namespace
