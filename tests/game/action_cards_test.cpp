// The town's location action cards as a player meets them: opened from the mystery's map card by
// the place's action button; the rest's amounts, the library's doom ending, study and research,
// the patrol car, the preparation's costs, the gossip spot's talks.
#include <algorithm>
#include <string>
#include <vector>

#include "game/actioncards/actioncards.h"
#include "game/tables/card_objects.gen.h"
#include "game/townmap/townmap.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kRest = 233, kPrepare = 74, kLibrary = 239, kPolice = 234;
}  // namespace

class ActionCardsTest : public RunFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartRun(5, 1, 2));
        map = OpenMap();
        ASSERT_NE(map, nullptr);
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(1));
        for (const char* global : {"body_max", "sanity_max"}) play.SetGlobal(global, ZVRValue(12));
        play.SetGlobal("doom", ZVRValue(10));
    }
    // The map's action `id` at `location`: the press on the location's cell, then on the action;
    // answers the card it opens once its curtains are gone.
    CInstance* OpenAction(int location, const char* id, int32_t card) {
        const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
        PressAt((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
        if (!PressButton(id)) return nullptr;
        if (!WaitFor([&] { return play.Find(card) != nullptr; }, id)) return nullptr;
        play.Step(2);
        return play.Find(card);
    }
    // Back on the map once the card is left.
    bool BackOnTheMap() {
        return WaitFor([&] { return play.Find(game_objects::o_card_map) != nullptr; }, "the map");
    }
    CInstance* map = nullptr;
};

// The rest's STAMINA, REASON and doom by difficulty, old god, the hot bath, the guitar, the fumes
// and a broken nose; under backstory 6 the rest still heals, and tells it.
TEST_F(ActionCardsTest, TheRestsAmounts) {
    struct Case {
        int difficulty, god;
        bool hotbath, guitar, fumes, nose;
        int backstory;
        double stamina, reason, doom;
    };
    const Case cases[] = {
        {1, 2, false, false, false, false, 0, 2, 2, 3},  // the base rest
        {4, 2, true, false, false, false, 0, 4, 4, 2},   // story difficulty with the hot bath
        {2, 4, false, true, false, false, 0, 2, 3, 7},   // hard, old god 4, a guitar
        {1, 2, false, false, true, true, 0, 0, 0, 3},    // the fumes and a broken nose
        {1, 2, false, false, false, false, 6, 2, 2, 3},  // backstory 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "difficulty " << c.difficulty << ", god " << c.god << ", backstory " << c.backstory);
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("upgrade_hotbath", ZVRValue(c.hotbath ? 1 : 0));
        play.SetGlobal("item_guitar", ZVRValue(c.guitar ? 1 : 0));
        play.SetGlobal("item_markedbible", ZVRValue(0));
        play.SetGlobal("townstatus_fumes", ZVRValue(c.fumes ? 1 : 0));
        play.SetGlobal("status_brokennose", ZVRValue(c.nose ? 1 : 0));
        play.SetGlobal("backstory", ZVRValue(c.backstory));
        play.SetGlobal("body", ZVRValue(1));
        play.SetGlobal("sanity", ZVRValue(1));
        play.SetGlobal("doom", ZVRValue(10));
        CInstance* rest = OpenAction(0, "rest", kRest);
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(Number(play.Global("game_rested")), 1);
        NewLogMessages log(play);
        ASSERT_TRUE(PressButton("exit"));
        EXPECT_EQ(Number(play.Global("body")), 1 + c.stamina);
        EXPECT_EQ(Number(play.Global("sanity")), 1 + c.reason);
        EXPECT_EQ(Number(play.Global("doom")), 10 + c.doom);
        const std::string told = Text(
            RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(90), play.Global("LOC_cha")}));
        const std::vector<std::string> lines = log.Take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), told), c.backstory == 6 ? 2 : 0);
        ASSERT_TRUE(BackOnTheMap());
    }
}

// The library's study at doom 98 reaches 100 and creates the old god's doom ending at once, while
// the card shows the study's result; the spell branch of old god 7 has only the plain one.
TEST_F(ActionCardsTest, TheLibraryEndsTheRunWhenDoomPasses99) {
    struct Case {
        int god;
        const char* action;
        double doom;
        int32_t ending;
        int page;
    };
    const Case cases[] = {{3, "study", 100, card_objects::ending_doomathyola, 3},
                          {7, "study", 100, card_objects::ending_doomkturufu, 3},
                          {7, "spell", 101, card_objects::ending_doom, 1},
                          {2, "spell", 101, card_objects::ending_doomithotu, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "god " << c.god << " " << c.action);
        play.SetGlobal("chosen_god", ZVRValue(c.god));
        play.SetGlobal("doom", ZVRValue(98));
        CInstance* library = OpenAction(2, "library", kLibrary);
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(PressButton(c.action));
        EXPECT_EQ(Number(play.Global("doom")), c.doom);
        ASSERT_EQ(play.Instances(c.ending).size(), 1u);
        EXPECT_EQ(Number(play.Var(library, "location")), c.page);
        // The next case starts from a map again.
        for (CInstance* instance : play.Instances(c.ending)) {
            ZVRValue id(instance->InstanceId());
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        }
        play.SetGlobal("doom", ZVRValue(10));
        ASSERT_TRUE(PressButton("exit"));
        ASSERT_TRUE(BackOnTheMap());
    }
}

// Study and research below the doom ending: study's 5 experience come when its page is left;
// the fifth researched spell unlocks the library's cell.
TEST_F(ActionCardsTest, StudyAndResearch) {
    play.SetGlobal("experience", ZVRValue(0));
    play.SetGlobal("library_researchedspells", ZVRValue(4));
    ZVGlobal(g_VAR_achiev)[4][1] = ZVString("");
    CInstance* library = OpenAction(2, "library", kLibrary);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(PressButton("study"));
    EXPECT_EQ(Number(play.Global("doom")), 12);
    EXPECT_EQ(Number(play.Global("experience")), 0) << "not before the page is left";
    ASSERT_TRUE(PressButton("back"));
    EXPECT_EQ(Number(play.Global("experience")), 5);
    ASSERT_TRUE(PressButton("spell"));
    EXPECT_EQ(Number(play.Global("doom")), 15);
    ASSERT_TRUE(PressButton("exit"));
    EXPECT_EQ(Number(play.Global("library_researchedspells")), 5);
    EXPECT_NE(Text(play.GlobalAt("achiev", 4, 1)), "");
    ASSERT_TRUE(BackOnTheMap());
}

// A patrol from district a to district b moves one threat from b to a; the car's own district
// goes up and down again; a district at threat 0 offers no patrol.
TEST_F(ActionCardsTest, ThePatrolCar) {
    struct Case {
        int car;
        const char* button;
        int district;
        std::vector<int> threatsBefore, threatsAfter;
        int carAfter;
    };
    const Case cases[] = {
        {2, "patrol_seaside", 4, {0, 1, 1, 0, 2, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0}, 4},
        {0, "patrol_downtown", 1, {0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1},
        {9, "patrol_apartment", 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        play.SetGlobal("map_threat", ZVArray({}));
        for (size_t d = 0; d < c.threatsBefore.size(); ++d)
            ZVGlobal(g_VAR_map_threat)[d] = c.threatsBefore[d];
        play.SetGlobal("policeCar", ZVRValue(c.car));
        const double doom = Number(play.Global("doom"));
        CInstance* police = OpenAction(1, "police", kPolice);
        ASSERT_NE(police, nullptr);
        EXPECT_GE(Number(play.Global("doom")), doom + 1) << "the entry";
        ASSERT_TRUE(PressButton(c.button));
        for (size_t d = 0; d < c.threatsAfter.size(); ++d)
            EXPECT_EQ(Number(play.GlobalAt("map_threat", static_cast<int32_t>(d))), c.threatsAfter[d]) << d;
        EXPECT_EQ(Number(play.Global("policeCar")), c.carAfter);
        play.Step();
        EXPECT_FALSE(Button("patrol_hospital")) << "threat 0";
        ASSERT_TRUE(PressButton("exit"));
        ASSERT_TRUE(BackOnTheMap());
    }
}

// The first preparation costs 5 doom and hands out the keepsake on the way out; later ones cost 2
// doom and give 1 fund, and hand out nothing.
TEST_F(ActionCardsTest, ThePreparationsCosts) {
    ZVGlobal(g_VAR_townaction)[0][1] = 1;
    play.SetGlobal("prepared", ZVRValue(0));
    play.SetGlobal("funds", ZVRValue(0));
    struct Case {
        double doom, funds;
        bool keepsake;
    };
    for (const Case& c : {Case{5, 0, true}, Case{2, 1, false}, Case{2, 1, false}}) {
        const double doom = Number(play.Global("doom")), funds = Number(play.Global("funds"));
        const size_t items = play.Instances(game_objects::o_item_small).size();
        CInstance* prepare = OpenAction(0, "prep", kPrepare);
        ASSERT_NE(prepare, nullptr);
        EXPECT_EQ(Number(play.Global("doom")), doom + c.doom);
        EXPECT_EQ(Number(play.Global("funds")), funds + c.funds);
        const std::string keepsake = Text(play.Var(prepare, "tWha"));
        ASSERT_TRUE(PressButton("exit"));
        EXPECT_EQ(Number(play.Global("prepared")), 1);
        ASSERT_TRUE(BackOnTheMap());
        play.Step(5);
        EXPECT_EQ(play.Instances(game_objects::o_item_small).size(), items + (c.keepsake ? 1 : 0))
            << keepsake;
    }
}

// The monument's prices grow with the run's offerings (faster at difficulty 3); leaving without an
// offering angers the entity.
TEST_F(ActionCardsTest, TheMonumentsPrices) {
    ZVGlobal(g_VAR_townaction)[4][1] = 1;
    struct Case {
        int difficulty, offerings;
        double stat, fund;
    };
    for (const Case& c :
         {Case{2, 0, 2, 1}, Case{2, 4, 4, 2}, Case{3, 0, 2, 1}, Case{3, 1, 3, 2}, Case{3, 6, 6, 4}}) {
        SCOPED_TRACE(testing::Message()
                     << "difficulty " << c.difficulty << ", " << c.offerings << " offerings");
        play.SetGlobal("difficulty", ZVRValue(c.difficulty));
        play.SetGlobal("monumenthungry", ZVRValue(c.offerings));
        play.SetGlobal("outerentity_angry", ZVRValue(false));
        play.SetGlobal("doom", ZVRValue(30));
        CInstance* monument = OpenAction(4, "monument", 235);
        ASSERT_NE(monument, nullptr);
        EXPECT_EQ(Number(play.Var(monument, "stat_hunger")), c.stat);
        EXPECT_EQ(Number(play.Var(monument, "fund_hunger")), c.fund);
        ASSERT_TRUE(PressButton("leave"));
        EXPECT_EQ(Number(play.Global("outerentity_angry")), 1);
        EXPECT_EQ(Number(play.Global("monumenthungry")), c.offerings) << "no offering";
        ASSERT_TRUE(BackOnTheMap());
    }
}

// The witch tree's stage sets the doom of arrival and whether boons are offered; a boon moves the
// stage on and hands out a curse card.
TEST_F(ActionCardsTest, TheWitchTreesStages) {
    struct Case {
        int stage;
        double doom;
        bool boons;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 1, true}, Case{2, 2, true}, Case{3, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        play.SetGlobal("witch_tree", ZVRValue(c.stage));
        play.SetGlobal("doom", ZVRValue(10));
        play.SetGlobal("funds", ZVRValue(0));
        ZVGlobal(g_VAR_townaction)[5][0] = 1;
        CInstance* tree = OpenAction(5, "tree", 236);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(Number(play.Global("doom")), 10 + c.doom);
        EXPECT_EQ(Button("money").has_value(), c.boons);
        EXPECT_TRUE(Button("leave").has_value());
        if (c.boons) {
            ASSERT_TRUE(PressButton("money"));
            EXPECT_EQ(Number(play.Global("funds")), 2);
            EXPECT_EQ(Number(play.Global("witch_tree")), c.stage + 1);
        } else {
            ASSERT_TRUE(PressButton("leave"));
            EXPECT_EQ(Number(play.Global("witch_tree")), c.stage);
        }
        ASSERT_TRUE(BackOnTheMap());
    }
}

// The eye scene as the mystery's "stab" opens it: the stab costs 3 REASON once (a second click on
// the eye does nothing), the worms crawl out, the page turns once the last is out and takes the
// marks away, and a click anywhere hands over to the mystery's ending screen.
TEST_F(ActionCardsTest, TheEyeScene) {
    constexpr int32_t kEyeScene = 157, kEndingScreen = 160;
    play.SetGlobal("sanity", ZVRValue(10));
    {
        DrawInEvent event(play, [&](CInstance*) { CreateInstance(play, 0, 0, kEyeScene); });
        play.Step();
    }
    CInstance* scene = play.Find(kEyeScene);
    ASSERT_NE(scene, nullptr);
    play.Step(5);
    PressAt(300, 150);
    EXPECT_EQ(Number(play.Var(scene, "blood")), 1);
    EXPECT_EQ(Number(play.Global("sanity")), 7);
    play.Step(2);
    PressAt(300, 150);
    EXPECT_EQ(Number(play.Global("sanity")), 7) << "the stab happens once";
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(scene, "tab")) == 1; }, "the last worm", 1500));
    EXPECT_EQ(Number(play.Var(scene, "worms")), 0);
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::o_eyecard_worm).empty());
    EXPECT_TRUE(play.Instances(game_objects::o_eyecard_blood).empty());
    PressAt(256, 144);
    EXPECT_TRUE(play.Instances(kEyeScene).empty());
    EXPECT_EQ(play.Instances(kEndingScreen).size(), 1u);
    EXPECT_EQ(Number(play.Global("mystery_end_choice")), 0);
}

// The gossip spot from the school's "gossip": opening it costs 2 doom; the student at slot 0
// joins through "join0" at charisma equal to recruitment less spook, not one below, and not with
// three allies; "kidnap0" at a score of exactly 100 takes them even with three allies, below it
// costs 5 doom and the student. A student taken leaves the row: no buttons in the next frame.
TEST_F(ActionCardsTest, TheGossipSpotsTalks) {
    constexpr int32_t kGossip = 240, kAllyCard = 221;
    play.SetGlobal("town_burned", ZVRValue(0));
    play.SetGlobal("doom", ZVRValue(10));
    CInstance* gossip = OpenAction(2, "gossip", kGossip);
    ASSERT_NE(gossip, nullptr);
    EXPECT_EQ(Number(play.Global("doom")), 12);
    CInstance* run = play.Find(game_objects::overload);
    const ZVRValue student = CallBuiltinKept("ds_list_find_value", {play.Var(gossip, "whoin"), ZVRValue(0)});
    auto roster = [&](const char* list, double value) {
        CallBuiltinKept("ds_list_set", {play.Var(run, list), student, ZVRValue(value)});
    };
    auto taken = [&] {
        return Number(CallBuiltinKept("ds_list_find_value", {play.Var(run, "student_taken"), student}));
    };
    const std::string name =
        Text(CallBuiltinKept("ds_list_find_value", {play.Var(run, "student_name"), student}));
    auto allyCards = [&] {
        int n = 0;
        for (CInstance* c : play.Instances(kAllyCard)) n += Text(play.Var(c, "spell_name")) == name ? 1 : 0;
        return n;
    };
    struct Case {
        const char* button;
        double recruitment, spook, charisma, strength;
        int allies;
        bool joins;
        double doom;  // after the talk, from 0
    };
    // Intimidation: strength 10 × 2 + dexterity 2 × 1.5, no weapon, doom 0, plus the spook.
    const Case cases[] = {
        {"join0", 8, 3, 5, 10, 0, true, 0},     {"join0", 8, 3, 4, 10, 0, false, 0},
        {"join0", 8, 3, 20, 10, 3, false, 0},   {"kidnap0", 0, 77, 5, 10, 3, true, 0},
        {"kidnap0", 0, 76, 5, 10, 0, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << ": recruitment " << c.recruitment << ", spook "
                                        << c.spook << ", charisma " << c.charisma << ", strength "
                                        << c.strength << ", allies " << c.allies);
        roster("student_taken", 0);
        roster("student_recruitment", c.recruitment);
        roster("student_spook", c.spook);
        play.SetGlobal("charisma", ZVRValue(c.charisma));
        play.SetGlobal("allies", ZVRValue(c.allies));
        play.SetGlobal("strength", ZVRValue(c.strength));
        play.SetGlobal("dexterity", ZVRValue(2));
        play.SetGlobal("item_eq_name", ZVString("No Weapon"));
        play.SetGlobal("doom", ZVRValue(0));
        const int before = allyCards();
        ASSERT_TRUE(PressButton(c.button));
        EXPECT_EQ(taken(), c.joins || c.doom > 0 ? 1 : 0);
        EXPECT_EQ(allyCards(), before + (c.joins ? 1 : 0));
        EXPECT_EQ(Number(play.Global("doom")), c.doom);
        EXPECT_NE(Text(play.Var(gossip, "my_text")), "");
        play.Step(2);
        EXPECT_EQ(Button(c.button).has_value(), taken() == 0) << "the slot's buttons follow the student";
        ASSERT_TRUE(play.Holds(gossip)) << "the talks leave the card open";
    }
    ASSERT_TRUE(PressButton("back"));
    EXPECT_FALSE(play.Holds(gossip));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
