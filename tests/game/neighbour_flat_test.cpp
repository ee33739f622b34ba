// The eel mystery's closing scene, the neighbour's flat, reached as a player reaches it (the map
// card's last step and its "end"), and the town hub's developer keys.
#include <string>

#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr int32_t kNeighbourFlat = 159;  // q012_neighborapartment
constexpr int32_t kHubPerkRow = game_objects::o_perk_small;
constexpr int32_t kHubBotanyEnd = 183;

class NeighbourFlatTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_TRUE(StartRun(7, 1, 4));
        play.SetGlobal("paxdemo", ZVRValue(1));
    }
    double Global(const char* name) const { return Number(play.Global(name)); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
};

// The flat: the bathroom costs a point of reason and of stamina the first time it is entered from
// the living room, and every time from the bedroom; "run" ends the mystery on its solved screen.
TEST_F(NeighbourFlatTest, TheBathroomCostsOnceFromTheLivingRoomAndAlwaysFromTheBedroom) {
    ASSERT_NE(StartMystery(RunPlayer::kControllers[12]), nullptr);
    CInstance* card = PassMysteryIntro();
    ASSERT_NE(card, nullptr);
    CInstance* run = play.Find(game_objects::overload);
    EXPECT_EQ(Number(play.Var(run, "quest_solution_card")), kNeighbourFlat);
    play.SetVar(run, "event_teraz", ZVRValue(Number(play.Var(run, "event_max")) - 1));
    Destroy(card);
    ASSERT_NE(ReturnToMysteryPlace(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return play.Instances(game_objects::o_curtain_big).empty(); }, "the curtain"));
    ASSERT_TRUE(PressButton("end"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(kNeighbourFlat) != nullptr; }, "the flat"));
    CInstance* flat = play.Find(kNeighbourFlat);
    play.SetGlobal("body", ZVRValue(20));
    play.SetGlobal("sanity", ZVRValue(20));
    play.Step();  // the run keeps them within its maxima
    struct Move {
        const char* button;
        int room;
        bool costs;
    };
    const Move moves[] = {
        {"bathroom", 2, true}, {"back", 0, false},    {"bathroom", 2, false},
        {"back", 0, false},    {"bedroom", 1, false}, {"bathroom", 2, true},
        {"bedroom", 1, false}, {"bathroom", 2, true}, {"back", 0, false},
    };
    for (const Move& m : moves) {
        const double body = Global("body"), sanity = Global("sanity");
        ASSERT_TRUE(PressButton(m.button)) << m.button;
        play.Step();
        EXPECT_EQ(Number(play.Var(flat, "trig")), m.room) << m.button;
        EXPECT_EQ(body - Global("body"), m.costs ? 1 : 0) << m.button << " to room " << m.room;
        EXPECT_EQ(sanity - Global("sanity"), m.costs ? 1 : 0) << m.button << " to room " << m.room;
    }
    ASSERT_TRUE(PressButton("run"));
    play.Step();
    EXPECT_EQ(Count(kNeighbourFlat), 0u);
    EXPECT_EQ(Count(card_objects::q012_eels_END), 1u);
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The hub's developer keys act only while debug is 1; the letter keys need Control held as well.
TEST_F(NeighbourFlatTest, TheHubsDeveloperKeysActOnlyInDebug) {
    const int32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kU = 85, kO = 79, kControl = 17;
    struct Case {
        double debug;
        bool control;
        bool acts;
    };
    const Case cases[] = {{0, true, false}, {2, true, false}, {1, false, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("debug " + std::to_string(c.debug) + (c.control ? " with Control" : " without Control"));
        play.SetGlobal("debug", ZVRValue(c.debug));
        play.SetGlobal("doom", ZVRValue(40));
        play.SetGlobal("stat_doomcheck", ZVRValue(5));
        play.SetGlobal("mystery_timer", ZVRValue(2));
        const size_t items = Count(game_objects::o_item_small), perks = Count(kHubPerkRow);
        if (c.control) play.HoldKey(kControl);
        for (int32_t key : {kU, kO}) {
            play.TapKey(key);
            play.Step();
        }
        if (c.control) play.ReleaseKey(kControl);
        play.Step();
        EXPECT_EQ(Global("doom"), c.acts ? 0 : 40);
        EXPECT_EQ(Global("stat_doomcheck"), c.acts ? 0 : 5);
        if (c.acts) continue;
        // The arrow keys need no Control: they act with debug 1 alone.
        for (int32_t key : {kLeft, kUp, kDown}) {
            play.TapKey(key);
            play.Step();
        }
        play.Step();
        const bool arrows = c.debug == 1;
        EXPECT_EQ(Count(game_objects::o_item_small) > items, arrows) << "the cards";
        EXPECT_EQ(Count(kHubPerkRow) > perks, arrows) << "the perk panel";
        EXPECT_EQ(Count(kHubBotanyEnd), arrows ? 1u : 0u) << "the solved screen";
        EXPECT_EQ(Global("mystery_timer"), arrows ? 8 : 2);
        for (int32_t object : {kHubBotanyEnd, kHubPerkRow})
            for (CInstance* i : play.Instances(object)) Destroy(i);
        play.Step();
        // The right arrow sets the vigil up as its controller does and deals its pamphlet.
        const size_t cards = Count(game_objects::o_item_small);
        play.SetGlobal("q18pamphletcopy", ZVRValue(true));
        play.TapKey(kRight);
        play.Step(3);
        EXPECT_EQ(Count(game_objects::o_item_small) > cards, arrows) << "the pamphlet";
        EXPECT_EQ(ZVBool(play.Global("q18pamphletcopy")), !arrows);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
}
}  // namespace
