// The scripted-play harness itself: its fixtures land where the game looks, save.ovk reads back as
// sections, input (keys, mouse, gamepad buttons) lasts as long as it should, a press at a window
// position reaches the room through the view under it, and the seed repeats the random choices.
#include <gtest/gtest-spi.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "game/game.h"
#include "game/startup/startup.h"
#include "runner/interface/zorvo.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/run/main_loop.h"
#include "tests/game/booted_game.h"
#include "tests/game/run_fixture.h"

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
    EXPECT_EQ(g_InputState.mouseX[0], 30);
    EXPECT_EQ(g_InputState.mouseY[0], 40);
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

// A pad is connected on first use; a tapped button is down and pressed for one step, a held one
// stays down until released; script codes reach the pad's slots (32769 face button 1 is slot 11).
TEST(PlayHarness, GamepadButtonsReachThePadThroughTheStepsPoll) {
    PlayHarness play;
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    EXPECT_TRUE(KFGamePad::Get(1) == nullptr || KFGamePad::Get(1)->ButtonCount() == 0) << "no pad 1 yet";
    play.TapGamepadButton(1, 32769);
    play.HoldGamepadButton(1, 6);
    KFGamePad* pad = KFGamePad::Get(1);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->ButtonCount(), 26) << "connected";
    EXPECT_FALSE(pad->ButtonDown(11)) << "not before the step";
    play.Step();
    EXPECT_TRUE(pad->ButtonPressed(11) && pad->ButtonDown(11));
    EXPECT_TRUE(pad->ButtonPressed(6) && pad->ButtonDown(6));
    play.Step();
    EXPECT_FALSE(pad->ButtonDown(11)) << "a tap is released after its step";
    EXPECT_TRUE(pad->ButtonReleased(11));
    EXPECT_TRUE(pad->ButtonDown(6) && !pad->ButtonPressed(6));
    play.ReleaseGamepadButton(1, 6);
    play.Step();
    EXPECT_TRUE(pad->ButtonReleased(6));
    EXPECT_FALSE(pad->ButtonDown(6));
    // A code that names no control leaves the pad alone.
    play.HoldGamepadButton(1, 32790);
    play.Step();
    for (int32_t slot = 0; slot < 26; ++slot) EXPECT_FALSE(pad->ButtonDown(slot)) << slot;
}

// The same seed gives the same run of the game's random choices.
TEST(PlayHarness, TheSeedRepeatsTheRandomChoices) {
    auto Choices = [](uint32_t seed) {
        PlayHarness play;
        EXPECT_TRUE(play.Start(DevDataGame())) << play.Console();
        play.Seed(seed);
        std::vector<double> values;
        for (int i = 0; i < 8; ++i) values.push_back(ZVReal(ZVChoose(1, 2, 3, 4, 5, 6, 7, 8, 9)));
        return values;
    };
    EXPECT_EQ(Choices(42), Choices(42));
    EXPECT_NE(Choices(42), Choices(43));
}

// Frames are drawn only by a harness that asks for them: after one that drew (and left the
// program's renderer open), the next plays with its Draw events run and nothing sent to the driver.
TEST(PlayHarness, AHarnessAfterOneThatDrewDrawsNothing) {
    auto DrawCalls = [](bool draw) {
        PlayHarness play;
        if (draw) play.DrawFrames();
        EXPECT_TRUE(BootGameToMenu(play)) << play.Console();
        GL_StartCounting();
        play.Step(5);
        int64_t calls = GL_CallCount(kGL_DrawArrays);
        GL_StopCounting();
        return calls;
    };
    EXPECT_GT(DrawCalls(true), 0);
    EXPECT_EQ(DrawCalls(false), 0);
    EXPECT_GT(DrawCalls(true), 0) << "the renderer opens again for a harness that draws";
}

// A harness plays one game: a second Start is refused (a load over the live game would leave its
// instances on the objects the load replaced), and the game goes on; the game's own restart, as
// the title's or a saved run's summary asks for it, starts it again and boots to the menu.
TEST(PlayHarness, ASecondStartIsRefusedAndTheGameRestartsItself) {
    PlayHarness play;
    ASSERT_TRUE(BootGameToMenu(play));
    EXPECT_FALSE(play.Start(DevDataGame()));
    EXPECT_NE(play.StartupConsole().find("started its game already"), std::string::npos);
    play.Step(5);
    EXPECT_EQ(play.RoomIndex(), 2);
    ZVVQL_game_restart();
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 5), 0) << "the game restarts";
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, booted_game::kBootFrames), 0);
    play.Step(5);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The title's "exit" ends the game as the runner ends it: the runner's loop is told to stop, and
// the harness lets the ended game go (its unload after an end, as the runner's exit makes it).
using PlayHarnessExitTest = RunFixture;
TEST_F(PlayHarnessExitTest, TheTitlesExitEndsTheGame) {
    ASSERT_TRUE(BootGameToMenu(play));
    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    PressAt(middleX, middleY);
    PressAt(middleX, middleY);
    EXPECT_TRUE(g_RunnerState.running);
    ASSERT_TRUE(PressButton("exit"));
    play.Step(3);
    EXPECT_FALSE(g_RunnerState.running) << "the runner's loop would end";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The game's legacy view accessors on view 0, as its scripts call them.
double ViewGet(int32_t code) {
    ZVRValue result, what(code), view(0);
    ZVRValue* args[2] = {&what, &view};
    vql_Script___view_get(g_GlobalObjects.global, g_GlobalObjects.global, result, 2, args);
    return Number(result);
}
void ViewSet(int32_t code, double value) {
    ZVRValue result, what(code), view(0), to(value);
    ZVRValue* args[3] = {&what, &view, &to};
    vql_Script___view_set(g_GlobalObjects.global, g_GlobalObjects.global, result, 3, args);
}

// After the boot the menu room's view 0 has a camera of its record's view; a press at a window
// position reaches the room position that camera shows there.
TEST_F(BootedGameTest, APressReachesTheRoomPositionView0ShowsAtItsWindowPosition) {
    BootToMenu();
    const CViewKF& record = *Room_Data(2)->m_pViews[0];
    EXPECT_GE(ViewGet(15), 0) << "view 0's camera";
    EXPECT_EQ(ViewGet(2), record.wview);
    EXPECT_EQ(ViewGet(3), record.hview);
    EXPECT_EQ(ViewGet(13), g_GraphicsView.clientWidth) << "the port fills the window";
    // The screen set-up's window layout at scale 1 shows the room from (1, -20).
    ViewSet(0, 1);
    ViewSet(1, -20);
    play.PressMouse(1, 100, 50);
    play.Step();
    EXPECT_EQ(Number(play.Global("mouse_x")), 101);
    EXPECT_EQ(Number(play.Global("mouse_y")), 30);
    EXPECT_TRUE(IO_Button_Pressed(1, 0));
    play.ReleaseMouse(1);
    play.Step();
    // Presses at room positions find the window position for them, also when the view shows
    // half the room's width and height at the window's size.
    ViewSet(2, record.wview / 2);
    ViewSet(3, record.hview / 2);
    play.Step();
    for (auto [x, y] : {std::pair{101, -20}, {150, 90}, {0, 0}, {387, 77}}) {
        play.PressMouseInRoom(1, x, y);
        play.Step();
        EXPECT_EQ(Number(play.Global("mouse_x")), x) << x << "," << y;
        EXPECT_EQ(Number(play.Global("mouse_y")), y) << x << "," << y;
        play.ReleaseMouse(1);
    }
}

// A script error no script catches ends the game as it ends the runner, but only the test it
// happens in fails, with the error's report; the program goes on and the next game starts
// afresh.
TEST(PlayHarness, AnUncaughtScriptErrorFailsItsTestAndLeavesTheProgramRunning) {
    {
        PlayHarness play;
        ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
        play.Step(3);
        int64_t frames = play.Frame();
        SetStepFunction([](DefaultSteps*) { ZVError("the step went wrong"); });
        EXPECT_NONFATAL_FAILURE(play.Step(), "the step went wrong");
        SetStepFunction(nullptr);
        EXPECT_TRUE(play.GameEnded());
        EXPECT_NE(play.EndReport().find("status 1"), std::string::npos) << play.EndReport();
        play.Step(5);
        EXPECT_EQ(play.Frame(), frames) << "an ended game takes no more steps";
    }
    PlayHarness again;
    ASSERT_TRUE(again.Start(DevDataGame())) << again.Console();
    EXPECT_GE(again.StepUntil([&] { return again.RoomIndex() == 2; }, 120), 0) << again.Console();
    EXPECT_FALSE(again.GameEnded());
}
