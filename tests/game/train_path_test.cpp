// The train mystery's path map as a player meets it: each visit shows the path state it was made
// with; the state's place moves it on (staying moves only record it), places of earlier states do
// nothing, and the rain's drops keep their landing points with no wind.
#include <string>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kTrainInvestigating = 870;

class TrainPathTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_TRUE(StartRun(7, 1, 4));
        ASSERT_NE(StartMystery(RunPlayer::kControllers[17]), nullptr);
        CInstance* screen = PassMysteryIntro();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->i_objectindex, game_objects::q017_pax02_map);
    }
    double State() const { return Number(play.GlobalAt("mystery_trigger", 0)); }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // The visit after the path reached `state`.
    CInstance* AtState(double state) {
        for (CInstance* s : play.Instances(game_objects::q017_pax02_map)) Destroy(s);
        ZVGlobal(g_VAR_mystery_trigger)[0] = state;
        return ReturnToMysteryPlace();
    }
    // A place pressed; its move acts in the next frame's Draw.
    bool Press(const char* place) {
        if (!PressButton(place)) return false;
        play.Step(2);
        return true;
    }
};

// In state 5 the lake and then the first mansion both only record the state: the screen stays on
// state 5, and the last move wins.
TEST_F(TrainPathTest, StayingMovesOnOneScreenLeaveTheLastState) {
    CInstance* screen = AtState(5);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press("lake"));
    EXPECT_EQ(State(), 13);
    ASSERT_TRUE(Press("mansion1"));
    EXPECT_EQ(State(), 6);
    EXPECT_EQ(Number(play.Var(screen, "path")), 5);
    EXPECT_EQ(Count(game_objects::q017_pax02_map), 1u);
    for (const char* place : {"train", "booth", "forest1", "forest2", "village2", "lake", "mansion1"})
        EXPECT_NE(Button(place), std::nullopt) << place;
    EXPECT_EQ(Button("mansion2"), std::nullopt);
}

// In state 3 the places behind cannot be gone back to; the forest path on still leaves for the
// forest's investigation.
TEST_F(TrainPathTest, PlacesBehindDoNothingAndTheNextPlaceLeaves) {
    ASSERT_NE(AtState(3), nullptr);
    for (const char* behind : {"train", "booth"}) {
        ASSERT_TRUE(Press(behind));
        EXPECT_EQ(State(), 3) << behind;
        EXPECT_EQ(Count(game_objects::q017_pax02_map), 1u) << behind;
    }
    ASSERT_TRUE(Press("forest2"));
    EXPECT_EQ(State(), 4);
    EXPECT_EQ(Count(game_objects::q017_pax02_map), 0u);
    EXPECT_EQ(Count(kTrainInvestigating), 1u);
    EXPECT_EQ(Number(play.Global("location")), 5);
}

// With no wind the drops keep their landing points while their life runs down; a spent drop leaves
// the list and the list is filled up to 300 again.
TEST_F(TrainPathTest, WithoutWindTheDropsLandWhereTheyFell) {
    CInstance* screen = play.Find(game_objects::q017_pax02_map);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Number(play.Var(screen, "windspeed")), 0);
    const ZVRValue list = play.Var(screen, "rainlist");
    auto entry = [&](int k) { return Number(CallBuiltinKept("ds_list_find_value", {list, ZVRValue(k)})); };
    auto size = [&] { return Number(CallBuiltinKept("ds_list_size", {list})); };
    ASSERT_LE(size(), 900);
    // The first drop made the centre's landing point, with a long life.
    CallBuiltinKept("ds_list_set", {list, ZVRValue(0), ZVRValue(256)});
    CallBuiltinKept("ds_list_set", {list, ZVRValue(1), ZVRValue(160)});
    CallBuiltinKept("ds_list_set", {list, ZVRValue(2), ZVRValue(30)});
    play.Step(3);
    EXPECT_EQ(entry(0), 256);
    EXPECT_EQ(entry(1), 160);
    EXPECT_EQ(entry(2), 27);
    EXPECT_GT(size(), 800) << "filled up again each frame";
    for (int k = 0; k + 2 < size(); k += 3) {
        EXPECT_GE(entry(k), 0);
        EXPECT_LT(entry(k), 512);
        EXPECT_GE(entry(k + 1), 0);
        EXPECT_LT(entry(k + 1), 320);
    }
}

// The booth's barrels open in either order to the same end: the second opening brings the flash
// and the blood, then a press anywhere goes back to a new path map.
TEST_F(TrainPathTest, TheBarrelsGiveTheSameResultInEitherOrder) {
    constexpr int32_t kBarrels = 176;
    for (auto order : {std::pair{"b1", "b2"}, std::pair{"b2", "b1"}}) {
        SCOPED_TRACE(std::string(order.first) + " first");
        ASSERT_NE(AtState(1), nullptr);
        ASSERT_TRUE(Press("booth"));
        EXPECT_EQ(State(), 2);
        CInstance* scene = play.Find(kBarrels);
        ASSERT_NE(scene, nullptr);
        // No flash or splat of an earlier scene left.
        for (int32_t effect : {game_objects::o_curtain_white, game_objects::o_effect_bloodsplat})
            for (CInstance* e : play.Instances(effect)) Destroy(e);
        play.Step();
        const size_t flashes = 0, splats = 0;
        ASSERT_TRUE(PressButton(order.first));
        play.Step();
        EXPECT_EQ(Number(play.Var(scene, "open")), 1);
        EXPECT_EQ(Button(order.first), std::nullopt) << "an open barrel offers nothing";
        EXPECT_EQ(Count(game_objects::o_curtain_white), flashes);
        ASSERT_TRUE(PressButton(order.second));
        EXPECT_EQ(Number(play.Var(scene, "open")), 2);
        EXPECT_EQ(Count(game_objects::o_curtain_white), flashes + 1);
        EXPECT_EQ(Count(game_objects::o_effect_bloodsplat), splats + 1);
        ASSERT_TRUE(PressButton("end"));
        play.Step();
        EXPECT_EQ(Count(kBarrels), 0u);
        EXPECT_EQ(Count(game_objects::q017_pax02_map), 1u) << "back to the path map";
        EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    }
}

// Mystery 16's map: each opening lays a field of drops that grows with the visit, and offers the
// places of its visit.
class PaxMapTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_TRUE(StartRun(7, 1, 4));
        ASSERT_NE(StartMystery(RunPlayer::kControllers[16]), nullptr);
        ASSERT_NE(PassMysteryIntro(), nullptr);
    }
};

TEST_F(PaxMapTest, TheFieldGrowsWithTheVisit) {
    constexpr int32_t kPaxMap = 169;
    struct Case {
        double visit;
        double drops;
        bool bus, inn, forest;
    };
    const Case cases[] = {{1, 200, true, false, false},
                          {2, 400, false, true, false},
                          {3, 550, false, true, false},
                          {10, 900, false, true, false},
                          {5, 650, false, true, true}};
    for (const Case& c : cases) {
        for (CInstance* map : play.Instances(kPaxMap)) {
            ZVRValue id(map->InstanceId());
            ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        }
        play.SetGlobal("mystery_timer", ZVRValue(c.visit));
        CInstance* map = ReturnToMysteryPlace();
        ASSERT_NE(map, nullptr) << "visit " << c.visit;
        ASSERT_EQ(map->i_objectindex, kPaxMap);
        EXPECT_EQ(Number(play.Var(map, "max_raindrops")), c.drops) << "visit " << c.visit;
        const ZVRValue list = play.Var(map, "rainlist");
        EXPECT_EQ(Number(CallBuiltinKept("ds_list_size", {list})), 3 * c.drops) << "visit " << c.visit;
        play.Step(2);
        EXPECT_EQ(Button("bus").has_value(), c.bus) << "visit " << c.visit;
        EXPECT_EQ(Button("inn").has_value(), c.inn) << "visit " << c.visit;
        EXPECT_EQ(Button("forest").has_value(), c.forest) << "visit " << c.visit;
        EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    }
}

// The school entrance waits for a press inside its button, then slides its layer aside and ends
// in the 37th frame on the school's next card.
TEST_F(PaxMapTest, TheSchoolEntranceTakesOnlyPressesOnItsButton) {
    constexpr int32_t kPaxMap = 169, kEntrance = 170;
    for (CInstance* map : play.Instances(kPaxMap)) {
        ZVRValue id(map->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    play.SetGlobal("mystery_timer", ZVRValue(3));
    ASSERT_NE(ReturnToMysteryPlace(), nullptr);
    ASSERT_TRUE(PressButton("school"));
    play.Step();
    CInstance* entrance = play.Find(kEntrance);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(Number(play.Global("mystery_timer")), 4) << "the visit is booked";
    for (int x : {100, 122, 345, 500}) {
        PressAt(x, 144);
        play.Step();
        EXPECT_EQ(Number(play.Var(entrance, "move")), 0) << "a press at x " << x;
    }
    PressAt(228, 144);
    EXPECT_EQ(Number(play.Var(entrance, "move")), 1);
    play.Step(40);
    EXPECT_EQ(play.Find(kEntrance), nullptr);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
}  // namespace
