// The tentacle wave as the game makes it (at (0, 0) by instance_create): with the wavy effects off
// the big curtain stands in its place; on, it sways its rows of columns for 102 steps and ends on
// the 103rd. Beside it, the combat action title cards a room may place.
#include <set>
#include <string>

#include "tests/game/drawn_calls.h"

namespace {

constexpr int32_t kWave = game_objects::tentacle_up;
constexpr int32_t kLowerRow = 175, kUpperRow = 174;
constexpr int32_t kRowsPerColumn = 32;  // the development data's column sprites are 32 high
constexpr int32_t kAdrenalineRush = 534, kSneakAttack = 535;

class TentacleWaveTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        play.SetGlobal("wavy_ini", ZVRValue(1));
    }
    CInstance* Wave() { return CreateInstance(play, 0, 0, kWave); }
};

TEST_F(TentacleWaveTest, WithTheWavyEffectsOffTheBigCurtainStandsInItsPlace) {
    for (const ZVRValue& off : {ZVRValue(0), ZVRValue(2)}) {
        play.SetGlobal("wavy_ini", off);
        const size_t curtains = play.Instances(game_objects::o_curtain_big).size();
        Wave();
        play.Step();
        EXPECT_TRUE(play.Instances(kWave).empty()) << Number(off);
        ASSERT_EQ(play.Instances(game_objects::o_curtain_big).size(), curtains + 1) << Number(off);
        CInstance* curtain = play.Instances(game_objects::o_curtain_big).back();
        EXPECT_EQ(curtain->i_x, 0);
        EXPECT_EQ(curtain->i_y, 0);
    }
}

// Its offsets are drawn from the nine values; it travels 3 pixels a step, still draws at 450 and
// is gone on the step that passes it.
TEST_F(TentacleWaveTest, TheWaveTravelsAndEndsItself) {
    std::set<double> offsets;
    for (int n = 0; n < 20; ++n) {
        CInstance* wave = Wave();
        ASSERT_NE(wave, nullptr);
        for (const char* name : {"hh1", "hh2", "hh3", "hh4", "hh5", "hh6", "hh7"})
            offsets.insert(Number(play.Var(wave, name)));
        if (n > 0) ZVVQL_instance_destroy(wave, wave, 0, nullptr);
    }
    EXPECT_EQ(offsets, (std::set<double>{-6, -4, -2, 0, 2, 4, 8, 12, 14}));
    play.Step();

    ASSERT_EQ(play.Instances(kWave).size(), 1u);
    CInstance* wave = play.Instances(kWave)[0];
    EXPECT_EQ(Number(play.Var(wave, "depth")), -103);
    for (const char* name : {"amp1", "amp4", "amp7"}) EXPECT_EQ(Number(play.Var(wave, name)), 0.8);
    EXPECT_EQ(Number(play.Var(wave, "amp")), 4);
    EXPECT_EQ(Number(play.Var(wave, "freq")), 0.1);
    // Created before the step just taken, which moved it once.
    EXPECT_EQ(Number(play.Var(wave, "yy")), 147);
    EXPECT_NEAR(Number(play.Var(wave, "sinus")), 0.2, 1e-9);
    play.Step(101);
    ASSERT_EQ(play.Instances(kWave).size(), 1u) << "102 steps";
    EXPECT_EQ(Number(play.Var(wave, "yy")), 450);
    play.Step();
    EXPECT_TRUE(play.Instances(kWave).empty()) << "the 103rd step ends it";
}

// Each row has 15 columns while `screen_fps` is 0 and 9 otherwise; every column is drawn a pixel
// row at a time.
TEST_F(TentacleWaveTest, EachRowHasFifteenColumnsOnlyAtFpsZero) {
    CInstance* wave = Wave();
    ASSERT_NE(wave, nullptr);
    for (const auto& [fps, columns] : {std::pair{0, 15}, std::pair{1, 9}, std::pair{2, 9}}) {
        play.SetGlobal("screen_fps", ZVRValue(fps));
        DrawnCalls calls({"sprite_get_width"});
        calls.From(wave);
        play.Step();
        int lower = 0, upper = 0;
        for (const DrawnCall& call : calls.Calls()) {
            lower += call.Num(0) == kLowerRow;
            upper += call.Num(0) == kUpperRow;
        }
        EXPECT_EQ(lower, columns * kRowsPerColumn) << "fps " << fps;
        EXPECT_EQ(upper, columns * kRowsPerColumn) << "fps " << fps;
    }
}

// The title cards keep their titles; the complete card tints its picture and frame by its fade
// (a card placed without one shows them in full colour).
TEST_F(TentacleWaveTest, TheActionTitleCardsFadeInTheirPictures) {
    CInstance* rush = CreateInstance(play, 100, 40, kAdrenalineRush);
    CInstance* sneak = CreateInstance(play, 0, 0, kSneakAttack);
    ASSERT_NE(rush, nullptr);
    ASSERT_NE(sneak, nullptr);
    EXPECT_EQ(Text(play.Var(rush, "spell_name")), "ADRENALINE RUSH");
    EXPECT_EQ(Text(play.Var(sneak, "spell_name")), "SNEAK ATTACK");
    EXPECT_EQ(Number(play.Var(rush, "depth")), -2);
    for (const ZVRValue& fade : {ZVRValue(), ZVRValue(0), ZVRValue(0.5)}) {
        if (fade.Kind() != VALUE_UNDEFINED) play.SetVar(rush, "alfa", fade);
        DrawnCalls calls({"merge_color"});
        calls.From(rush);
        play.Step();
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
        int tints = 0;
        for (const DrawnCall& call : calls.Calls()) {
            EXPECT_EQ(call.Num(0), 0);
            EXPECT_EQ(call.Num(1), 16777215);
            EXPECT_EQ(call.Num(2), fade.Kind() == VALUE_UNDEFINED ? 1 : Number(fade));
            ++tints;
        }
        EXPECT_EQ(tints, 2) << "the picture's and the frame's";
    }
}

}  // namespace
