// Mystery 10, the village festival, as a player plays it from the board: the festival map's night
// stages and rests, the inn and its hot spring, the festival grounds' friend and the price of the
// ally, the hours before sunrise and their counter, the factory, the climax screens and the
// solved screen's endings.
#include <string>
#include <vector>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr uint32_t kFestivalSeed = 10;
constexpr int kFestivalBoardKey = 9;  // the board's key of mystery 10
constexpr int kHealedBackstory = 6;   // the backstory whose heals are told in the log

class FestivalMysteryTest : public RunFixture {
protected:
    double Global(const char* name) const { return Number(play.Global(name)); }
    double Trigger(int k) const { return Number(play.GlobalAt("mystery_trigger", k)); }
    void SetTrigger(int k, double value) { ZVGlobal(g_VAR_mystery_trigger)[k] = value; }
    CInstance* Map() const { return play.Find(game_objects::q010_map); }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    std::string Stat(int k) const {
        return Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "transl_stats")[k]));
    }
    std::string Festival(int k) const {
        return Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "trn_mystery10")[k]));
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // The log lines the popups show now.
    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (CInstance* popup : play.Instances(game_objects::o_popup))
            lines.push_back(Text(play.Var(popup, "my_text")));
        return lines;
    }
    bool LoggedLine(const std::string& line) const {
        for (const std::string& logged : Logged())
            if (logged == line) return true;
        return false;
    }

    // A press in the middle of a screen that takes a press anywhere, and the next frame.
    void PressScreen() {
        PressAt(256, 144);
        play.Step();
    }
    // The festival started from the board as a player starts it; answers the first stage's map,
    // its intro card passed with "B".
    CInstance* FestivalStarted() {
        if (!StartRun(kFestivalSeed, 1, 4)) return nullptr;
        if (OpenBoard() == nullptr) return nullptr;
        DealBoard({kFestivalBoardKey, 0, 1, 3, 4});
        if (!PressButton("back") || BoardFromApartment() == nullptr) return nullptr;
        play.SetGlobal("timeline", ZVRValue(0));
        if (!PressBoardSlot(1)) return nullptr;
        CInstance* map = PassMysteryIntro();
        if (map == nullptr || map->i_objectindex != game_objects::q010_map) {
            ADD_FAILURE() << "the festival map did not open";
            return nullptr;
        }
        EXPECT_EQ(Global("mystery_timer"), 1);
        EXPECT_EQ(Number(play.Var(map, "intro")), 1) << "the first stage opens with its intro card";
        if (!PressButton("B")) return nullptr;
        play.Step();
        EXPECT_EQ(Number(play.Var(map, "intro")), 0) << "option B closes the intro card";
        return map;
    }
    // The map made again at `stage` as the return to the festival's place makes it; its intro card,
    // where it has one, passed.
    CInstance* AtStage(int stage) {
        for (CInstance* map : play.Instances(game_objects::q010_map)) Destroy(map);
        play.SetGlobal("mystery_timer", ZVRValue(stage - 1));
        CInstance* map = ReturnToMysteryPlace();
        if (map == nullptr || map->i_objectindex != game_objects::q010_map) return nullptr;
        if (Number(play.Var(map, "intro")) == 1) {
            if (!PressButton("B")) return nullptr;
            play.Step();
        }
        return map;
    }
    // Steps until the map of stage `stage` stands.
    bool MapAt(int stage) {
        return WaitFor([&] { return Map() != nullptr && Global("mystery_timer") == stage; }, "the next map");
    }
};

// The festival's doom price is one counter that every paid action reads and raises: the night's
// rest pays 1, the inn's hot spring then 2, which also heals 2 and, under backstory 6, tells the
// heal in the log; each payment's log line shows the price paid.
TEST_F(FestivalMysteryTest, RestAndHotSpringShareTheRisingDoomPrice) {
    ASSERT_NE(FestivalStarted(), nullptr);
    ASSERT_EQ(Global("language"), 0) << "the log lines below are the English word order";
    EXPECT_EQ(Trigger(5), 1) << "the controller starts the price at 1";
    const double doom = Global("doom");
    ASSERT_TRUE(PressButton("skip time"));
    play.Step();
    EXPECT_EQ(Global("doom"), doom + 1);
    EXPECT_EQ(Trigger(5), 2);
    EXPECT_EQ(Global("mystery_rested"), 1);
    EXPECT_TRUE(LoggedLine(Festival(31) + " (+1% " + Stat(2) + ")"));
    ASSERT_TRUE(MapAt(2));

    play.SetGlobal("backstory", ZVRValue(kHealedBackstory));
    ASSERT_TRUE(PressButton("inn"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q010_inn) != nullptr; }, "the inn"));
    play.Step(30);
    PressAt(90, 248);  // the inn's first option: the hot spring
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q010_onsen) != nullptr; }, "the hot spring"));
    play.SetGlobal("body", ZVRValue(3));  // room below the maximum for the heal
    const double body = Global("body"), doomBefore = Global("doom");
    ASSERT_TRUE(PressButton("resolve"));
    play.Step();
    EXPECT_EQ(Global("body"), body + 2);
    EXPECT_EQ(Global("doom"), doomBefore + 2);
    EXPECT_EQ(Trigger(5), 3);
    CInstance* hub = play.Find(game_objects::o_newgod);
    const std::string doomWord =
        Text(RunScript(vql_Script_scrScript, hub, {ZVRValue(33), play.Global("LOC_ui")}));
    const std::string healed =
        Text(RunScript(vql_Script_scrScript, hub, {ZVRValue(90), play.Global("LOC_cha")}));
    EXPECT_TRUE(LoggedLine(Festival(69) + " (+2 " + Festival(70) + ")"));
    EXPECT_TRUE(LoggedLine(Festival(71) + " (+2% " + doomWord + ")"));
    EXPECT_TRUE(LoggedLine(healed)) << "the heal under backstory 6";
    ASSERT_TRUE(MapAt(3));
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}
// The friend at the festival grounds asks a price of its kind; money is taken only while there is
// any, and then even past zero.
struct OfferCase {
    const char* price;
    double funds;
    double fundsAfter, doomAdded, bodyLost, sanityLost;
    bool joins;
};
class FestivalOfferTest : public FestivalMysteryTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FestivalOfferTest, TheFriendsPriceIsPaidAndTheAllyJoins) {
    const OfferCase& c = GetParam();
    ASSERT_NE(FestivalStarted(), nullptr);
    CInstance* map = AtStage(2);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(PressButton("festival"));
    play.Step();
    ASSERT_EQ(Number(play.Var(map, "festival")), 1) << "the same map shows the grounds";
    const ZVRValue ally = ZVRValue(play.Var(play.Find(game_objects::_transl), "ally01")[0]);
    play.SetVar(map, "follower_name", ally);
    play.SetVar(map, "follower_test", ZVString(c.price));
    play.SetGlobal("funds", ZVRValue(c.funds));
    ASSERT_TRUE(PressButton("friends"));
    play.Step();
    const double doom = Global("doom"), body = Global("body"), sanity = Global("sanity");
    const auto joined = [&] {
        size_t n = 0;
        for (CInstance* panel : play.Instances(game_objects::o_perk_small))
            if (Text(play.Var(panel, "spell_name")) == Text(ally)) ++n;
        return n;
    };
    ASSERT_TRUE(PressButton("yes"));
    play.Step();
    EXPECT_EQ(Global("funds"), c.fundsAfter);
    EXPECT_EQ(Global("doom"), doom + c.doomAdded);
    EXPECT_EQ(Global("body"), body - c.bodyLost);
    EXPECT_EQ(Global("sanity"), sanity - c.sanityLost);
    EXPECT_EQ(joined(), c.joins ? 1u : 0u);
    ASSERT_TRUE(MapAt(3)) << "the night goes on either way";
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

INSTANTIATE_TEST_SUITE_P(Prices, FestivalOfferTest,
                         ::testing::Values(OfferCase{"money", 1, -1, 0, 0, 0, true},
                                           OfferCase{"money", 0, 0, 0, 0, 0, false},
                                           OfferCase{"time", 3, 3, 4, 0, 0, true},
                                           OfferCase{"stamina", 3, 3, 0, 3, 0, true},
                                           OfferCase{"reason", 3, 3, 0, 0, 3, true}));

// Before sunrise the counter tells the forest visits left; the fourth visit brings the sun, the
// forest progress is forced past 4 and the factory leads to the morning, the second ending's card
// (which costs 2 stamina) and its one-page solved screen.
TEST_F(FestivalMysteryTest, TheSunriseCounterAndTheMorningEnding) {
    ASSERT_NE(FestivalStarted(), nullptr);
    CInstance* map = AtStage(10);
    ASSERT_NE(map, nullptr);
    SetTrigger(2, 3);
    SetTrigger(3, 3);
    play.Step(2);
    EXPECT_EQ(Text(play.Var(map, "zz")), "[1 " + Festival(46) + "]");
    EXPECT_TRUE(Button("forest").has_value());
    EXPECT_TRUE(Button("camp").has_value());
    SetTrigger(3, 4);
    play.Step();
    EXPECT_EQ(Text(play.Var(map, "zz")), "[" + Festival(47) + "]");
    EXPECT_EQ(Trigger(2), 5);
    play.Step();
    EXPECT_FALSE(Button("camp").has_value());
    EXPECT_FALSE(Button("forest").has_value());
    ASSERT_TRUE(PressButton("factory"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q010_factorymorning) != nullptr; },
                        "the factory morning"));
    play.Step(5);
    PressAt(400, 250);
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(card_objects::q010_endingb) != nullptr; }, "the second ending"));
    // A mystery with a rest in it: the solved screen gives no stamina of its own.
    play.SetGlobal("mystery_rested", ZVRValue(1));
    const double stamina = Global("body");
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::q010_END) != nullptr; }, "the solved screen"));
    CInstance* solved = play.Find(game_objects::q010_END);
    EXPECT_EQ(Global("body"), stamina - 2) << "the morning costs 2 stamina";
    EXPECT_EQ(Global("mystery_end_choice"), 1);
    EXPECT_EQ(Global("sidequest"), 0);
    EXPECT_EQ(Text(play.Global("festival_b")), "yes");
    EXPECT_EQ(Number(play.Var(solved, "flavormax")[1]), 0) << "one page";
    EXPECT_EQ(Text(play.Var(solved, "additional_flavor")), Festival(81));
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// Entering the factory before sunrise: the captured card, the factory's cutscene and, on timeline
// 0, the first ending's typed page: a click while it types shows it whole, the next one opens the
// solved screen.
TEST_F(FestivalMysteryTest, TheCapturedRouteTypesTheFirstEnding) {
    ASSERT_NE(FestivalStarted(), nullptr);
    ASSERT_NE(AtStage(10), nullptr);
    SetTrigger(2, 5);
    SetTrigger(3, 1);
    play.SetGlobal("my_timeline", ZVRValue(0));
    ASSERT_TRUE(PressButton("factory"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(card_objects::q010_endcaptured) != nullptr; }, "the captured card"));
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q010_factory) != nullptr; }, "the factory"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q010_factory) != nullptr; }, "the factory"));
    play.Step(3);
    PressScreen();
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::q010_endinga) != nullptr; }, "the first ending", 600));
    CInstance* page = play.Find(game_objects::q010_endinga);
    const std::string text(400, 'w');  // a page long enough to be still typing when pressed
    play.SetVar(page, "quest_flavor", ZVString(text.c_str()));
    play.SetVar(page, "length", ZVRValue(static_cast<double>(text.size())));
    PressScreen();
    ASSERT_TRUE(play.Holds(page)) << "the first click only completes the text";
    EXPECT_EQ(Number(play.Var(page, "characters")), static_cast<double>(text.size()));
    PressScreen();
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::q010_END) != nullptr; }, "the solved screen"));
    EXPECT_EQ(Global("mystery_end_choice"), 0);
    EXPECT_EQ(Global("sidequest"), 1);
    EXPECT_EQ(Text(play.Global("festival_a")), "yes");
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// On timeline 1 the factory ends in the nameless horror; its end with the priest's choice opens the
// solved screen of ending 2: two pages, the spiral hood handed over as the screen opens.
TEST_F(FestivalMysteryTest, TheBossRouteEndsWithTwoPagesAndTheSpiralHood) {
    ASSERT_NE(FestivalStarted(), nullptr);
    ASSERT_NE(AtStage(10), nullptr);
    SetTrigger(2, 5);
    SetTrigger(3, 0);
    play.SetGlobal("my_timeline", ZVRValue(1));
    ASSERT_TRUE(PressButton("factory"));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(card_objects::q010_endcaptured) != nullptr; }, "the captured card"));
    ASSERT_TRUE(PressButton("option1"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q010_factory) != nullptr; }, "the factory"));
    play.Step(3);
    PressScreen();
    ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::nenm_072_namelesshorror) != nullptr; },
                        "the boss", 600));
    EXPECT_EQ(play.Find(card_objects::q010_factory), nullptr);
    const size_t panels = Count(game_objects::o_item_small);
    play.SetGlobal("mystery_end_choice", ZVRValue(2));
    Destroy(play.Find(card_objects::nenm_072_namelesshorror));
    ASSERT_TRUE(WaitFor([&] { return play.Find(game_objects::q010_END) != nullptr; }, "the solved screen"));
    CInstance* solved = play.Find(game_objects::q010_END);
    EXPECT_EQ(play.Find(game_objects::q010_endinga), nullptr);
    EXPECT_EQ(Count(game_objects::o_item_small), panels + 1) << "the hood arrives as the screen opens";
    EXPECT_EQ(Number(play.Var(solved, "flavormax")[2]), 1);
    EXPECT_EQ(Text(play.Var(solved, "flavor")[2][0]), Festival(79));
    EXPECT_EQ(Text(play.Var(solved, "flavor")[2][1]), Festival(80));
    EXPECT_EQ(Text(play.Global("festival_c")), "yes");
    EXPECT_TRUE(PressButton("next")) << "the first page leads to the second";
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}
}  // namespace
