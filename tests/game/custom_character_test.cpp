// The custom investigator's set-up: a row of the custom-content table copied into the run, and
// the selection screen's panel.
#include "game/charsetup/charsetup.h"
#include "game/game.h"
#include "game/runreset/runreset.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

namespace {

// Row `row` of the custom-content table as its loader fills it.
void CustomRow(int row, const char* name, std::initializer_list<double> stats) {
    // The name takes cell 0 and the stats fill the cells from 1 on, so six stats end at cell 6 and
    // stay clear of the cells written below.
    ZVGlobal(g_VAR_custom_character)[row][0] = ZVString(name);
    int cell = 1;
    for (double stat : stats) ZVGlobal(g_VAR_custom_character)[row][cell++] = stat;
    // Cells 8 and 9 carry the row in their value, so a test can tell both row and column: row 2
    // gives 142 and 152, and only 152 is expected as the portrait.
    ZVGlobal(g_VAR_custom_character)[row][8] = 140 + row;
    ZVGlobal(g_VAR_custom_character)[row][9] = 150 + row;
    ZVGlobal(g_VAR_custom_character)[row][13] = ZVString("Tag");
    ZVGlobal(g_VAR_custom_character)[row][14] = ZVString("D");
    ZVGlobal(g_VAR_custom_character)[row][16] = ZVString("A");
    ZVGlobal(g_VAR_custom_character)[row][17] = ZVString("B");
}

// The screen is passed as both self and other, so what the script sets on its instance can be read
// back from the screen.
void Choose(CInstance* screen, int row) {
    ZVRValue result;
    ZVRValue index(row);
    ZVRValue* args[] = {&index};
    vql_Script_moddedcharacter_init(screen, screen, result, 1, args);
}
}  // namespace

using CustomCharacterTest = BootedGameTest;

TEST_F(CustomCharacterTest, TheRowBecomesTheRunsInvestigator) {
    BootToMenu();
    CustomRow(0, "First", {1, 1, 1, 1, 1, 1});
    // Each stat differs from the others and from row 0's, so a wrong row or two swapped stats
    // would fail.
    CustomRow(2, "Mika", {3, 4, 5, 6, 7, 8});
    play.SetGlobal("doom", ZVRValue(17));
    CInstance* screen = play.Find(game_objects::omenu_front);
    ASSERT_NE(screen, nullptr);
    // Marks the console's end before the choice, so the search for the doom line skips earlier
    // output.
    size_t before = play.Console().size();
    Choose(screen, 2);

    EXPECT_EQ(Number(play.Global("chosen_modcharacter")), 2);
    // The mark holds the chosen row's number, not just true or false.
    EXPECT_EQ(Number(play.Global("isCharacter_custom")), 2);
    EXPECT_EQ(Number(play.Global("start_bonus")), 33);
    const char* stats[] = {"strength", "dexterity", "perception", "charisma", "knowledge", "luck"};
    // Stat i comes from cell i + 1, so strength is 3 and luck, at i = 5, is 8.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Number(play.Global(stats[i])), 3 + i) << stats[i];
    EXPECT_EQ(Number(play.Global("char_portrait")), 152);
    EXPECT_EQ(Number(play.Global("character_gender")), 0);
    EXPECT_EQ(Text(play.Global("character_name")), "Mika");
    EXPECT_EQ(Text(play.Var(screen, "char_name")), "Tag");
    EXPECT_EQ(Text(play.Var(screen, "char_japanese")), "");
    EXPECT_EQ(Number(play.Var(screen, "alfa")), 1);
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "");
    // The panel: D, a rule, the heading (row 161 of the character table), then the two packs.
    EXPECT_EQ(Text(play.Var(screen, "char_type")), "D\r\n--- \r\nen chara 161:\r\nA\r\nB\r\n---");
    EXPECT_NE(play.Console().find("17\n", before), std::string::npos) << "the doom value as a debug line";
}

TEST_F(CustomCharacterTest, TheNextRunsResetClearsTheMarkButKeepsTheChoice) {
    BootToMenu();
    CustomRow(1, "Ren", {2, 2, 2, 2, 2, 2});
    play.SetGlobal("seedcode", ZVRValue(0));
    play.SetGlobal("char_portrait", ZVRValue(307));
    play.SetGlobal("doom", ZVRValue(0));
    // The choice must come before the reset: it sets the mark to 1, which the reset then has to
    // turn into 99.
    Choose(play.Find(game_objects::omenu_front), 1);
    ZVRValue result;
    vql_Script_game_init(g_GlobalObjects.global, g_GlobalObjects.global, result, 0, nullptr);
    EXPECT_EQ(Number(play.Global("isCharacter_custom")), 99);
    EXPECT_EQ(Number(play.Global("chosen_modcharacter")), 1);
    EXPECT_EQ(Number(play.Global("start_bonus")), 33);
}
