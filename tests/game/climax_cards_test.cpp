// The mysteries' climax cards as a player meets them in a started run: each mystery's controller
// made by its index sets its globals, the card is created where the mystery creates it, and the
// presses go to the buttons' places; the janitor's way out, the forest's acid, the sailor's fade,
// the school's good ending, the eels' ally and the ramen's meat; then every card of mysteries 1 to
// 22 on to its solved screen or its fight.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
// An object of the data set without events (omenu_back): the self a grant is run on.
constexpr int32_t kPlainObject = 190;
// Ally cards: two on the second timeline's list (Kazumi, Junko) and one off it (the attack dog).
constexpr int32_t kKazumi = 510, kJunko = 509, kAttackDog = 521;

class ClimaxCardsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_TRUE(StartRun(7, 1, 4));
        play.SetGlobal("paxdemo", ZVRValue(0));
    }
    double Global(const char* name) { return Number(play.Global(name)); }
    ZVRValue Book(const char* record, int i) {
        return ZVRValue(play.Var(play.Find(game_objects::_transl), record)[i]);
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // Mystery `mystery` started and its intro passed, as the board starts it: the controller's
    // globals set; the place it opens put away.
    bool Started(int mystery) {
        if (StartMystery(kControllers[mystery]) == nullptr) return false;
        CInstance* place = PassMysteryIntro();
        if (place == nullptr) return false;
        Destroy(place);
        return WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain");
    }
    // `card` created at (0, 0), as its creator makes it.
    CInstance* Card(int32_t card) { return CreateInstance(play, 0, 0, card); }
    // `count` item cards of `item` in the investigator's hands.
    void Carry(int32_t item, int count) {
        CInstance* granter = CreateInstance(play, 0, 0, kPlainObject);
        for (int k = 0; k < count; ++k) RunScript(vql_Script_newcard_item, granter, {ZVRValue(item)});
        Destroy(granter);
        play.Step(2);
    }
    // The item cards (or ally cards) held whose name is element 0 of `record`.
    size_t Carried(const char* record, int32_t cards = game_objects::o_item_small) {
        const std::string name = Text(Book(record, 0));
        size_t n = 0;
        for (CInstance* card : play.Instances(cards))
            if (Text(play.Var(card, "spell_name")) == name) ++n;
        return n;
    }
    double Page(CInstance* card) { return Number(play.Var(card, "teraz")); }
};

// The janitor's card: without the status only the fight; with it "option2" leads through pages 1
// and 2 without a fight, and the solved screen receives 3.
TEST_F(ClimaxCardsTest, TheJanitorsWayOutNeedsTheStatus) {
    ASSERT_TRUE(Started(1));
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::overload), "quest_solution_card")),
              card_objects::q001_janitor_end_normal);
    play.SetGlobal("status_insmasulook", ZVRValue(0));
    CInstance* card = Card(card_objects::q001_janitor_end_normal);
    ASSERT_NE(card, nullptr);
    play.Step(2);
    EXPECT_FALSE(Button("option2").has_value()) << "the fight only";
    EXPECT_EQ(Number(ZVRValue(play.Var(card, "quest_back")[0])), 5);
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::nenm_015_janitorboss).size(), 1u);
    EXPECT_TRUE(play.Instances(card_objects::q001_janitor_end_normal).empty());
    EXPECT_EQ(Global("mystery_end_choice"), 0);
    for (CInstance* boss : play.Instances(card_objects::nenm_015_janitorboss)) Destroy(boss);

    play.SetGlobal("status_insmasulook", ZVRValue(1));
    card = Card(card_objects::q001_janitor_end_normal);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(PressButton("option2"));
    EXPECT_EQ(Page(card), 1);
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(Page(card), 2) << "one press, one page";
    EXPECT_EQ(Text(ZVRValue(play.Var(card, "quest_name")[2])), Text(Book("trn_mystery01_end_normal", 6)));
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::q001_janitor_END).size(), 1u);
    EXPECT_TRUE(play.Instances(card_objects::nenm_015_janitorboss).empty()) << "no fight on the way out";
    EXPECT_EQ(Global("mystery_end_choice"), 3);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The second timeline's ally way: one listed ally is taken, with 2 reason; the other listed one
// and an ally off the list stay; the solved screen receives 4.
TEST_F(ClimaxCardsTest, TheSecondTimelineTakesOneListedAlly) {
    ASSERT_TRUE(Started(1));
    play.SetGlobal("my_timeline", ZVRValue(1));
    CInstance* granter = CreateInstance(play, 0, 0, kPlainObject);
    for (int32_t ally : {kKazumi, kAttackDog, kJunko})
        RunScript(vql_Script_newcard_ally_ext, granter, {ZVRValue(ally)});
    Destroy(granter);
    ASSERT_TRUE(WaitFor([&] { return Global("allies") == 3; }, "the allies joined"));
    ASSERT_EQ(Carried("ally02", game_objects::o_perk_small), 1u);
    const double sanity = Global("sanity");
    CInstance* card = Card(card_objects::q001_janitor_endhalloween);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(PressButton("option2"));
    ASSERT_TRUE(PressButton("option2")) << "the ally option, with allies other than Kana";
    EXPECT_EQ(Page(card), 2);
    play.Step(2);
    EXPECT_EQ(Carried("ally01", game_objects::o_perk_small) + Carried("ally02", game_objects::o_perk_small),
              1u)
        << "one listed ally only";
    EXPECT_EQ(Carried("ally12", game_objects::o_perk_small), 1u) << "not on the list";
    EXPECT_EQ(Global("sanity"), sanity - 2);
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::q001_janitor_END).size(), 1u);
    EXPECT_EQ(Global("mystery_end_choice"), 4);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The forest card: without acid page 1 has one button; with two cans "option2" there gives the
// tapes and takes every can.
TEST_F(ClimaxCardsTest, TheForestsAcidTakesEveryCan) {
    ASSERT_TRUE(Started(2));
    for (int cans : {0, 2}) {
        Carry(card_objects::itm_071_canofacid, cans);
        ASSERT_EQ(Carried("trnsl_canofacid"), static_cast<size_t>(cans));
        CInstance* card = Card(card_objects::q002_forest_end_normal);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(PressButton("option2"));
        EXPECT_EQ(Page(card), 1) << cans;
        play.Step(2);
        EXPECT_EQ(Button("option2").has_value(), cans > 0) << cans;
        if (cans == 0) {
            Destroy(card);
            continue;
        }
        ASSERT_TRUE(PressButton("option2"));
        EXPECT_EQ(play.Instances(card_objects::q002_forest_END).size(), 1u);
        EXPECT_EQ(Global("mystery_end_choice"), 2);
        play.Step(2);
        EXPECT_EQ(Carried("trnsl_canofacid"), 0u) << "every can";
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The household's cave card: with a light the dial turns by "up" and "down" without bounds; back
// on page 0 one step off its target both ways stay; on its target the only option starts the
// fight.
TEST_F(ClimaxCardsTest, TheCaveDialTunesTheWayToTheFight) {
    ASSERT_TRUE(Started(5));
    play.SetGlobal("mystery_trigger", ZVArray({0, 2}));
    play.SetGlobal("item_torch", ZVRValue(1));
    CInstance* cave = Card(card_objects::q005_household_end_cave);
    ASSERT_NE(cave, nullptr);
    ASSERT_TRUE(PressButton("option2"));
    EXPECT_EQ(Number(play.Var(cave, "special")), 1) << "the dial live with a light";
    for (const char* step : {"down", "up", "up"}) ASSERT_TRUE(PressButton(step)) << step;
    EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 0)), 1);
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(Page(cave), 0);
    play.Step(2);
    EXPECT_TRUE(Button("option2").has_value()) << "one step off: untuned";
    ASSERT_TRUE(PressButton("option2"));
    ASSERT_TRUE(PressButton("up"));
    ASSERT_TRUE(PressButton("option1"));
    play.Step(2);
    EXPECT_FALSE(Button("option2").has_value()) << "tuned: the fight only";
    EXPECT_EQ(Text(ZVRValue(play.Var(cave, "quest_button")[0][1])), Text(Book("trn_mystery05_ending", 8)));
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::nenm_050_ootarutheinnercoil).size(), 1u);
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The coma card: without dust of seeing one way, to the solved screen at a price in reason; with
// two dust cards the second way uses up both and leads to the fight.
TEST_F(ClimaxCardsTest, TheComaCardsDustUsesUpEveryCard) {
    ASSERT_TRUE(Started(4));
    CInstance* card = Card(card_objects::q004_coma_end_normal);
    ASSERT_NE(card, nullptr);
    play.Step(2);
    EXPECT_FALSE(Button("option2").has_value()) << "no dust, one way";
    const double sanity = Global("sanity");
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::q004_coma_END).size(), 1u);
    EXPECT_LT(Global("sanity"), sanity) << "the reason the way costs";
    for (CInstance* end : play.Instances(card_objects::q004_coma_END)) Destroy(end);

    Carry(card_objects::itm_041_dustofseeing, 2);
    ASSERT_EQ(Carried("trnsl_dustofseeing"), 2u);
    card = Card(card_objects::q004_coma_end_normal);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(PressButton("option2"));
    EXPECT_EQ(Page(card), 2);
    play.Step(2);
    EXPECT_EQ(Carried("trnsl_dustofseeing"), 0u) << "every dust card";
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::nenm_018_dreamdevourer).size(), 1u);
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The sailor's mid card: a press while it fades in waits, and acts at the first frame that allows
// it; the second press hands over to the closing card, which starts where the side quest leads.
TEST_F(ClimaxCardsTest, TheSailorsMidCardWaitsForItsFade) {
    ASSERT_TRUE(Started(6));
    play.SetGlobal("sidequest_completed", ZVRValue(0));
    CInstance* card = Card(card_objects::q006_mid_end);
    ASSERT_NE(card, nullptr);
    play.Step(2);
    const auto button = Button("option1");
    ASSERT_TRUE(button.has_value());
    PressAt(button->CentreX(), button->CentreY());
    EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "option1") << "the press kept";
    EXPECT_EQ(Page(card), 0) << "not while it fades in";
    int frame = 3;
    while (Page(card) == 0 && frame < 80) {
        EXPECT_LT(Number(play.Var(card, "alfa")), 1 + 1e-9);
        play.Step(1);
        ++frame;
    }
    EXPECT_EQ(Page(card), 1);
    EXPECT_NEAR(Number(play.Var(card, "alfa")), 1, 1e-9) << "at the first frame the fade allows";
    EXPECT_LE(frame, 53);
    ASSERT_TRUE(PressButton("option1"));
    CInstance* closing = play.Find(card_objects::q006_endinga);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(Page(closing), 1) << "the side quest not done";
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The school's good ending: "yes" already while it shows; "continue" opens the solved screen.
TEST_F(ClimaxCardsTest, TheSchoolsGoodEndingIsRecordedAtOnce) {
    ASSERT_TRUE(Started(7));
    play.SetGlobal("school_a", ZVString(""));
    CInstance* ending = Card(card_objects::q007_goodending);
    ASSERT_NE(ending, nullptr);
    play.Step(2);
    EXPECT_EQ(Text(play.Global("school_a")), "yes");
    ASSERT_TRUE(PressButton("continue"));
    EXPECT_EQ(play.Instances(card_objects::q007_school_END).size(), 1u);
    EXPECT_EQ(Global("mystery_end_choice"), 0);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Mystery 12's card gives Kana once, on the way to page 1; the closing press gives nothing more.
TEST_F(ClimaxCardsTest, TheEelsCardGivesItsAllyOnce) {
    ASSERT_TRUE(Started(12));
    play.SetGlobal("mystery_end_choice", ZVRValue(0));
    CInstance* card = Card(card_objects::q012_eels_endnormal);
    ASSERT_NE(card, nullptr);
    const size_t kana = Carried("ally24", game_objects::o_perk_small);
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(Page(card), 1);
    EXPECT_EQ(Global("kana_eyes"), 1);
    EXPECT_EQ(Carried("ally24", game_objects::o_perk_small), kana + 1) << "Kana's card";
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::q012_eels_END).size(), 1u);
    play.Step(2);
    EXPECT_EQ(Carried("ally24", game_objects::o_perk_small), kana + 1) << "once";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Mystery 15's second choice gives up every smelly meat carried.
TEST_F(ClimaxCardsTest, TheRamenCardTakesEverySmellyMeat) {
    ASSERT_TRUE(Started(15));
    Carry(card_objects::itm_074_smellymeat, 2);
    ASSERT_EQ(Carried("trnsl_smellymeat"), 2u);
    CInstance* card = Card(card_objects::q015_ramen_endnormal);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(PressButton("option2"));
    EXPECT_EQ(Page(card), 2);
    EXPECT_EQ(Global("mystery_end_choice"), 0);
    play.Step(2);
    EXPECT_EQ(Carried("trnsl_smellymeat"), 0u);
    ASSERT_TRUE(PressButton("option1"));
    EXPECT_EQ(play.Instances(card_objects::q015_ramen_END).size(), 1u);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Every climax card of mysteries 1 to 22, created by index with its controller's globals, reaches
// its solved screen, its fight or its next scene by presses at its buttons, with no script error.
// The festival's three climax screens and the bulletin board's pre-boss scene are among them.
// (Mysteries 8, 11, 16, 17 and 21 end on their own screens; the slit ending restarts the game.)
TEST_F(ClimaxCardsTest, EveryClimaxCardReachesItsEnd) {
    constexpr double kUnwritten = -1, kTheBosses = -2;
    constexpr int kFadeIn = 50;
    struct Row {
        int mystery;
        int32_t card;
        std::vector<std::pair<const char*, double>> globals;
        const char* presses;  // buttons by id; "@x,y" a press at a room position; "wait" the fade-in
        int32_t reached;
        double choice;  // kUnwritten: the way leaves the value as it found it; kTheBosses: the boss sets it
    };
    const Row rows[] = {
        {1,
         card_objects::q001_janitor_end_normal,
         {{"status_insmasulook", 1}},
         "option2 option1 option1",
         card_objects::q001_janitor_END,
         3},
        {1,
         card_objects::q001_janitor_endhalloween,
         {{"my_timeline", 1}},
         "option2 option1 option1",
         card_objects::q001_janitor_END,
         4},
        {1,
         card_objects::q001_janitor_endnormal,
         {{"mystery_end_choice", 2}},
         "option1",
         card_objects::q001_janitor_END,
         2},
        {2, card_objects::q002_forest_end_normal, {}, "option2 option1", card_objects::q002_forest_END, 1},
        {3,
         card_objects::q003_abnormal_end_normal,
         {{"my_timeline", 1}},
         "continue",
         card_objects::nenm_070_centcrawler,
         kUnwritten},
        {3, card_objects::q003_abnormal_vent, {}, "@256,144 next", card_objects::q003_abnormal_END, 0},
        {4,
         card_objects::q004_coma_end_normal,
         {{"item_dustofseeing", 1}},
         "option2 option1",
         card_objects::nenm_018_dreamdevourer,
         1},
        {5,
         card_objects::q005_household_end_normal,
         {},
         "continue",
         card_objects::q005_household_end_cave,
         0},
        {5, card_objects::q005_household_end_cave, {}, "option1", card_objects::q005_household_END, 2},
        {5,
         card_objects::q005_household_endnormal,
         {{"mystery_end_choice", 1}},
         "option1",
         card_objects::q005_household_END,
         1},
        {6,
         card_objects::q006_mid_end,
         {{"sidequest_completed", 1}},
         "wait option1 option1",
         card_objects::q006_endinga,
         0},
        {6,
         card_objects::q006_endinga,
         {{"my_timeline", 1}},
         "option1",
         card_objects::nenm_071_thessepingapostle,
         2},
        {7, card_objects::q007_goodending, {}, "continue", card_objects::q007_school_END, 0},
        {9, card_objects::q009_crimson_endnormal, {}, "option1", card_objects::q009_toilet, 0},
        {9,
         card_objects::q009_toilet,
         {{"sidequest_completed", 1}},
         "wait @87,248 wait @255,248",
         card_objects::nenm_024_akamanto,
         kTheBosses},
        {10, card_objects::q010_endcaptured, {}, "option1", card_objects::q010_factory, kUnwritten},
        {10, game_objects::q010_endinga, {}, "@256,144 @256,144", game_objects::q010_END, 0},
        {10, card_objects::q010_endingb, {}, "option1", game_objects::q010_END, 1},
        {12,
         card_objects::q012_eels_endnormal,
         {{"mystery_end_choice", 1}},
         "option1 option1",
         card_objects::q012_eels_END,
         1},
        {13, card_objects::q013_cave, {}, "option1 option1", card_objects::nenm_082_meathorror, 0},
        {14,
         card_objects::q014_mortuary,
         {{"sidequest_completed", 1}},
         "option1 option2",
         card_objects::nenm_084_unfinishedchild,
         0},
        {15, card_objects::q015_ramen_endnormal, {}, "option1 option1", card_objects::q015_ramen_END, 1},
        {18,
         card_objects::q018_ending,
         {{"mystery_end_choice", 2}},
         "option1 option1",
         card_objects::q018_vigil_END,
         2},
        {19,
         card_objects::q019_botany_preboss,
         {},
         "option1 option1",
         card_objects::nenm_062_shirothegardener,
         kUnwritten},
        {20,
         card_objects::q020_bulletin_preboss,
         {},
         "no wait wait wait b_end",
         card_objects::q020_bulletin_endnormal,
         2},
        {20,
         card_objects::q020_bulletin_endnormal,
         {{"mystery_end_choice", 2}},
         "option1 option1",
         card_objects::q020_bulletin_END,
         2},
        {22,
         card_objects::q022_teacher_end_normal,
         {},
         "option1 option1",
         card_objects::nenm_089_gorystudent,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mystery " << row.mystery << ", card " << row.card);
        ASSERT_TRUE(Started(row.mystery));
        play.SetGlobal("my_timeline", ZVRValue(0));
        play.SetGlobal("sidequest_completed", ZVRValue(0));
        play.SetGlobal("mystery_trigger", ZVArray({1, 2}));  // the household's dial off its target
        for (const auto& [name, value] : row.globals) play.SetGlobal(name, ZVRValue(value));
        const double before = Global("mystery_end_choice");
        ASSERT_NE(Card(row.card), nullptr);
        std::istringstream presses(row.presses);
        for (std::string press; presses >> press;) {
            if (press == "wait") {
                play.Step(kFadeIn);
            } else if (press[0] == '@') {
                const size_t comma = press.find(',');
                PressAt(std::stod(press.substr(1, comma - 1)), std::stod(press.substr(comma + 1)));
                play.Step(2);
            } else {
                ASSERT_TRUE(PressButton(press)) << press;
            }
        }
        ASSERT_TRUE(WaitFor([&] { return !play.Instances(row.reached).empty(); }, "the card's end"));
        if (row.choice != kTheBosses) {
            EXPECT_EQ(Global("mystery_end_choice"), row.choice == kUnwritten ? before : row.choice);
        }
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        for (int32_t left : {row.reached, row.card})
            for (CInstance* instance : play.Instances(left)) Destroy(instance);
        play.Step(2);
    }
}

}  // namespace
