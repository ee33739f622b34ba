// The scripted-play harness itself: its fixtures land where the game looks, save.ovk reads back as
// sections, and input lasts as long as it should.
#include <filesystem>
#include <fstream>

#include "runner/platform/input_state.h"
#include "tests/game/booted_game.h"

namespace fs = std::filesystem;

TEST(PlayHarness, FixturesLandInTheSaveAreaAndTheSaveReadsBackAsSections) {
    PlayHarness play;
    std::string save = play.SaveFolder();
    ASSERT_FALSE(save.empty());
    PlayHarness::WriteSave(save, {{"options", {{"language", "2.000000"}, {"scale", "3.000000"}}},
                                  {"achievement", {{"8,6", "4127"}}}});
    PlayHarness::WriteCustomContent(save, "character", "mika", {{"character", {{"name", "Mika"}}}});
    EXPECT_TRUE(fs::is_regular_file(fs::path(save) / "custom" / "character" / "mika.ovk"));
    // The engine's own layout: a value in double quotes, CR LF lines, a key without quotes too.
    std::ofstream(fs::path(save) / "save.ovk", std::ios::app | std::ios::binary) << "[town]\r\nstatus=1\r\n";
    PlayHarness::Ini ini = play.ReadSave();
    EXPECT_EQ(ini["options"]["language"], "2.000000");
    EXPECT_EQ(ini["options"]["scale"], "3.000000");
    EXPECT_EQ(ini["achievement"]["8,6"], "4127");
    EXPECT_EQ(ini["town"]["status"], "1");
    // The game reads the save the harness wrote.
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    play.Step(10);
    EXPECT_EQ(play.Global("language").val, 2);
}

// Input reaches the step it was given for, through the view's events; what the step saw stays
// in the input state until the next step.
TEST(PlayHarness, PressesLastOneStepAndHeldKeysStayHeld) {
    PlayHarness play;
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    play.TapKey(65);
    play.HoldKey(66);
    play.PressMouse(1, 30, 40);
    play.Step();
    EXPECT_TRUE(IO_Key_Pressed(65) && IO_Key_Down(65));
    EXPECT_TRUE(IO_Key_Pressed(66) && IO_Key_Down(66));
    EXPECT_TRUE(IO_Button_Pressed(1, 0));
    EXPECT_EQ(g_MousePosX[0], 30);
    EXPECT_EQ(g_MousePosY[0], 40);
    play.Step();
    EXPECT_FALSE(IO_Key_Down(65)) << "a tap is released after its step";
    EXPECT_TRUE(IO_Key_Released(65));
    EXPECT_FALSE(IO_Key_Pressed(66));
    EXPECT_TRUE(IO_Key_Down(66));
    EXPECT_FALSE(IO_Button_Pressed(1, 0));
    EXPECT_TRUE(IO_Button_Down(1, 0));
    play.ReleaseKey(66);
    play.ReleaseMouse(1);
    play.Step();
    EXPECT_TRUE(IO_Key_Released(66));
    EXPECT_TRUE(IO_Button_Released(1, 0));
    play.Step();
    EXPECT_FALSE(IO_Key_Released(65) || IO_Key_Released(66) || IO_Button_Released(1, 0));
}
