// The mysteries' own screens together: each controller reaches its screen with no script error,
// and a restored run whose mystery keys hold values out of range (a stage with no block, a text in
// a trigger cell) opens the screens without an index outside their arrays or a script error.
#include <string>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"

namespace {
class OwnScreensTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_TRUE(StartRun(7, 1, 4));
        play.SetGlobal("paxdemo", ZVRValue(1));
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
};

struct OwnScreenCase {
    int mystery;
    int32_t screen;
};
constexpr OwnScreenCase kOwnScreenCases[] = {{7, game_objects::q007_map},
                                             {8, game_objects::q008_map},
                                             {11, game_objects::q011_map},
                                             {17, game_objects::q017_pax02_map},
                                             {18, game_objects::q018_map}};

TEST_F(OwnScreensTest, EveryOwnScreenOpensWithoutAScriptError) {
    for (const OwnScreenCase& s : kOwnScreenCases) {
        ASSERT_NE(StartMystery(RunPlayer::kControllers[s.mystery]), nullptr) << "mystery " << s.mystery;
        CInstance* screen = PassMysteryIntro();
        ASSERT_NE(screen, nullptr) << "mystery " << s.mystery;
        EXPECT_EQ(screen->i_objectindex, s.screen) << "mystery " << s.mystery;
        play.Step(30);
        ASSERT_FALSE(play.GameEnded()) << "mystery " << s.mystery << ": " << play.EndReport();
        for (CInstance* open : play.Instances(s.screen)) Destroy(open);
    }
}

// A restored run's bad keys: every screen opens and draws on; the school's stage with no block
// draws nothing.
TEST_F(OwnScreensTest, OutOfRangeMysteryKeysRaiseNoScriptError) {
    struct Case {
        int mystery;
        int32_t screen;
        double timer;      // mystery_timer before the visit
        const char* text;  // written into trigger cells 0, 2 and 4, or none
    };
    const Case cases[] = {
        {7, game_objects::q007_map, 98, nullptr}, {8, game_objects::q008_map, 0, "x"},
        {8, game_objects::q008_map, 0, nullptr},  {11, game_objects::q011_map, 98, nullptr},
        {11, game_objects::q011_map, 2, "x"},     {17, game_objects::q017_pax02_map, 0, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mystery " + std::to_string(c.mystery) +
                     (c.text ? " with texts" : " timer " + std::to_string(c.timer)));
        ASSERT_NE(StartMystery(RunPlayer::kControllers[c.mystery]), nullptr);
        CInstance* screen = PassMysteryIntro();
        ASSERT_NE(screen, nullptr);
        Destroy(screen);
        play.SetGlobal("mystery_timer", ZVRValue(c.timer));
        if (c.text != nullptr) {
            for (int k : {0, 2, 4}) ZVGlobal(g_VAR_mystery_trigger)[k] = ZVString(c.text);
        } else if (c.mystery == 8) {
            ZVGlobal(g_VAR_mystery_trigger)[0] = 99;
        }
        screen = ReturnToMysteryPlace();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->i_objectindex, c.screen);
        DrawnCalls drawn;
        drawn.From(screen);
        play.Step(20);
        if (c.mystery == 7) {
            EXPECT_TRUE(drawn.Texts().empty()) << "a stage with no block draws nothing";
        }
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        for (CInstance* open : play.Instances(c.screen)) Destroy(open);
        play.Step();
    }
}
}  // namespace
