// Mystery 21's house map (o_velda_map) and mystery 20's pre-boss scene (q020_bulletin_preboss), as
// a player meets them: the map at each stage of the house, its peephole and the investigation that
// advances the stage; the scene from the map card's last step through its pages to the boss fight,
// the climax card or the solved screen, and its developer key.
#include <string>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr uint32_t kHouseSeed = 21;
constexpr int32_t kInvestigating = 870;
constexpr int32_t kDownArrow = 40;

class HouseMapTest : public RunFixture {
protected:
    double Trigger(int k) const { return Number(play.GlobalAt("mystery_trigger", k)); }
    CInstance* Map() const { return play.Find(game_objects::o_velda_map); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // The mystery started as the board starts it; answers its house map at the first visit.
    CInstance* HouseStarted() {
        if (!StartRun(kHouseSeed, 1, 4)) return nullptr;
        if (StartMystery(RunPlayer::kControllers[21]) == nullptr) return nullptr;
        return PassMysteryIntro();
    }
    // The house map at stage `stage`, as the next visit opens it.
    CInstance* AtStage(int stage) {
        for (CInstance* map : play.Instances(game_objects::o_velda_map)) Destroy(map);
        ZVGlobal(g_VAR_mystery_trigger)[0] = stage;
        CInstance* map = ReturnToMysteryPlace();
        play.Step(2);
        return map;
    }
};

// Stage 0 offers Home alone; each investigation advances the stage by one and leaves the map for
// the investigation of the house's place.
TEST_F(HouseMapTest, TheFirstStageOpensOnlyHomeAndAnInvestigationAdvancesIt) {
    CInstance* map = HouseStarted();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->i_objectindex, game_objects::o_velda_map);
    EXPECT_EQ(Trigger(0), 0);
    play.Step(2);
    EXPECT_TRUE(Button("butHome").has_value());
    for (const char* room : {"butFront", "butCloset", "butKitchen", "butBedroom", "butPeep"})
        EXPECT_FALSE(Button(room).has_value()) << room;
    EXPECT_TRUE(Button("butStorage").has_value());
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::overload), "special_location")[1]), 1408);
    ASSERT_TRUE(PressButton("butInvestigate"));
    play.Step();
    EXPECT_EQ(Map(), nullptr);
    EXPECT_EQ(Trigger(0), 1);
    EXPECT_EQ(Number(play.Global("location")), 10);
    EXPECT_EQ(play.Instances(kInvestigating).size(), 1u);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// At stage 2 the peephole shows the sight the controller chose for the whole mystery and marks it
// seen; at stages 1 and 3 it shows the plain view.
TEST_F(HouseMapTest, ThePeepholeShowsTheChosenSightAtStageTwo) {
    ASSERT_NE(HouseStarted(), nullptr);
    const double sight = Trigger(1);
    EXPECT_TRUE(sight == 6 || sight == 7 || sight == 8) << sight;
    for (int stage : {1, 2, 3}) {
        SCOPED_TRACE(stage);
        ZVGlobal(g_VAR_mystery_trigger)[2] = false;
        CInstance* map = AtStage(stage);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(PressButton("butFront"));
        ASSERT_TRUE(PressButton("butPeep"));
        play.Step();
        EXPECT_EQ(Number(play.Var(map, "velda_local")), 2);
        EXPECT_EQ(Number(play.Var(map, "velda_peep")), stage == 2 ? sight : 2);
        EXPECT_EQ(ZVBool(play.GlobalAt("mystery_trigger", 2)), stage == 2);
    }
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// The bulletin board's scene, opened by the map card's "end" at the mystery's last step.
class BulletinSceneTest : public RunFixture {
protected:
    CInstance* Scene() const { return play.Find(card_objects::q020_bulletin_preboss); }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    CInstance* SceneOpened() {
        if (!StartRun(20, 1, 4)) return nullptr;
        if (StartMystery(RunPlayer::kControllers[20]) == nullptr || PassMysteryIntro() == nullptr)
            return nullptr;
        CInstance* run = play.Find(game_objects::overload);
        play.SetVar(run, "event_teraz", ZVRValue(Number(play.Var(run, "event_max")) - 1));
        for (CInstance* card : play.Instances(game_objects::o_card_map)) {
            ZVRValue id(card->InstanceId());
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        }
        if (ReturnToMysteryPlace() == nullptr || !PressButton("end")) return nullptr;
        play.Step();
        if (Scene() == nullptr) ADD_FAILURE() << "the pre-boss scene did not open";
        return Scene();
    }
    // A press in the middle of the scene (its continue areas cover the screen), then two frames.
    void PressScreen() {
        play.Step(2);
        PressAt(256, 144);
        play.Step();
    }
    // Steps until button `id` shows, then presses it.
    bool PressWhenShown(const char* id) { return PressButton(id, 400); }
};

// The developer key closes the scene only in developer mode, and opens nothing after it.
TEST_F(BulletinSceneTest, TheDownArrowClosesTheSceneOnlyInDeveloperMode) {
    CInstance* scene = SceneOpened();
    ASSERT_NE(scene, nullptr);
    play.SetGlobal("debug", ZVRValue(0));
    play.TapKey(kDownArrow);
    play.Step(2);
    EXPECT_TRUE(play.Holds(scene)) << "with debug 0 the key does nothing";
    play.SetGlobal("debug", ZVRValue(1));
    play.TapKey(kDownArrow);
    play.Step(2);
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_EQ(Count(card_objects::nenm_063_together) + Count(card_objects::q020_bulletin_endnormal) +
                  Count(card_objects::q020_bulletin_END),
              0u);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// "no" leads, once its lines have typed, to the climax card with the card's choice.
TEST_F(BulletinSceneTest, NoLeadsToTheClimaxCard) {
    ASSERT_NE(SceneOpened(), nullptr);
    ASSERT_TRUE(PressButton("no"));
    ASSERT_TRUE(PressWhenShown("b_end"));
    ASSERT_TRUE(
        WaitFor([&] { return Count(card_objects::q020_bulletin_endnormal) == 1; }, "the climax card"));
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_EQ(Number(play.Global("mystery_end_choice")), 2);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// With the side quest done, "yes" opens the second exchange; its three answers solve the mystery
// or start the boss fight for 5 stamina or 5 reason (and a rise of that stat's multiplier).
struct AnswerCase {
    const char* answer;
    int32_t next;
    double choice, bodyLost, sanityLost, staminaRise, reasonRise;
};
class BulletinAnswerTest : public BulletinSceneTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BulletinAnswerTest, TheSecondExchangesAnswers) {
    const AnswerCase& c = GetParam();
    ASSERT_NE(SceneOpened(), nullptr);
    play.SetGlobal("sidequest", ZVRValue(1));
    ASSERT_TRUE(PressButton("yes"));
    ASSERT_TRUE(PressWhenShown("b_no"));
    // Page 3: a press completes the text (unless it has typed out), the next one goes on.
    CInstance* scene = Scene();
    for (int press = 0; press < 2 && Number(play.Var(scene, "frame")) == 3; ++press) PressScreen();
    play.Step();
    ASSERT_EQ(Number(play.Var(scene, "frame")), 4);
    ASSERT_TRUE(PressWhenShown(c.answer));
    const double body = Number(play.Global("body")), sanity = Number(play.Global("sanity"));
    const double stamina = Number(play.Global("stamina_multiplier")),
                 reason = Number(play.Global("reason_multiplier"));
    // Pages 5 to 7: the first text, the second, then the exit.
    for (int press = 0; press < 3 && Scene() != nullptr; ++press) PressScreen();
    ASSERT_TRUE(WaitFor([&] { return Count(c.next) == 1; }, "the next screen"));
    EXPECT_EQ(Scene(), nullptr);
    EXPECT_EQ(Number(play.Global("mystery_end_choice")), c.choice);
    EXPECT_EQ(Number(play.Global("body")), body - c.bodyLost);
    EXPECT_EQ(Number(play.Global("sanity")), sanity - c.sanityLost);
    EXPECT_NEAR(Number(play.Global("stamina_multiplier")), stamina + c.staminaRise, 1e-9);
    EXPECT_NEAR(Number(play.Global("reason_multiplier")), reason + c.reasonRise, 1e-9);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BulletinAnswerTest,
    ::testing::Values(AnswerCase{"c_answera", card_objects::q020_bulletin_END, 0, 0, 0, 0, 0},
                      AnswerCase{"c_answerb", card_objects::nenm_063_together, 1, 5, 0, 0.15, 0},
                      AnswerCase{"c_answerc", card_objects::nenm_063_together, 1, 0, 5, 0, 0.15}));
}  // namespace
