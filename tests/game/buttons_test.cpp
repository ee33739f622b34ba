// Immediate-mode buttons as a screen's Draw event declares them: a mouse press inside the
// rectangle (edges excluded) names the button in the screen's `thing_pressed`, the last of
// overlapping buttons winning; a gamepad press arms the click latch, which the first button under
// the cursor takes; each button leaves a gamepad target; `thing` acknowledges a press.
#include "game/pointer/pointer.h"
#include "game/utilities/utilities.h"
#include "runner/platform/input_state.h"
#include "tests/game/booted_game.h"
#include "tests/support/builtin_call.h"

class ButtonsTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        // Past the menu's screen set-up, the room shown one to one from its origin, so that a
        // window position is the room position.
        play.Step(2);
        RunScript(vql_Script___view_set, g_GlobalObjects.global, {ZVRValue(0), ZVRValue(0), ZVRValue(0)});
        RunScript(vql_Script___view_set, g_GlobalObjects.global, {ZVRValue(1), ZVRValue(0), ZVRValue(0)});
        // The title menu's settings that the buttons' targets read.
        play.SetGlobal("oldgodactive", ZVRValue(0));
        screen = play.Find(game_objects::_transl);
        ASSERT_NE(screen, nullptr);
        // The text holder stands for a screen at (100, 50) that draws buttons.
        play.SetVar(screen, "x", ZVRValue(100));
        play.SetVar(screen, "y", ZVRValue(50));
        RunScript(vql_Script_click_init, screen);
    }
    // The screen draws the button (x1, y1) to (x2, y2) named `id`.
    void Button(double x1, double y1, double x2, double y2, const ZVRValue& id) {
        RunScript(vql_Script_clickable, screen, {ZVRValue(x1), ZVRValue(y1), ZVRValue(x2), ZVRValue(y2), id});
    }
    // A left press at the window position (x, y), as the screen's Draw event of that step sees it.
    void PressAt(int32_t x, int32_t y) {
        play.SetVar(screen, "thing_pressed", ZVString(""));
        play.PressMouse(1, x, y);
        play.Step();
        play.ReleaseMouse(1);
    }
    CInstance* screen = nullptr;
};

TEST_F(ButtonsTest, AMousePressInsideTheRectangleNamesTheButton) {
    struct Case {
        int32_t x, y;
        bool fires;
    };
    const Case cases[] = {
        {120, 70, true}, {110, 70, false}, {111, 61, true}, {160, 70, false}, {20, 20, false}};
    for (const Case& c : cases) {
        PressAt(c.x, c.y);
        Button(10, 10, 60, 30, ZVString("b"));
        EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), c.fires ? "b" : "") << c.x << ", " << c.y;
    }
}

// Of overlapping buttons a mouse press names the one drawn last; a gamepad press the one drawn
// first, which takes the click latch.
TEST_F(ButtonsTest, OverlappingButtonsByMouseAndByGamepad) {
    PressAt(130, 70);
    Button(10, 10, 60, 30, ZVString("first"));
    Button(20, 10, 70, 30, ZVString("second"));
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "second");

    play.SetGlobal("device", ZVRValue(0));
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    play.SetVar(cursor, "x", ZVRValue(130));
    play.SetVar(cursor, "y", ZVRValue(70));
    play.SetVar(screen, "thing_pressed", ZVString(""));
    RunScript(vql_Script_gamepad_click, screen);
    EXPECT_EQ(Number(play.Var(screen, "click")), 1);
    EXPECT_EQ(Number(play.Var(screen, "tick")), 2);
    Button(10, 10, 60, 30, ZVString("first"));
    Button(20, 10, 70, 30, ZVString("second"));
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "first");
    EXPECT_EQ(Number(play.Var(screen, "click")), 0) << "the latch is taken";
    // With the latch taken no button fires, wherever the cursor is.
    play.SetVar(screen, "thing_pressed", ZVString(""));
    Button(20, 10, 70, 30, ZVString("second"));
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "");
}

// An identifier that is a number stays a number; the gamepad target carries its text, over the
// rectangle placed without the screen's position.
TEST_F(ButtonsTest, ANumericIdentifierAndTheGamepadTarget) {
    PressAt(120, 70);
    size_t targets = play.Instances(game_objects::obj_clickable).size();
    Button(10, 10, 60, 30, ZVRValue(3));
    ZVRValue pressed = play.Var(screen, "thing_pressed");
    EXPECT_EQ(pressed.Kind(), VALUE_NUMBER);
    EXPECT_EQ(Number(pressed), 3);
    std::vector<CInstance*> made = play.Instances(game_objects::obj_clickable);
    ASSERT_EQ(made.size(), targets + 1);
    CInstance* target = made.back();
    EXPECT_EQ(Text(play.Var(target, "strin")), "3");
    EXPECT_EQ(target->i_x, 10.0f);
    EXPECT_EQ(target->i_y, 10.0f);
    EXPECT_EQ(target->i_depth, -90.0f);
    EXPECT_EQ(Number(play.Var(target, "image_xscale")), 50);
    EXPECT_EQ(Number(play.Var(target, "image_yscale")), 20);
    play.Step();
    EXPECT_EQ(play.Instances(game_objects::obj_clickable).size(), targets)
        << "the cursor's End Step removes it";
}

// Acknowledging a press: the identifier is gone, the input cleared, the click sound plays.
TEST_F(ButtonsTest, ThingAcknowledgesThePress) {
    PressAt(120, 70);
    Button(10, 10, 60, 30, ZVString("b"));
    ASSERT_EQ(Text(play.Var(screen, "thing_pressed")), "b");
    RunScript(vql_Script_thing, screen);
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "");
    EXPECT_FALSE(IO_Button_Pressed(1, 0)) << "the press is gone for the rest of the step";
    std::vector<RValue> click = {ZVRValue(61)};
    EXPECT_EQ(Number(CallBuiltin("audio_is_playing", click)), 1);
    Button(10, 10, 60, 30, ZVString("b"));
    EXPECT_EQ(Text(play.Var(screen, "thing_pressed")), "") << "a later button sees no press";
}

// The click latch: armed by a gamepad press, it runs out after two steps of its screen; a press
// while it is armed does not lengthen it.
TEST_F(ButtonsTest, TheClickLatchRunsOut) {
    RunScript(vql_Script_gamepad_click, screen);
    RunScript(vql_Script_click_load, screen);
    EXPECT_EQ(Number(play.Var(screen, "click")), 1);
    RunScript(vql_Script_gamepad_click, screen);
    EXPECT_EQ(Number(play.Var(screen, "tick")), 1) << "not restarted";
    RunScript(vql_Script_click_load, screen);
    EXPECT_EQ(Number(play.Var(screen, "click")), 0);
    // An instance without the latch is left alone.
    CInstance* cursor = play.Find(game_objects::o_cursor);
    RunScript(vql_Script_click_load, cursor);
    EXPECT_EQ(play.Var(cursor, "click").Kind(), VALUE_UNSET);
}
