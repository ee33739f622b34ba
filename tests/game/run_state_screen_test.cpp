// The run-state object's Step and the screen set-up: the run built once per request, the cursor
// sprite by the window's scale, and the layouts the settings choose.
#include "game/boot/boot.h"

#include <cmath>

#include "tests/game/title_menu.h"

using RunStateScreenTest = TitleMenuTest;

// A requested run is built in the step that sees the request, once.
TEST_F(RunStateScreenTest, ARunRequestIsBuiltOnce) {
    BootWindowed();
    CInstance* state = play.Find(game_objects::overload);
    ASSERT_NE(state, nullptr);
    // What the character screen and the run reset leave for a run.
    play.SetGlobal("start_bonus", ZVRValue(0));
    play.SetGlobal("mechanics_threat", ZVRValue(true));
    play.SetGlobal("contentperks", ZVRValue(true));
    play.SetGlobal("game_start", ZVRValue(1));
    play.Step();
    EXPECT_EQ(Number(play.Global("game_start")), 0);
    ZVRValue looks = play.Var(state, "student_look");
    EXPECT_NE(looks.Kind(), VALUE_UNDEFINED) << "the run builder ran with the run-state object as self";
    play.Step();
    EXPECT_EQ(Number(play.Var(state, "student_look")), Number(looks)) << "no second run without a request";
}

// The mouse cursor's sprite follows the port's scale over the view; a gamepad has its own.
TEST_F(RunStateScreenTest, TheCursorSpriteFollowsTheScale) {
    BootWindowed();
    struct Case {
        double port;
        double device;
        double before, after;
    };
    const Case cases[] = {
        {668, 99, 0, 135}, {1336, 99, 0, 181}, {2004, 99, 0, 136}, {1000, 99, 77, 77}, {668, 0, 0, 228},
    };
    for (const Case& c : cases) {
        RunScript(vql_Script___view_set, g_GlobalObjects.global,
                  {ZVRValue(13), ZVRValue(0), ZVRValue(c.port)});
        play.SetGlobal("device", ZVRValue(c.device));
        play.SetGlobal("cursor_sprite", ZVRValue(c.before));
        play.Step();
        EXPECT_EQ(Number(play.Global("cursor_sprite")), c.after) << c.port << " " << c.device;
    }
    play.SetGlobal("device", ZVRValue(99));
}

// The layouts: the view, the port and the window each setting gives.
TEST_F(RunStateScreenTest, TheScreenSetUpAppliesTheLayout) {
    BootWindowed();
    std::vector<RValue> none;
    double display_w = Number(CallBuiltin("display_get_width", none));
    double display_h = Number(CallBuiltin("display_get_height", none));
    struct Case {
        const char* what;
        double stretch, scale, full;
        double view_w, view_h, view_x, view_y, port_w, port_h;
        double full_flag;
    };
    const Case cases[] = {
        {"window at scale 1", 0, 1, 0, 668, 356, 1, -20, 668, 356, 0},
        {"window at scale 2", 0, 2, 0, 668, 356, 1, -20, 1336, 712, 0},
        {"window at scale 3", 0, 3, 0, 668, 356, 1, -20, 2004, 1068, 0},
        {"full screen at scale 2", 0, 2, 1, display_w / 2, display_h / 2, (675 - display_w / 2) / 2,
         (336 - display_h / 2) / 2, display_w, display_h, 1},
        {"stretched window at scale 1", 1, 1, 0, 673, 336, 1, 0, 673, 336, 0},
        {"stretched full screen", 1, 1, 1, 666, 356, 3, -20, std::trunc(683 * (display_w / 666)),
         std::trunc(336 * (display_h / 356)), 1},
        {"stretched window at scale 4: no layout", 1, 4, 0, 666, 356, 3, -20,
         std::trunc(683 * (display_w / 666)), std::trunc(336 * (display_h / 356)), 1},
    };
    CInstance* state = play.Find(game_objects::overload);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play.SetGlobal("fullscreen_stretch", ZVRValue(c.stretch));
        play.SetGlobal("screen_scale", ZVRValue(c.scale));
        play.SetGlobal("screen_full", ZVRValue(c.full));
        RunScript(vql_Script_screen_check, menu);
        EXPECT_EQ(View(2), c.view_w);
        EXPECT_EQ(View(3), c.view_h);
        EXPECT_EQ(View(0), c.view_x);
        EXPECT_EQ(View(1), c.view_y);
        EXPECT_NEAR(View(13), c.port_w, 1);
        EXPECT_NEAR(View(14), c.port_h, 1);
        EXPECT_EQ(Number(play.Var(state, "full")), c.full_flag);
    }
    // Back to the window the other tests expect.
    play.SetGlobal("fullscreen_stretch", ZVRValue(0));
    play.SetGlobal("screen_scale", ZVRValue(1));
    play.SetGlobal("screen_full", ZVRValue(0));
    RunScript(vql_Script_screen_check, menu);
}
