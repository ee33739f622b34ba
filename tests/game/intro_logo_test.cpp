// The intro logo: its alarm's random timing, the sliding layers started by the Up arrow, and the
// Down arrow's restart.
#include "game/game.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

using IntroLogoTest = BootedGameTest;

TEST_F(IntroLogoTest, TheTopFrameSwitchesAtRandomIntervals) {
    BootToMenu();
    // The fixed seed makes the random draws the same on every run, so a failure repeats.
    play.Seed(7);
    for (int i = 0; i < 40; ++i) {
        ZVVQL_instance_create(0, 0, game_objects::iintro);
        // A new logo joins the end of the list, so back() is the one just created.
        CInstance* logo = play.Instances(game_objects::iintro).back();
        EXPECT_GE(logo->i_timer[0], 10);
        EXPECT_LE(logo->i_timer[0], 29);
    }
    CInstance* logo = play.Instances(game_objects::iintro).back();
    // Follow one logo through its choices: 0 holds 20 to 39 steps, 6 holds 5 to 9.
    int choices = 0;
    // The first alarm comes after at most 29 steps and the next eleven at most 39 apart, so twelve
    // choices fit in 29 + 11 * 39 = 458 steps. The bound of 600 ends the loop if the alarm stops.
    for (int step = 0; step < 600 && choices < 12; ++step) {
        // A timer at 1 before the step runs out during it, and its event sets it again, so the
        // value read after the step is the new interval.
        int32_t before = logo->i_timer[0];
        play.Step();
        if (before == 1) {
            ++choices;
            double chosen = Number(play.Var(logo, "chosen"));
            ASSERT_TRUE(chosen == 0 || chosen == 6) << chosen;
            int32_t next = logo->i_timer[0];
            if (chosen == 0) {
                EXPECT_GE(next, 20);
                EXPECT_LE(next, 39);
            } else {
                EXPECT_GE(next, 5);
                EXPECT_LE(next, 9);
            }
        }
    }
    EXPECT_EQ(choices, 12);
}

TEST_F(IntroLogoTest, OneStepOfTheUpArrowStartsTheLayersForGood) {
    BootToMenu();
    ZVVQL_instance_create(0, 0, game_objects::iintro);
    CInstance* logo = play.Find(game_objects::iintro);
    ASSERT_NE(logo, nullptr);
    play.Step(3);
    EXPECT_EQ(Number(play.Var(logo, "yy1")), 0) << "resting";
    play.TapKey(38);
    play.Step();
    EXPECT_EQ(Number(play.Var(logo, "move1")), 1);
    EXPECT_EQ(Number(play.Var(logo, "yy1")), 2) << "the step after the key moves at once";
    // yy1 reaches 288 after 144 steps of movement: not yet; 290 starts the upper layer.
    play.Step(143);
    // Two per step: the one step above and these 143 give 144 * 2 = 288.
    EXPECT_EQ(Number(play.Var(logo, "yy1")), 288);
    EXPECT_EQ(Number(play.Var(logo, "move2")), 0);
    play.Step();
    EXPECT_EQ(Number(play.Var(logo, "yy1")), 290);
    EXPECT_EQ(Number(play.Var(logo, "move2")), 1);
    // move2 is set in this step, but yy2 moves from the next one on, where it reaches -2.
    EXPECT_EQ(Number(play.Var(logo, "yy2")), 0);
    play.Step();
    EXPECT_EQ(Number(play.Var(logo, "yy2")), -2);
}

TEST_F(IntroLogoTest, TheDownArrowRestartsTheRoom) {
    BootToMenu();
    ZVVQL_instance_create(0, 0, game_objects::iintro);
    // The id is kept because the restarted room has an overload again; a different id is what
    // tells the new instance from the old one.
    int32_t runState = play.Find(game_objects::overload)->i_id;
    play.TapKey(40);
    play.Step();
    EXPECT_EQ(play.RoomIndex(), 2);
    EXPECT_TRUE(play.Instances(game_objects::iintro).empty()) << "the room began again without it";
    ASSERT_EQ(play.Instances(game_objects::overload).size(), 1u);
    EXPECT_NE(play.Find(game_objects::overload)->i_id, runState) << "the menu room's code ran again";
}
