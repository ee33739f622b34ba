// The run reset and the run initialisers, run on the booted game as the play room's code runs them.
#include <map>

#include "game/game.h"
#include "game/runreset/runreset.h"
#include "game/runreset/town_unlocks.h"
#include "game/standins/standins.h"
#include "runner/core/global_objects.h"
#include "runner/core/script_array.h"
#include "tests/game/booted_game.h"

namespace {

// Calls the script with the global object as both self and other and with no arguments. The result
// is dropped, so the tests check what a script did through the globals, the console and the
// instances it leaves.
void RunScript(PFUNC_ZVC_SCRIPT script) {
    ZVRValue result;
    script(g_GlobalObjects.global, g_GlobalObjects.global, result, 0, nullptr);
}

// The globals the reset reads, set as the menu and the new-run screens leave them.
void MenuState(PlayHarness& play) {
    // Seed code 0 keeps the outfit rule out of play: portrait 307 with seed code 3 would set cloth
    // to 25.
    play.SetGlobal("seedcode", ZVRValue(0));
    play.SetGlobal("char_portrait", ZVRValue(307));
}
}  // namespace

using RunResetTest = BootedGameTest;

TEST_F(RunResetTest, AFirstResetMakesTheArraysAndTheRowsItLists) {
    BootToMenu();
    MenuState(play);
    // Set to 1 first, so that the 0 expected further down can only come from the reset.
    play.SetGlobal("game_start", ZVRValue(1));
    RunScript(vql_Script_game_init);
    // Writing cells 1 to 8 still gives length 9: the array reaches from 0 to its highest written
    // cell, and the gap at cell 0 reads as the number 0, not as an empty text.
    EXPECT_EQ(Length(play.Global("com_seq")), 9);
    EXPECT_EQ(Number(play.GlobalAt("com_seq", 0)), 0) << "cell 0 is not written";
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Text(play.GlobalAt("com_seq", i)), "") << i;
    EXPECT_EQ(Length(play.Global("townstatus")), 14);
    for (int row = 0; row <= 13; ++row) {
        EXPECT_EQ(Text(play.GlobalAt("townstatus", row, 0)), "") << row;
        EXPECT_EQ(Number(play.GlobalAt("townstatus", row, 1)), 0) << row;
    }
    const int townaction[10][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0},
                                   {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
    for (int row = 0; row < 10; ++row) {
        // Row 8 is not compared, so its zeros in the table above only hold the place that keeps
        // row 9 at its index.
        if (row == 8) continue;
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(Number(play.GlobalAt("townaction", row, slot)), townaction[row][slot])
                << row << "," << slot;
        }
    }
    EXPECT_EQ(Number(play.GlobalAt("lighthouse_mystery", 5)), 999);
    EXPECT_EQ(Number(play.GlobalAt("playing_cassette", 2)), 12);
    EXPECT_EQ(Text(play.GlobalAt("playing_cassette", 3)), "knowledge");
    EXPECT_EQ(Number(play.Global("game_start")), 0) << "the reset clears the request";
    EXPECT_EQ(Number(play.Global("chosen_god")), 99);
    EXPECT_EQ(Number(play.Global("isCharacter_custom")), 99);
    EXPECT_EQ(Number(play.Global("maxspells")), 4);
    EXPECT_EQ(Number(play.Global("level")), 1);
    EXPECT_EQ(Text(play.Global("mystery_location")), "nothing");
    // Only the type is checked here: a number 0 or 1 in this cell would fail, while either boolean
    // passes.
    EXPECT_EQ(play.GlobalAt("milestone_milestone", 3).Kind(), VALUE_BOOL);
    EXPECT_EQ(Number(play.Global("item_casssetteplayer")), 0);
    EXPECT_EQ(Number(play.Global("upgrade_eldritchpossession")), 0) << "the perks were reset inside";
    EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon") << "the equipment too";
}

TEST_F(RunResetTest, RandomPicksStayInTheirRangesAndTheBoxCutterFavoursTwo) {
    BootToMenu();
    MenuState(play);
    // Seeded after the boot, so that the picks tallied below repeat from one test run to the next.
    play.Seed(12345);
    std::map<int, int> boxcutter;
    for (int run = 0; run < 300; ++run) {
        RunScript(vql_Script_game_init);
        double lemon = Number(play.Global("happylemon"));
        EXPECT_TRUE(lemon == 275 || lemon == 276) << lemon;
        double drawer = Number(play.Global("drawer_item"));
        EXPECT_TRUE(drawer == 0 || drawer == 1 || drawer == 2) << drawer;
        ++boxcutter[static_cast<int>(Number(play.Global("state_boxcutter")))];
    }
    // Checked before the next line, because reading a missing key with [] would add it to the map
    // and change the size.
    EXPECT_EQ(boxcutter.size(), 2u);
    // An even split fails: 150 ones ask for more than 225 twos. Of 300 resets at most 119 may give
    // a one, since 119 * 3 / 2 is 178 in whole numbers and the 181 twos exceed it.
    EXPECT_GT(boxcutter[2], boxcutter[1] * 3 / 2) << boxcutter[1] << " ones, " << boxcutter[2] << " twos";
    EXPECT_EQ(play.Instances(game_objects::o_curtain_big).size(), 300u) << "one curtain per reset";
}

// The cases share one game, so the third one also shows that the reset writes slot 0 back to 0
// after the second case left it at 1.
TEST_F(RunResetTest, TheUnlockCellOpensTownActionFive) {
    BootToMenu();
    MenuState(play);
    struct Case {
        ZVRValue cell;
        double slot;
    };
    // The unlock code counts both as a text and as the number that text reads as. An empty text, a
    // text of zeros and the number 0 leave the action closed.
    const Case cases[] = {{ZVString(kTownActionFiveUnlockCode), 1},
                          {ZVRValue(std::atof(kTownActionFiveUnlockCode)), 1},
                          {ZVString(""), 0},
                          {ZVString("0000"), 0},
                          {ZVRValue(0), 0}};
    for (const Case& c : cases) {
        // The cell must be set before the script runs, since the reset reads it while it fills
        // townaction.
        ZVGlobal(g_VAR_achiev)[8][6] = c.cell;
        RunScript(vql_Script_game_init);
        EXPECT_EQ(Number(play.GlobalAt("townaction", 5, 0)), c.slot);
        EXPECT_EQ(Number(play.GlobalAt("townaction", 1, 1)), 1) << "the other rows keep the table";
    }
}

TEST_F(RunResetTest, TheOutfitAndTheFrenchSpacingFollowWhatTheReadGlobalsHold) {
    BootToMenu();
    struct Case {
        int seedcode;
        int portrait;
        int language;
        double cloth;
        const char* ouioui;
    };
    // The outfit needs seed code 3 and portrait 307 together: the second case changes only the
    // portrait and the third only the seed code, and both give 0. Language 5 alone gives the
    // space, with its neighbour 4 as the near miss.
    const Case cases[] = {{3, 307, 0, 25, ""}, {3, 308, 1, 0, ""}, {2, 307, 5, 0, " "}, {0, 307, 4, 0, ""}};
    for (const Case& c : cases) {
        play.SetGlobal("seedcode", ZVRValue(c.seedcode));
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        play.SetGlobal("language", ZVRValue(c.language));
        // The console keeps the output of earlier cases. Searching from its present end stops the
        // line printed for language 5 from being found again in the language 4 case after it.
        size_t before = play.Console().size();
        RunScript(vql_Script_game_init);
        EXPECT_EQ(Number(play.Global("cloth")), c.cloth) << c.seedcode << " " << c.portrait;
        EXPECT_EQ(Text(play.Global("ouioui")), c.ouioui) << c.language;
        bool line = play.Console().find("[TRANSLATION]: oui oui!", before) != std::string::npos;
        EXPECT_EQ(line, c.language == 5) << c.language;
    }
}

// Arrays are written cell by cell: what an earlier run grew stays.
TEST_F(RunResetTest, CellsTheResetDoesNotListKeepTheirValues) {
    BootToMenu();
    MenuState(play);
    // The first reset builds the arrays, so the values planted next stand in cells as a played run
    // would leave them.
    RunScript(vql_Script_game_init);
    // Row 15 lies past rows 0 to 13, which the reset writes, so it must survive; row 3 lies inside
    // them and must come back empty. Storage cell 12 is likewise past the cleared cells 0 to 10.
    ZVGlobal(g_VAR_townstatus)[15][0] = ZVString("plague");
    ZVGlobal(g_VAR_townstatus)[3][0] = ZVString("riots");
    ZVGlobal(g_VAR_storage)[12] = ZVString("kept");
    ZVGlobal(g_VAR_ally)[0] = 7;
    // Day 12 differs from the expected day 1, so the check at the end cannot pass on a leftover
    // value.
    play.SetGlobal("time_day", ZVRValue(12));

    RunScript(vql_Script_game_init);
    RunScript(vql_Script_gameinit_time);
    EXPECT_EQ(Text(play.GlobalAt("townstatus", 15, 0)), "plague");
    EXPECT_EQ(Text(play.GlobalAt("townstatus", 3, 0)), "");
    EXPECT_EQ(Text(play.GlobalAt("storage", 12)), "kept");
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(Text(play.GlobalAt("storage", i)), "") << i;
    EXPECT_EQ(Number(play.GlobalAt("ally", 0)), 7);
    EXPECT_EQ(Number(play.GlobalAt("ally", 5)), 0);
    EXPECT_EQ(Number(play.Global("time_day")), 1);
    EXPECT_EQ(Number(play.Global("time_hour")), 9);
}

// Runs the two initialisers by themselves, without the full reset or the menu's globals, so the
// values below must come from these scripts alone.
TEST_F(RunResetTest, TheEquipmentStartsBareHanded) {
    BootToMenu();
    RunScript(vql_Script_gameinit_equip);
    RunScript(vql_Script_gameinit_cardnames);
    EXPECT_EQ(Text(play.Global("item_eq_name")), "No Weapon");
    EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 1)), "PUNCH");
    EXPECT_EQ(Text(play.GlobalAt("item_eq_attack", 2)), "KICK");
    EXPECT_EQ(Number(play.Global("item_eq_time")), 200);
    EXPECT_EQ(Text(play.Global("item_eq_boost")), "dex");
    EXPECT_EQ(Text(play.Global("item_acc_name")), "Nothing");
    EXPECT_EQ(Text(play.Global("item_sml_name")), "Nothing");
    EXPECT_EQ(Number(play.Global("timemod_spiritual_slotb")), 1);
    EXPECT_EQ(Number(play.Global("eventcards")), 180);
    EXPECT_EQ(Number(play.Global("itemcards")), 159);
}
