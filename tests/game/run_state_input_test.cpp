// The run-state object's input: arrow keys, the left press anywhere and the developer keys.
#include "game/game.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

using RunStateInputTest = BootedGameTest;

// Held arrows move the offsets every step, with or without the developer switch; nothing raises
// fixx.
TEST_F(RunStateInputTest, HeldArrowsMoveTheFullScreenOffsets) {
    BootToMenu();
    CInstance* state = play.Find(game_objects::overload);
    ASSERT_NE(state, nullptr);
    struct Case {
        int32_t key;
        double fixx, fixy;
    };
    const Case cases[] = {{37, -40, 0}, {38, 0, -40}, {40, 0, 40}, {39, 0, 0}};
    for (const Case& c : cases) {
        play.SetVar(state, "fixx", ZVRValue(0));
        play.SetVar(state, "fixy", ZVRValue(0));
        play.HoldKey(c.key);
        play.Step(10);
        play.ReleaseKey(c.key);
        play.Step();
        EXPECT_EQ(Number(play.Var(state, "fixx")), c.fixx) << c.key;
        EXPECT_EQ(Number(play.Var(state, "fixy")), c.fixy) << c.key;
    }
}

TEST_F(RunStateInputTest, ALeftPressStartsTheClickAndLeavesAClickEffect) {
    BootToMenu();
    CInstance* state = play.Find(game_objects::overload);
    ASSERT_NE(state, nullptr);
    size_t clicks = play.Instances(game_objects::o_click).size();
    play.PressMouse(1, 100, 50);
    play.Step();
    play.ReleaseMouse(1);
    // The press shows the pressed cursor, and the Step of the same frame (after the mouse events)
    // picks the cursor by the window's scale again; the click protocol has ticked once.
    EXPECT_EQ(Number(play.Global("cursor_sprite")), 135);
    EXPECT_EQ(Number(play.Var(state, "click")), 1) << "the click protocol started";
    EXPECT_EQ(Number(play.Var(state, "tick")), 1);
    std::vector<CInstance*> effects = play.Instances(game_objects::o_click);
    ASSERT_EQ(effects.size(), clicks + 1);
    EXPECT_EQ(effects.back()->i_depth, -99999.0f);
    play.Step(2);
    EXPECT_EQ(Number(play.Global("cursor_sprite")), 135) << "the cursor by the window's scale";
    // The marker's sprite has four frames at one a step: it ends with its animation.
    EXPECT_GE(play.StepUntil([&] { return play.Instances(game_objects::o_click).size() == clicks; }, 10), 0);
}

// The developer switch starts off: the developer keys, pressed in every room from the first one
// on, change nothing and end nothing.
TEST_F(RunStateInputTest, DeveloperKeysPressedFromTheFirstRoomDoNothing) {
    ASSERT_TRUE(play.Start(DevDataGame())) << play.StartupConsole();
    const int32_t keys[] = {53, 113, 114, 115, 116};
    for (int frame = 0; play.RoomIndex() != 2 && frame < kBootFrames; ++frame) {
        play.TapKey(keys[frame % 5]);
        play.Step();
    }
    ASSERT_EQ(play.RoomIndex(), 2) << play.Console();
    EXPECT_EQ(Number(play.Global("debug")), 0);
    EXPECT_EQ(Number(play.Global("language")), 0) << "F2 changed no language";
    EXPECT_EQ(play.Console().find("can load?"), std::string::npos);
}

TEST_F(RunStateInputTest, DeveloperKeysActOnlyWhileDebugIsOne) {
    BootToMenu();
    struct Case {
        int32_t key;
        const char* global;
        ZVRValue before, after;
        const char* line;  // the console line it writes, or null
    };
    const Case cases[] = {
        {113, "language", ZVRValue(5), ZVRValue(1), "language: 1\n"},
        {113, "language", ZVRValue(1), ZVRValue(0), "language: 0\n"},
        {114, "short_ini", ZVRValue(1), ZVRValue(0), "[debug]: current cut = 0\n"},
        {114, "short_ini", ZVRValue(0), ZVRValue(1), "[debug]: current cut = 1\n"},
        {115, "screen_scale", ZVRValue(1), ZVRValue(2), nullptr},
        {115, "screen_scale", ZVRValue(3), ZVRValue(1), nullptr},
        {115, "screen_scale", ZVRValue(4), ZVRValue(4), nullptr},
        {116, "show_jp_combat", ZVRValue(true), ZVRValue(false), nullptr},
        {116, "show_jp_combat", ZVRValue(false), ZVRValue(true), nullptr},
        {53, "can_load", ZVRValue(1), ZVRValue(1), "can load?: 1\n"},
    };
    for (int debug : {0, 1}) {
        play.SetGlobal("debug", ZVRValue(debug));
        for (const Case& c : cases) {
            play.SetGlobal(c.global, c.before);
            size_t before = play.Console().size();
            play.TapKey(c.key);
            play.Step();
            const ZVRValue& expected = debug == 1 ? c.after : c.before;
            EXPECT_EQ(Number(play.Global(c.global)), Number(expected)) << c.key << " debug " << debug;
            bool wrote = c.line != nullptr && play.Console().find(c.line, before) != std::string::npos;
            EXPECT_EQ(wrote, debug == 1 && c.line != nullptr) << c.key << " debug " << debug;
        }
    }
}
