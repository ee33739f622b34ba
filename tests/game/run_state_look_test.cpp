// What the run-state object draws, read off pictures of the window in the menu room (the title
// menu hidden) on the development data's placeholder frames: the heads-up strip and its doom
// gauge, the full-screen frame, the screen noise, and the two backdrop objects.
#include "runner/core/run_globals.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/screen_probes.h"
#include "tests/game/title_menu.h"

namespace run_state_look {

class RunStateLookTest : public TitleMenuTest {
protected:
    void SetUp() override {
        play.DrawFrames();
        BootWindowed();
        for (CInstance* instance : play.Instances(game_objects::omenu_front)) ZVVisible(instance) = false;
        state = play.Find(game_objects::overload);
        ASSERT_NE(state, nullptr);
        // Past the menu's screen set-up, which places the view.
        play.Step(2);
        // The cursor sprite is drawn at the mouse: far from every probe.
        play.MoveMouse(600, 330);
        // What a run's reset leaves for the strip's contents.
        for (const char* global :
             {"item_lighthousekeya", "item_lighthousekeyb", "item_lighthousekeyc", "item_lighthousekeyd",
              "item_lighthousekeye", "cigarettes", "ammo", "doom"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("display_noise", ZVRValue(false));
        play.SetVar(state, "hud_sprite", ZVRValue(1));
        play.SetVar(state, "full", ZVRValue(0));
    }
    // The view's left edge at room x `left` (its top stays at the strip's -20), for the next steps.
    void ViewFrom(double left) {
        RunScript(vql_Script___view_set, g_GlobalObjects.global, {ZVRValue(0), ZVRValue(0), ZVRValue(left)});
        RunScript(vql_Script___view_set, g_GlobalObjects.global, {ZVRValue(1), ZVRValue(0), ZVRValue(-20)});
    }
    // One step drawn; its picture.
    PlayHarness::Picture Draw() {
        play.Step();
        return play.Screenshot();
    }
    // The window pixel that shows room position (x, y): the view is shown one to one from the
    // window's top left. (The harness's mapping goes by the pointer's conversion, which rounds
    // positions left of or above the room's origin one pixel towards it.)
    std::pair<int32_t, int32_t> Window(int32_t x, int32_t y) {
        return {x - static_cast<int32_t>(View(0)), y - static_cast<int32_t>(View(1))};
    }
    int32_t At(const PlayHarness::Picture& shot, int32_t x, int32_t y) {
        auto [wx, wy] = Window(x, y);
        return shot.Pixel(wx, wy);
    }
    Placeholder FrameAt(const PlayHarness::Picture& shot, int32_t x, int32_t y) {
        return PlaceholderAt(shot, x, y, [this](int32_t rx, int32_t ry) { return Window(rx, ry); });
    }
    CInstance* state = nullptr;
};

constexpr Placeholder kNone{-1, -1};
constexpr int32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBackdrop = screen_probes::kBackdrop;

// The strip: its frames at (0, -20), the doom group 108 pixels to the left, the gauge's fill as
// wide as the doom, and its marker at the doom's place; at 100 the gauge is full and unmarked.
TEST_F(RunStateLookTest, TheStripShowsTheDoomGauge) {
    ViewFrom(-120);
    struct Case {
        double doom;
        int32_t fillRight;  // the gauge's last white column at y -10
        int32_t marker;     // the marker's left edge, or 0 for none
    };
    const Case cases[] = {{40, 331, -68}, {99, 390, -9}, {100, 391, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doom);
        play.SetGlobal("doom", ZVRValue(c.doom));
        PlayHarness::Picture shot = Draw();
        EXPECT_EQ(FrameAt(shot, -108, -20), (Placeholder{269, 6})) << "the doom group's frame";
        if (c.marker != 0) {
            EXPECT_EQ(FrameAt(shot, c.marker, -20), (Placeholder{269, 7}));
        } else {
            EXPECT_EQ(FrameAt(shot, -8, -20), kNone) << "no marker at the end";
        }
        if (c.marker < -40) {
            EXPECT_EQ(FrameAt(shot, 0, -20), (Placeholder{269, 4}));
        }
        EXPECT_EQ(At(shot, 292, -10), kWhite) << "the fill starts at 292";
        EXPECT_EQ(At(shot, c.fillRight, -10), kWhite);
        EXPECT_EQ(At(shot, c.fillRight + 1, -10), kBackdrop);
    }
    // Without the strip's contents only its first frame shows.
    play.SetVar(state, "hud_sprite", ZVRValue(0));
    PlayHarness::Picture shot = Draw();
    EXPECT_EQ(FrameAt(shot, 0, -20), (Placeholder{269, 0}));
    EXPECT_EQ(FrameAt(shot, -108, -20), kNone);
    EXPECT_EQ(At(shot, 300, -10), kBackdrop) << "no gauge";
}

// The full-screen frame only in a full-screen layout: the decoration right of the room and the
// frame over the room, in its own colours or blended to black.
TEST_F(RunStateLookTest, TheFullScreenFrameFollowsTheLayoutAndItsStyle) {
    play.SetVar(state, "hud_sprite", ZVRValue(0));
    struct Case {
        double full, style;
        bool decoration;
        Placeholder frame;
        int32_t edge;  // the frame's right edge: white, blended black, or no frame at all
    };
    const Case cases[] = {{0, 0, false, kNone, kBackdrop},
                          {0, 1, false, kNone, kBackdrop},
                          {1, 0, true, {263, 0}, kWhite},
                          {1, 1, true, kNone, kBlack},
                          {1, 2, true, kNone, kBackdrop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "full " << c.full << ", style " << c.style);
        play.SetVar(state, "full", ZVRValue(c.full));
        play.SetGlobal("fullscreen_display", ZVRValue(c.style));
        // The decoration's second frame drifts right by 0.02 a step from where xx starts.
        play.SetVar(state, "xx", ZVRValue(0));
        ViewFrom(700);
        PlayHarness::Picture shot = Draw();
        EXPECT_EQ(FrameAt(shot, 750, -3), c.decoration ? (Placeholder{178, 0}) : kNone);
        EXPECT_EQ(FrameAt(shot, 750, 13), c.decoration ? (Placeholder{178, 1}) : kNone);
        ViewFrom(-20);
        shot = Draw();
        EXPECT_EQ(FrameAt(shot, 0, 0), c.frame);
        EXPECT_EQ(At(shot, 31, 20), c.edge) << "the frame's right edge";
    }
    play.SetVar(state, "full", ZVRValue(0));
    play.SetGlobal("fullscreen_display", ZVRValue(0));
}

// The noise: half-size tiles over the whole room from (0, 0), over the strip's background but
// under its contents.
TEST_F(RunStateLookTest, TheNoiseLiesBetweenTheStripsBackgroundAndItsContents) {
    ViewFrom(-120);
    for (bool noise : {false, true}) {
        SCOPED_TRACE(noise);
        play.SetGlobal("display_noise", ZVRValue(noise));
        play.SetVar(state, "hud_sprite", ZVRValue(1));
        PlayHarness::Picture shot = Draw();
        // A tile's right and bottom edges (at half size the frame's last column and row).
        EXPECT_EQ(At(shot, 175, 100), noise ? kWhite : kBackdrop);
        EXPECT_EQ(At(shot, 170, 111), noise ? kWhite : kBackdrop);
        EXPECT_EQ(At(shot, 170, 100), kBackdrop) << "inside a tile";
        EXPECT_EQ(FrameAt(shot, 0, -20), (Placeholder{269, 4})) << "drawn over the noise";
        play.SetVar(state, "hud_sprite", ZVRValue(0));
        shot = Draw();
        if (noise) {
            EXPECT_NE(FrameAt(shot, 0, -20), (Placeholder{269, 0})) << "under the noise";
        } else {
            EXPECT_EQ(FrameAt(shot, 0, -20), (Placeholder{269, 0}));
        }
    }
    play.SetGlobal("display_noise", ZVRValue(false));
}

// The backdrop paints the room white from its origin; the other object stops the runner drawing
// the application surface by itself, and stands 32 pixels up and left of where it was made.
TEST_F(RunStateLookTest, TheBackdropObjects) {
    ViewFrom(-20);
    CInstance* backdrop = CreateInstance(play, 0, 0, game_objects::underload);
    ASSERT_NE(backdrop, nullptr);
    play.SetVar(state, "hud_sprite", ZVRValue(0));
    PlayHarness::Picture shot = Draw();
    EXPECT_EQ(At(shot, 100, 100), kWhite);
    EXPECT_EQ(At(shot, 640, 330), kWhite);
    EXPECT_EQ(At(shot, -10, 100), kBackdrop) << "nothing left of the room's origin";
    ZVRValue id(backdrop->InstanceId());
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);

    ASSERT_TRUE(g_RunGlobals.applicationSurfaceAutodraw);
    CInstance* switcher = CreateInstance(play, 100, 60, game_objects::object191);
    ASSERT_NE(switcher, nullptr);
    EXPECT_FALSE(g_RunGlobals.applicationSurfaceAutodraw);
    EXPECT_EQ(Number(play.Var(switcher, "x")), 68);
    EXPECT_EQ(Number(play.Var(switcher, "y")), 28);
    id = ZVRValue(switcher->InstanceId());
    ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    EXPECT_FALSE(g_RunGlobals.applicationSurfaceAutodraw) << "nothing switches it back";
    g_RunGlobals.applicationSurfaceAutodraw = true;
}

}  // namespace run_state_look
