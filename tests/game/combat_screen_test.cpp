// The combat screen as drawn and pressed in the play room: the introduction card and the click that
// starts the fight, the frame, the enemies' names and statistics, the second enemy's target marker,
// the eye panel, the buttons of the sequence and of the styles, the wheel, the timeline and the turn
// display, and the result screen. Texts are read back as the text calls each frame made, sprite
// frames off the picture of the window.
#include "tests/game/combat_screen.h"

#include <cmath>

namespace {

TEST_F(CombatScreenTest, TheIntroductionCardWaitsForAClickAnywhere) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    drawn->From(encounter);
    play.SetVar(encounter, "enemy_intro", ZVString("It comes#closer"));
    Frame();
    EXPECT_EQ(drawn->TextAt(256, 144), "It comes\r\ncloser");
    EXPECT_NE(Shown(310, 204), (Placeholder{241, 0})) << "nothing of the fight screen under the card";
    // An item card on screen keeps the card up.
    CInstance* item = CreateInstance(play, 0, 0, game_objects::itm_119_brick);
    ASSERT_NE(item, nullptr);
    Click(400, 40);
    EXPECT_EQ(Var(encounter, "intro"), 0);
    ZVVQL_instance_destroy(item, item, 0, nullptr);
    // The camera worn and the revolver in hand each note the fight's start, in that order.
    play.SetGlobal("item_acc_name", Record("trnsl_camera")[0]);
    play.SetGlobal("item_eq_name", Record("trnsl_policerevolver")[0]);
    NewMessages();
    play.PressMouseInRoom(1, 400, 40);
    play.Step();
    play.ReleaseMouse(1);
    EXPECT_EQ(Var(encounter, "intro"), 1);
    EXPECT_FALSE(play.Instances(game_objects::o_curtain_big).empty());
    EXPECT_EQ(NewMessages(),
              (std::vector<std::string>{Entry("trnsl_camera", 4), Entry("trnsl_policerevolver", 5)}));
    EXPECT_EQ(ZVAlarm(encounter, 3).Number(), -1) << "only enemy 59 brings its own music";
    Frame();
    EXPECT_EQ(Shown(310, 204), (Placeholder{241, 0})) << "the fight screen from the next frame";
    EXPECT_EQ(drawn->TextAt(256, 144), "<none>");
}

TEST_F(CombatScreenTest, EnemyFiftyNineSetsItsOwnMusicGoing) {
    CInstance* encounter = Encounter(59);
    ASSERT_NE(encounter, nullptr);
    play.Step();
    Click(100, 100);
    EXPECT_EQ(Var(encounter, "intro"), 1);
    EXPECT_EQ(ZVAlarm(encounter, 3).Number(), 1);
}

TEST_F(CombatScreenTest, NothingIsDrawnBeforeTheSetUpAndHealthBelowZeroShowsAsZero) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "active", ZVRValue(0));
    play.SetVar(encounter, "enemy_health", ZVRValue(-3));
    Frame();
    EXPECT_TRUE(drawn->Calls().empty());
    EXPECT_EQ(Var(encounter, "enemy_health"), -3);
    play.SetVar(encounter, "active", ZVRValue(1));
    Frame();
    EXPECT_EQ(Var(encounter, "enemy_health"), 0);
    EXPECT_EQ(drawn->TextAt(4, 29), "<none>") << "a fight with no one standing shows the result screen";
}

TEST_F(CombatScreenTest, TheFrameTheStyleAndTheStatistics) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "enemy_health", ZVRValue(7));
    play.SetVar(encounter, "enemy_power", ZVRValue(4));
    play.SetVar(encounter, "style", ZVRValue(2));
    Frame();
    EXPECT_EQ(Shown(0, 0), (Placeholder{kSheet, 0})) << "the frame without a subtitle band";
    EXPECT_EQ(Shown(310, 204), (Placeholder{241, 2}));
    EXPECT_EQ(drawn->TextAt(32, 7), Text(play.Var(encounter, "enemy_name")));
    EXPECT_EQ(drawn->TextAt(4, 29), "7");
    EXPECT_EQ(drawn->TextAt(4, 71), "4");
    EXPECT_EQ(drawn->TextAt(4, 103), "<none>") << "no second block without a second enemy";
    // A subtitle takes the band, with the German labels over it; the tutorial's second stage
    // marks the style indicator (its page then covers the sheet's corner).
    play.SetVar(encounter, "subtitle", ZVString("the lesser"));
    play.SetGlobal("language", ZVRValue(6));
    Frame();
    EXPECT_EQ(Shown(0, 0), (Placeholder{kSheet, 21}));
    EXPECT_EQ(drawn->TextAt(176, 21 + Number(play.GlobalAt("newvalign", 4))), "the lesser");
    play.SetVar(encounter, "combat_tutorial", ZVRValue(2));
    play.SetVar(encounter, "tutorial_improv", ZVRValue(1));
    Frame();
    EXPECT_EQ(Shown(310, 204), (Placeholder{241, 5}));
}

// The end-of-turn attack of each enemy as the panel shows it, by language.
TEST_F(CombatScreenTest, ThePenaltyLinesByTargetAndLanguage) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    struct Case {
        int language;
        ZVRValue amount;
        const char* target;
        double multiplier;
        const char* first;   // at (4, 50)
        const char* second;  // the same row for the second enemy, at (4, 124)
    };
    const Case cases[] = {
        {0, ZVRValue(2), "STA", 1, "-2STA", "-2STA"},
        {6, ZVRValue(2), "STA", 1, "-2AUS", "-2AUS"},
        {1, ZVRValue(2), "STA", 1, "STA-2", "STA-2"},
        {0, ZVRValue(2), "DOOM", 1.5, "+3DOOM", "+3DOOM"},
        {6, ZVRValue(2), "DOOM", 1, "+2VDBN", "+2VDBN"},
        {6, ZVRValue(2), "REA", 1, "-2VNF", "-2VNF"},
        {1, ZVRValue(2), "DOOM", 1, "DOOM+2", "DOOM+2"},
        {0, ZVRValue(3), "ALL", 1.5, "-4.50ALL", "-4.50ALL"},
        {6, ZVRValue(3), "ALL", 1, "-3ALL", "-3ALL"},
        // "XX": the first enemy shows -3 whatever its amount; the second its own amount, unmultiplied.
        {0, ZVRValue(5), "XX", 2, "-3XX", "-5XX"},
        {1, ZVRValue(3), "XX", 2, "XX-3", "-3XX"},
        // Odd enemy data: a text amount is shown as it stands.
        {0, ZVString("lots"), "STA", 1, "-lotsSTA", "-lotsSTA"},
    };
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(5));
    for (const Case& c : cases) {
        play.SetGlobal("language", ZVRValue(c.language));
        play.SetVar(encounter, "enemy_damage_multi", ZVRValue(c.multiplier));
        for (int row : {0, 1}) {
            ZVVar(encounter, g_VAR_enemy_penalty)[row][0] = c.amount;
            ZVVar(encounter, g_VAR_enemy_penalty)[row][1] = ZVString(c.target);
        }
        Frame();
        EXPECT_EQ(drawn->TextAt(4, 50), c.first) << c.language << " " << c.target;
        EXPECT_EQ(drawn->TextAt(4, 124), c.second) << c.language << " " << c.target;
    }
}

// Two enemies: the name line follows who is standing, and the target marker moves to the one
// still standing one frame after the other falls.
TEST_F(CombatScreenTest, TwoEnemiesTheirNamesBlocksAndTargetMarker) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "enemy_name", ZVString("Ann"));
    play.SetVar(encounter, "s_enemy_name", ZVString("Bo"));
    play.SetVar(encounter, "s_enemy_power", ZVRValue(6));
    struct Case {
        double health, second;
        const char* names;
    };
    for (const Case& c : {Case{5, 4, "Ann & Bo"}, Case{5, 0, "Ann"}, Case{0, 4, "Bo"}}) {
        play.SetVar(encounter, "enemy_health", ZVRValue(c.health));
        play.SetVar(encounter, "s_enemy_health", ZVRValue(c.second));
        play.SetVar(encounter, "second_target", ZVRValue(0));
        Frame();
        EXPECT_EQ(drawn->TextAt(32, 7), c.names) << c.health << " " << c.second;
        EXPECT_EQ(drawn->TextAt(4, 103), c.second == 0 ? "0" : "4") << "the second block, even at 0";
        EXPECT_EQ(drawn->TextAt(4, 145), "6");
    }
    // The first enemy fell with the marker on it: frame 17 still, then 18 on the one standing.
    EXPECT_EQ(Shown(0, 0), (Placeholder{kSheet, 17}));
    EXPECT_EQ(Var(encounter, "second_target"), 1);
    Frame();
    EXPECT_EQ(Shown(0, 0), (Placeholder{kSheet, 18}));
}

// The eye panel: biography, skill line (thickened outside Japanese and Chinese) and detail text,
// "#" breaking the lines; its exit button closes it.
TEST_F(CombatScreenTest, TheEyePanelShowsTheEnemysRecordUntilItsExit) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "my_card_setup",
                ZVArray({ZVString("Ann"), ZVString("intro"), ZVString("Grip"), ZVString("Born#late"),
                         ZVString("holds"), ZVString("more")}));
    Frame();
    EXPECT_EQ(drawn->TextAt(60, 26), "<none>") << "only once the eye is used";
    play.SetVar(encounter, "eye_display", ZVRValue(true));
    struct Case {
        int language;
        bool bold;
    };
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{1, false}, Case{3, false}, Case{4, true}}) {
        play.SetGlobal("language", ZVRValue(c.language));
        Frame();
        EXPECT_EQ(drawn->TextAt(60, 26), "Born\r\nlate") << c.language;
        EXPECT_EQ(drawn->TextAt(60, 55), "[Grip] holds") << c.language;
        EXPECT_EQ(drawn->TextAt(59, 55) != "<none>", c.bold) << c.language;
        EXPECT_EQ(drawn->TextAt(60, 85), "more") << c.language;
    }
    Click(285, 35);
    EXPECT_EQ(Var(encounter, "eye_display"), 0);
    EXPECT_EQ(drawn->TextAt(60, 26), "<none>");
}

// The style buttons by tutorial stage and special-move mode: which presses change the style.
TEST_F(CombatScreenTest, TheStyleButtonsByStage) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    struct Button {
        int32_t x, y;
    };
    const Button buttons[] = {{320, 218}, {339, 218}, {320, 237}, {339, 237}};
    struct Case {
        double tutorial, mode;
        bool offered[4];
    };
    const Case cases[] = {
        {0, 0, {true, true, true, true}},    {3, 0, {true, true, true, true}},
        {1, 0, {true, false, false, false}}, {2, 0, {true, true, false, false}},
        {0, 5, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        play.SetVar(encounter, "combat_tutorial", ZVRValue(c.tutorial));
        ZVVar(encounter, g_VAR_combat_specialmoves)[0] = c.mode;
        for (int style = 0; style < 4; ++style) {
            play.SetVar(encounter, "style", ZVRValue(style == 0 ? 1 : 0));
            play.SetVar(encounter, "num", ZVRValue(7));
            Click(buttons[style].x, buttons[style].y);
            EXPECT_EQ(Var(encounter, "style") == style, c.offered[style])
                << "tutorial " << c.tutorial << " mode " << c.mode << " style " << style;
            if (c.offered[style]) {
                EXPECT_LT(Var(encounter, "num"), 7) << "the style change plays again";
            }
        }
    }
}

// The wheel's presses queue the style's action; not while a card is open, and not in a playing
// turn; the timeline shows each queued action and the counters what is queued.
TEST_F(CombatScreenTest, TheWheelQueuesAndTheTimelineShowsTheQueue) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "attack_timer", ZVRValue(25));
    Frame();
    EXPECT_EQ(drawn->TextAt(308, 185), "0/8");
    EXPECT_EQ(drawn->TextAt(510, 182), "0 /200");
    Click(473, 215);  // "wheelup", offensive: "ATK"
    EXPECT_EQ(Code(encounter, 1), "ATK");
    EXPECT_EQ(drawn->TextAt(324, 188), "ATK") << "a 25-unit box from 312, its label on its rounded middle";
    EXPECT_EQ(drawn->TextAt(308, 185), "1/8");
    EXPECT_EQ(drawn->TextAt(510, 182), "25 /200");
    // A card on screen: the press is not taken.
    CInstance* item = CreateInstance(play, 0, 0, game_objects::itm_119_brick);
    ASSERT_NE(item, nullptr);
    Click(473, 215);
    EXPECT_EQ(Code(encounter, 2), "");
    ZVVQL_instance_destroy(item, item, 0, nullptr);
    // Defensive "wheelleft" is "DODGE"; with a budget cut by both statuses the counter says so.
    play.SetVar(encounter, "style", ZVRValue(2));
    play.SetGlobal("status_weirdlump", ZVRValue(1));
    play.SetGlobal("status_collapsedlung", ZVRValue(1));
    Click(452, 236);
    EXPECT_EQ(Code(encounter, 2), "DODGE");
    double second = Number(ZVVar(encounter, g_VAR_slot)[2][0]);
    EXPECT_EQ(drawn->TextAt(std::nearbyint(337 + second / 2), 188), "DODGE")
        << "the second box starts at 337";
    EXPECT_EQ(drawn->TextAt(308, 185), "2/8");
    EXPECT_NE(drawn->TextAt(510, 182).find(" /160"), std::string::npos);
    // A playing turn takes no press.
    play.SetVar(encounter, "turn_active", ZVRValue(true));
    Click(473, 215);
    EXPECT_EQ(Var(encounter, "slot_now"), 3);
    EXPECT_EQ(drawn->TextAt(308, 185), "<none>") << "no queue counter while the turn plays";
}

// Retargeting between two enemies, and the desperate struggle's offer.
TEST_F(CombatScreenTest, RetargetAndTheDesperateOffer) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "second_enemy", ZVRValue(true));
    play.SetVar(encounter, "s_enemy_health", ZVRValue(5));
    struct Case {
        double target, health, second, after;
    };
    const Case cases[] = {{0, 50, 5, 1}, {1, 50, 5, 0}, {0, 50, 0, 0}, {1, 0, 5, 1}};
    for (const Case& c : cases) {
        play.SetVar(encounter, "second_target", ZVRValue(c.target));
        play.SetVar(encounter, "enemy_health", ZVRValue(c.health));
        play.SetVar(encounter, "s_enemy_health", ZVRValue(c.second));
        play.SetVar(encounter, "won", ZVRValue(0));
        Click(390, 263);
        EXPECT_EQ(Var(encounter, "second_target"), c.after) << c.target << " " << c.health << " " << c.second;
    }
    play.SetVar(encounter, "desp_done", ZVRValue(false));
    play.SetVar(encounter, "desperate_check", ZVRValue(false));
    play.SetGlobal("body", ZVRValue(3));
    Frame();
    EXPECT_EQ(Var(encounter, "desperate_check"), 1);
    play.SetGlobal("body", ZVRValue(10));
    play.SetVar(encounter, "desp_done", ZVRValue(true));
    Frame();
    EXPECT_EQ(Var(encounter, "desperate_check"), 1) << "kept once stamina and reason are back";
    play.SetGlobal("sanity", ZVRValue(2));
    Frame();
    EXPECT_EQ(Var(encounter, "desperate_check"), 0);
}

// Saving a sequence, clearing, loading it back, and launching.
TEST_F(CombatScreenTest, SaveClearLoadAndLaunch) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "attack_timer", ZVRValue(25));
    Frame();
    EXPECT_EQ(play.Var(encounter, "thing_pressed").Kind(), VALUE_NUMBER);
    Click(317, 262);  // launch, with nothing queued: no button
    EXPECT_EQ(Var(encounter, "turn_active"), 0);
    Click(473, 215);  // ATK
    Click(452, 236);  // PREP
    Click(360, 218);  // seq_save
    EXPECT_EQ(Text(play.GlobalAt("com_seq", 1)), "ATK");
    EXPECT_EQ(Text(play.GlobalAt("com_seq", 2)), "PREP");
    EXPECT_EQ(Text(play.GlobalAt("com_seq", 3)), "");
    Click(317, 278);  // clear
    EXPECT_EQ(Var(encounter, "slot_now"), 1);
    EXPECT_EQ(Code(encounter, 1), "");
    Click(360, 238);  // seq_load
    EXPECT_EQ(Code(encounter, 1), "ATK");
    EXPECT_EQ(Code(encounter, 2), "PREP");
    Click(317, 262);  // launch
    EXPECT_EQ(Var(encounter, "turn_active"), 1);
    EXPECT_GT(Var(encounter, "runner"), 310);
}

// A fight as the player clicks it: the card, "ATK" on the wheel, "launch", the turn playing out,
// the kill, the result screen and "win", which deals the next card and ends the encounter.
TEST_F(CombatScreenTest, AFightClickedFromTheCardToWin) {
    CInstance* encounter = Encounter(1);
    ASSERT_NE(encounter, nullptr);
    drawn->From(encounter);
    ZVVar(encounter, g_VAR_sprite_index) = kSheet;
    play.SetVar(encounter, "enemy_health", ZVRValue(1));
    play.SetVar(encounter, "modifier_attack", ZVRValue(1000));  // every blow lands
    play.Step();
    Click(256, 144);  // the card
    EXPECT_EQ(Var(encounter, "intro"), 1);
    Click(473, 215);  // "wheelup": ATK
    EXPECT_EQ(Code(encounter, 1), "ATK");
    Click(317, 262);  // launch
    EXPECT_EQ(Var(encounter, "turn_active"), 1);
    ASSERT_GE(play.StepUntil([&] { return Var(encounter, "won") == 1; }, 80), 0);
    EXPECT_EQ(Var(encounter, "enemy_run"), 0);
    Frame();
    EXPECT_EQ(Shown(0, 0), (Placeholder{187, 5})) << "the victory frame";
    ASSERT_GE(play.StepUntil([&] { return Var(encounter, "won") == 3; }, 10), 0) << "no reward: on by itself";
    Frame();
    EXPECT_EQ(drawn->TextAt(404, 252 + Number(play.GlobalAt("newvalign", 0))), Entry("combat", 1));
    ReadyTheDeck();
    Click(400, 250);  // win
    EXPECT_FALSE(Exists(encounter));
    EXPECT_NE(play.Console().find("story combat 0"), std::string::npos) << "the next card of the deck";
}

// An escape shows its own frame and arms the reward alarm by itself; the "win" label says so.
TEST_F(CombatScreenTest, AnEscapeShowsItsFrameAndMovesOnByItself) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "enemy_run", ZVRValue(1));
    play.SetVar(encounter, "enemy_health", ZVRValue(0));
    play.SetVar(encounter, "enemy_reward", ZVString(""));
    Frame();
    EXPECT_EQ(Shown(0, 0), (Placeholder{187, 6}));
    EXPECT_EQ(Var(encounter, "trig"), 1);
    EXPECT_GT(ZVAlarm(encounter, 4).Number(), 0);
    ASSERT_GE(play.StepUntil([&] { return Var(encounter, "won") == 3; }, 10), 0);
    Frame();
    EXPECT_EQ(drawn->TextAt(404, 252 + Number(play.GlobalAt("newvalign", 0))), Entry("combat", 11));
    play.SetVar(encounter, "story_combat", ZVRValue(1));
    ReadyTheDeck();
    Click(400, 250);
    EXPECT_FALSE(Exists(encounter));
    EXPECT_NE(play.Console().find("story combat 1"), std::string::npos);
}

// A reward waits for "gravy": its notice, then the reward panel with the sparkle that runs once.
TEST_F(CombatScreenTest, ARewardWaitsForItsButton) {
    CInstance* encounter = Fighting(1);
    ASSERT_NE(encounter, nullptr);
    play.SetVar(encounter, "enemy_reward", ZVString("item"));
    play.SetVar(encounter, "enemy_reward_name", ZVString("a#key"));
    play.SetVar(encounter, "enemy_health", ZVRValue(0));
    play.Step(12);
    EXPECT_EQ(Var(encounter, "won"), 1) << "the reward waits";
    Frame();
    EXPECT_EQ(drawn->TextAt(9, 195), Entry("combat_item", 1));
    EXPECT_EQ(drawn->TextAt(404, 252 + Number(play.GlobalAt("newvalign", 0))), Entry("combat", 0));
    Click(400, 250);  // gravy
    ASSERT_GE(play.StepUntil([&] { return Var(encounter, "won") == 3; }, 10), 0);
    play.SetVar(encounter, "wonindex", ZVRValue(2));
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_NEAR(Var(encounter, "wonindex"), 7.4, 1e-9) << "2 by 0.6 a frame while below 7";
    EXPECT_EQ(drawn->TextAt(117, 144), "a\r\nkey");
    EXPECT_EQ(drawn->TextAt(117, 25), Entry("combat_item", 0));
}

}  // namespace
